// The arena lobby against the local game server's arena (devserver/arena.mjs), by scripted taps on
// the real client: the first "arena" opens the lobby, a room place selects its room, the team
// buttons join and leave, and the arena button asks for the lobby again; each request reaches the
// server and its answer draws the next step.
import assert from "node:assert/strict";
import {
  finishedRuns, gameSceneArgs, runScenario, sentToGame, unavailableReason, SKIP,
} from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const runs = {
  lobby: runScenario({
    scenario: { game: { world: { walkers: 0 }, arena: { enter: 1500 },
      playerAdded: { arenaSub: 1, arenaLvl: 1 } } },
    args: gameSceneArgs({ quitAfter: 25 }),
    inputScript: [
      "0.5 click Sector3Button",
      "4 click ArenaRoom2",
      "5 click ArenaJoinBlueTeam",
      "6 click ArenaLeaveBlueTeam",
      "7 click ArenaCloseButton",
      "7.6 click ArenaPanelOpen",
      "8.5 quit",
    ].join("\n") + "\n",
    timeoutMs: 50000,
  }),
};

const done = await finishedRuns(runs, /\[arena\]/);
const run = done.lobby;
// The place number, then the selected room's id that the server's answer named; the leave button
// took its tap only because the answer to the join showed it.
assert.deepEqual(sentToGame(run, "arenaSelect"), [{ id: 2 }]);
assert.deepEqual(sentToGame(run, "joinTeam"), [{ id: 102, t: "blue" }]);
const tasks = sentToGame(run, "t").map((t) => t.t).filter((t) => ["leaveArena", "arenaSubscribe"]
  .includes(t));
assert.deepEqual(tasks, ["leaveArena", "arenaSubscribe"]);
console.log("arena lobby: select, join, leave and subscribe reached the server");
