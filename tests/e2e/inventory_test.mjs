// The inventory against the local game server's item world, by scripted taps and drags on the
// real client: the bag button opens it, a drag sends one "stack" and the redraw shows the moved
// item, and Use, Split, Drop, Destroy and Info each reach the server; in classic mode too.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const settings = [`urlSrv={gameUrl}`, `userToken=${TOKEN}`, "ip=127.0.0.1", "port={gamePort}",
  "lang=EN"];

function play(scenario, lines, quitAfter) {
  return runScenario({
    scenario,
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      ...settings.flatMap((s) => ["--set", s]),
      "--input-script", "{inputScript}", "--quit-after", String(quitAfter)],
    inputScript: lines.join("\n") + "\n",
    timeoutMs: 40000,
  });
}

// The item world's start (devserver/items.mjs): backpack 1 medkit x7, 2 ak47, 3 bullets x120,
// 4 an untradable axe, 5 metal x12; cell 6 empty.
const normal = play({ game: { world: { walkers: 0 } } }, [
  "0.5 click Sector3Button",
  "4 click OpenInventoryBagButton",
  "5 drag InventoryList/0 InventoryList/5 0.4",
  // The medkit now stands in cell 6: selected, Use is on and uses slot 6.
  "6.5 click InventoryList/5",
  "7 click InventoryUseButton",
  "7.5 click InventoryList/2",
  "8 click InventorySplitButton",
  "8.5 click splitItemAccept",
  "9 click InventoryList/4",
  "9.5 click InventoryDropButton",
  "10 click InventoryDropConfirmAcceptButton",
  "10.5 click OpenInventoryBagButton",
  "11.5 click InventoryList/3",
  "12 click InventoryDropButton",
  "12.5 click destroyItemAccept",
  "13 click InventoryList/1",
  "13.5 click InventoryInfoButton",
  "14.5 click ItemDescriptionOkButton",
  "15.5 quit",
], 20);

// Classic: the grid of 15, a drag in it, then the extension's purchase makes it 20 cells.
const classic = play({ game: { playerAdded: { classic: 1 }, world: { walkers: 0 } } }, [
  "0.5 click Sector3Button",
  "4 click OpenInventoryBagButton",
  "5 drag classicInventoryList/0 classicInventoryList/5 0.4",
  "6.5 click classicExtendInventoryBuy",
  "7.5 drag classicInventoryList/1 classicInventoryList/17 0.4",
  "9 quit",
], 14);

const [n, c] = await Promise.all([normal, classic]);
for (const [label, run] of [["normal", n], ["classic", c]]) {
  assert.equal(run.timedOut, false, `${label}: the client hung`);
  assert.equal(run.exitCode, 0, `${label}: ${run.stderr}`);
  assert.ok(!/\[error\]/.test(run.log), `${label}: errors in the log:\n${run.log}`);
  assert.ok(!/\[items\]/.test(run.log), `${label}: item records refused:\n${run.log}`);
}

const sent = (run, name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = (run) => sent(run, "t").map((t) => t.t).filter((t) => t !== "gd");

// Normal mode: the bag button asked twice (once after the drop closed the window).
assert.deepEqual(tasks(n).filter((t) => t === "getInventory").length, 2, JSON.stringify(tasks(n)));
assert.deepEqual(sent(n, "stack"), [{ s1: 6, s2: 1 }]);
assert.deepEqual(sent(n, "use"), [{ s: 6 }], "Use did not act on the moved medkit");
assert.deepEqual(sent(n, "split"), [{ s: 3, a: 60 }]);
// The drop confirmation, then the destroy panel of the untradable axe.
assert.deepEqual(sent(n, "drop"), [{ s: 5 }, { s: 4 }]);
assert.deepEqual(sent(n, "slotDescription"), [{ s: 2 }]);

// Classic mode: the drag, the purchase, and a drag onto cell 18 of the grid made again.
assert.deepEqual(tasks(c).filter((t) => t !== "getInventory"), ["buyExtend"]);
assert.deepEqual(sent(c, "stack"), [{ s1: 6, s2: 1 }, { s1: 18, s2: 2 }]);
console.log("inventory end to end: ok");
