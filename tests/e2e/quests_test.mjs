// The quests, the tutorial and the pet against the local game server's quest model, by scripted
// taps on the real client: the tutorial's next button reports the stage, a quest row's button
// asks for its window, the informant's dialog is typed, finished and accepted (the new quest then
// heads the list), and the pet is opened, bought, upgraded and given a look.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const world = { walkers: 0, hudSequence: { everyMs: 1500, snapshots: [{ dia: "Informant", d1: 1 }] } };
const run = await runScenario({
  scenario: { game: { world, quests: {} } },
  args: gameSceneArgs({ quitAfter: 25, token: TOKEN }),
  inputScript: [
    "0.5 click Sector3Button",
    "3 click tutorialDialogSkipButton",
    "3.5 click tutorialDialogNextButtonObj",
    "4.5 click QuestListContent/0/QuestElemButton",
    "5.5 click questCloseButton",
    "6 click InteractButton",
    "7 click nQCloseButton",
    "7.5 click nQAcceptButtonObj",
    "8.5 click menuOpenButton",
    "9 click PetButton",
    "10 click PetBuyButton",
    "11 click petUpgrade1Take",
    "12 click listOfPets/Viewport/Content/1",
    "13 click PetCloseButton",
    "14 quit",
  ].join("\n") + "\n",
  timeoutMs: 50000,
});
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[quests\]|\[pets\]/.test(run.log), `input refused:\n${run.log}`);
assert.ok(!run.log.includes(TOKEN), "the access key reached the log");

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = sent("t").map((t) => t.t).filter((t) => t !== "gd");

assert.deepEqual(sent("tut"), [{ id: 0 }]);
// The quests with a button come first, the last of them on top: "Craft an axe" (q 3).
assert.deepEqual(sent("taskV"), [{ id: 3, type: "qDt" }]);
assert.deepEqual(sent("interact"), [{}]);
assert.deepEqual(sent("sPet"), [{ id: 2 }]);
assert.deepEqual(tasks, ["naccept", "openPet", "buyPet", "updatePet1"]);
console.log("quests, tutorial and pet end to end: ok");
