// The group windows against the local game server's groups, by scripted taps on the real client:
// the invitation's Accept and Decline answer the server, the opener asks for the window, a chat
// message is sent as typed and the own portrait's Leave button sends the player's id.
import assert from "node:assert/strict";
import {
  finishedRuns, gameSceneArgs, runScenario, sentToGame, skipUnlessAvailable,
} from "./run_scenario.mjs";

skipUnlessAvailable();

function play(lines) {
  return runScenario({
    scenario: { game: { world: { walkers: 0 }, group: { inviteAfterMs: 1500 } } },
    args: gameSceneArgs({ quitAfter: 25 }),
    inputScript: ["0.5 click Sector3Button", ...lines].join("\n") + "\n",
    timeoutMs: 50000,
  });
}

const done = await finishedRuns({
  joining: play([
    "4 click partySystemInviteAcceptButton",
    "5 click partyPanelOpen",
    "6 click partySystemChatInput",
    "6.4 text hello group",
    "6.8 click partySystemChatMessageButton",
    // The inviter leads; the own portrait comes second.
    "7.6 click partyPanelMembersContent/1/kickObj/kickButton",
    "8.8 quit",
  ]),
  declining: play(["4 click partySystemInviteDeclineButton", "5 quit"]),
}, /\[group\]/);

const groupTasks = (run) => sentToGame(run, "t").map((t) => t.t).filter((t) => t.startsWith("party"));

assert.deepEqual(groupTasks(done.joining), ["partyAccept", "party"]);
assert.deepEqual(sentToGame(done.joining, "sendPartyMessage"), [{ message: "hello group" }]);
assert.deepEqual(sentToGame(done.joining, "kickMember"), [{ id: 1 }]);
assert.deepEqual(groupTasks(done.declining), ["partyDecline"]);
console.log("group windows end to end: ok");
