// The clan windows against the local game server's clans, by scripted taps on the real client:
// the clan button asks for the page, the leader's access button, the member list, the deposit
// through its confirmation and a chat message each reach the server; the clan list's join button
// sends the clan's id.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

function play(clans, ownClan, lines) {
  return runScenario({
    scenario: { game: { world: { walkers: 0, ownClan }, clans } },
    args: gameSceneArgs({ quitAfter: 25 }),
    inputScript: ["0.5 click Sector3Button", "4 click menuOpenButton", "4.6 click clanButton",
      ...lines].join("\n") + "\n",
    timeoutMs: 50000,
  });
}

const runs = {
  member: play({ member: true, leader: true }, 12, [
    "5.6 click openClanButton",
    "6.4 click cWMembers",
    "7.2 click clanMembersClose",
    "7.8 click cwLeaderButton",
    "8.4 click cwLeaderAdd500Grimcoin",
    "9.2 click ConfirmWindowYesButton",
    "9.8 click clanWindowPanelClose",
    "10.2 click clanChatPanelOpen",
    "10.6 click ClanChatMessage",
    "11 text hello clan",
    "11.4 click ClanChatSendMessage",
    "12.5 quit",
  ]),
  joining: play({ member: false }, -1, [
    "5.6 click recentClansPrefab/1",
    "6.8 quit",
  ]),
};

const done = {};
for (const [label, job] of Object.entries(runs)) {
  const run = await job;
  assert.equal(run.timedOut, false, `${label}: the client hung`);
  assert.equal(run.exitCode, 0, `${label}: ${run.stderr}`);
  assert.ok(!/\[error\]/.test(run.log), `${label}: errors in the log:\n${run.log}`);
  assert.ok(!/\[clan\]/.test(run.log), `${label}: clan payloads refused:\n${run.log}`);
  done[label] = run;
}

const sent = (run, name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = (run) => sent(run, "t").map((t) => t.t).filter((t) => t !== "gd");

assert.deepEqual(sent(done.member, "clanData"), [{}]);
assert.deepEqual(sent(done.member, "tCA"), [{}]);
assert.deepEqual(sent(done.member, "cMems"), [{}]);
assert.ok(tasks(done.member).includes("addMoneyToClan500"), `tasks: ${tasks(done.member)}`);
assert.deepEqual(sent(done.member, "sendToClan"), [{ message: "hello clan" }]);
assert.deepEqual(sent(done.joining, "clanData"), [{}]);
assert.deepEqual(sent(done.joining, "joinClan"), [{ id: 12 }]);
console.log("clan windows end to end: ok");
