// The characters window, the contracts and the laboratory against the local game server's
// characters (devserver/characters.mjs), by scripted taps on the real client: the survivors list
// and a page, the select button, five contracts with their cards and the closing tap, the lab's
// entry, a squad slot filled from the picker and a start; every request is in the server's record.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const run = await runScenario({
  scenario: { game: { world: { walkers: 0, hud: { pL: 1 } } } },
  args: gameSceneArgs({ quitAfter: 30 }),
  inputScript: [
    "0.5 click Sector3Button",
    "4 click menuOpenButton",
    "4.5 click openCharButton",
    "5.5 click newCharsElemKibela",
    "6.5 click newCharsActivateButtonObj",
    "7.5 click newCharsBack",
    "8.5 click openContracts2",
    "9 click openContract5Button",
    // Five cards: closable 4.5 s after they came.
    "15 click cardsOpenClose",
    "16 click pumpOpenLab",
    "17 click squadCharChange3",
    "18 click sSelectKibela",
    "19 click underLabStartBattle",
    "23 quit",
  ].join("\n") + "\n",
  timeoutMs: 60000,
});
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[(chars|contracts|lab)\]/.test(run.log), `events refused:\n${run.log}`);

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = sent("t").map((t) => t.t).filter((t) => t !== "gd" && t !== "getInventory");
assert.deepEqual(tasks, ["chars", "chars", "openCard5", "openLab", "startLab"]);
assert.deepEqual(sent("openChar"), [{ id: 5 }]);
assert.deepEqual(sent("editCharS"), [{ s: 3 }]);
assert.deepEqual(sent("selectChar"), [{ id: 5 }, { id: 5, s: 3 }]);
console.log("characters, contracts and laboratory end to end: ok");
