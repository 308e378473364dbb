// The events window and the season pass against the local game server's season model, by
// scripted taps on the real client: the game screen's buttons open both windows, the page menus
// ask for pages, and each collect and claim button sends its request with the row's id.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, skipUnlessAvailable } from "./run_scenario.mjs";

skipUnlessAvailable();

// season.mjs: short task 11 and long task 21 are finished, the hunt's count (12) reaches step 31;
// at level 3 tier 1's free reward is claimable; of the daily missions (reversed, uncollected
// first) the third row, mission 51, is finished.
const run = await runScenario({
  scenario: { game: { world: { walkers: 0 } } },
  args: gameSceneArgs({ quitAfter: 30 }),
  inputScript: [
    "0.5 click Sector3Button",
    "4 click SeasonButton",
    "5 click newEventShortWithChestList/0/3/0",
    "6 click newEventMenuList/1",
    "7 click newEventLongList/0/3/0",
    "8 click newEventTopMenuList/0",
    "9 click newEventMonstersDailyList/0/4",
    "10 click newEventsClose",
    "10.5 click bpOpen",
    "11.5 click bpRewardsList/0/0/1",
    "12.5 click bpOpenDaily",
    "13.5 click bpTasksList/2/3/0",
    "14.5 click bpPanelClose",
    "15 quit",
  ].join("\n") + "\n",
  timeoutMs: 50000,
});
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[(events|bp)\]/.test(run.log), `the server's pages were refused:\n${run.log}`);

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = sent("t").map((t) => t.t).filter((t) => t !== "gd" && t !== "getInventory");
assert.deepEqual(tasks, ["dailyTask", "recruitWay", "monsterSlay", "bp", "bpD"]);
assert.deepEqual(sent("yellowButton"), [{ id: 11, name: "daily" }, { id: 21, name: "season" },
  { id: 31, name: "huntCollect" }]);
assert.deepEqual(sent("taskV"), [{ id: 1, type: "bpF" }, { id: 51, type: "dailyBpCollect" }]);
console.log("events window and season pass end to end: ok");
