// The rating panel against the local game server's leaderboards, by scripted taps on the real
// client: the main menu's rating button, a player board and the daily clan competition from the
// panel, and the clan page's rating button each reach the server as "getTop5" of their board.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const run = await runScenario({
  scenario: { game: { world: { walkers: 0, ownClan: 12 }, clans: { member: true } } },
  args: gameSceneArgs({ quitAfter: 25 }),
  inputScript: [
    "0.5 click Sector3Button",
    "4 click menuOpenButton",
    "4.6 click openNewRating",
    "5.4 click topPvP",
    "6.2 click newRatingGetWeekly",
    "7 click newRatingClose",
    "7.4 click menuOpenButton",
    "8 click clanButton",
    "8.8 click ClanMenuOpenRating",
    "9.6 click newRatingClose",
    "10.2 quit",
  ].join("\n") + "\n",
  timeoutMs: 50000,
});

assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[rating\]/.test(run.log), `board payloads refused:\n${run.log}`);

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
assert.deepEqual(sent("getTop5"), [{ t: "exp" }, { t: "pvp" }, { t: "week" }, { t: "week" }]);
console.log("leaderboards end to end: ok");
