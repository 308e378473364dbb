// The character sheet and the containers against the local game server's item world, by
// scripted taps and drags on the real client: a character tap sends "selectChar" and the redraw
// marks the new one; each container opens by its scenario, a drag in and a drag out each send
// "stack" with the container's slot numbers, and every button's task reaches the server.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { readPng, countDifferent } from "./png.mjs";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

function play(items, lines, { classic = false } = {}) {
  const game = { world: { walkers: 0 }, items };
  if (classic) game.playerAdded = { classic: 1 };
  return runScenario({
    scenario: { game },
    args: gameSceneArgs({ quitAfter: 25 }),
    inputScript: ["0.5 click Sector3Button", "4 click OpenInventoryBagButton", ...lines].join("\n") +
      "\n",
    timeoutMs: 50000,
  });
}

const shots = fs.mkdtempSync(path.join(process.env.TMPDIR ?? "/tmp", "rotlan-sheet-"));
const before = path.join(shots, "before.png");
const after = path.join(shots, "after.png");

// The item world's backpack (items.mjs): 1 medkit x7, 2 ak47, 3 bullets, 4 axe, 5 metal x12.
const runs = {
  sheet: play({}, [
    `5.5 shot ${before}`,
    "6 click skKibela",
    `7.5 shot ${after}`,
    "8 quit",
  ]),
  storage: play({ container: "storage" }, [
    "5 drag InventoryList/0 classicBedList/2 0.4",
    "6.5 drag classicBedList/0 InventoryList/5 0.4",
    "8 click InventoryChestFixButton",
    "8.7 click InventoryChestClanButton",
    "9.4 click classicExtendBedBuy",
    "10.5 quit",
  ]),
  bed: play({ container: "bed" }, [
    "5 click openBedButton",
    "5.5 drag classicInventoryList/0 classicBedList/1 0.4",
    "7 drag classicBedList/0 classicInventoryList/5 0.4",
    "8.5 click classicExtendBedBuy",
    "9.5 quit",
  ], { classic: true }),
  fire: play({ container: "fire" }, [
    "5 drag InventoryList/0 campfireSlots1/1 0.4",
    "6.5 drag campfireSlots1/0 InventoryList/6 0.4",
    "8 click campfireClanButton",
    "8.7 click campfireAllButton",
    "9.4 click campfirePersonalButton",
    "10.5 quit",
  ]),
  bench: play({ container: "bench" }, [
    "5 drag workbenchItem2 InventoryList/5 0.4",
    "6.5 drag InventoryList/4 workbenchItem2 0.4",
    "8 click workbenchButtonUpgrade",
    "9 quit",
  ]),
};

const done = {};
for (const [label, job] of Object.entries(runs)) {
  const run = await job;
  assert.equal(run.timedOut, false, `${label}: the client hung`);
  assert.equal(run.exitCode, 0, `${label}: ${run.stderr}`);
  assert.ok(!/\[error\]/.test(run.log), `${label}: errors in the log:\n${run.log}`);
  assert.ok(!/\[items\]/.test(run.log), `${label}: records refused:\n${run.log}`);
  done[label] = run;
}

const sent = (run, name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = (run) => sent(run, "t").map((t) => t.t)
  .filter((t) => t !== "gd" && t !== "getInventory");

// The sheet: the tap, and the redraw moving the mark and the picture to the new character.
assert.deepEqual(sent(done.sheet, "selectChar"), [{ id: 5, i: 1 }]);
const [a, b] = [before, after].map((f) => readPng(fs.readFileSync(f)));
const buttons = { x0: 0.6, y0: 0.58, x1: 0.93, y1: 0.66 };
const picture = { x0: 0.8, y0: 0.31, x1: 0.94, y1: 0.56 };
assert.ok(countDifferent(a, b, buttons) > 0, "the selected character's button was not marked");
assert.ok(countDifferent(a, b, picture) > 0, "the character picture did not change");

assert.deepEqual(sent(done.storage, "stack"), [{ s1: 402, s2: 1 }, { s1: 6, s2: 400 }]);
assert.deepEqual(tasks(done.storage), ["fixStorage", "clanStorage", "buyExtendBed"]);
assert.deepEqual(sent(done.bed, "stack"), [{ s1: 802, s2: 1 }, { s1: 6, s2: 801 }]);
assert.deepEqual(tasks(done.bed), ["buyExtendBed"]);
assert.deepEqual(sent(done.fire, "stack"), [{ s1: 701, s2: 1 }, { s1: 7, s2: 700 }]);
assert.deepEqual(tasks(done.fire), ["fpClan", "fpAll", "fpPersonal"]);
assert.deepEqual(sent(done.bench, "stack"), [{ s1: 6, s2: 601 }, { s1: 601, s2: 5 }]);
assert.deepEqual(tasks(done.bench), ["upItem"]);
fs.rmSync(shots, { recursive: true, force: true });
console.log("character sheet and containers end to end: ok");
