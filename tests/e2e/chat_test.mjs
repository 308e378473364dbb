// The public chat, the smiles, the mailbox, the tips, the wishes, the quiz and the event buttons
// against the local game server, by scripted taps on the real client: each main button's request
// reaches the server with the body the window's rules give it.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

// What the HUD shows while the player stands at a character with a wish, and the quiz's question.
const world = {
  walkers: 0,
  hud: { em: 1, mute: 1, lo: 1, dia: "Old man", wish: 1, plT: 3600, pump: 300 },
  pocket: { mail: 12, m: 1520, g: 40, t: "empty" },
  notices: [{ after: 14000, emit: "captcha",
    data: { 1: 4, 2: 7, 3: 12, 4: 30, i: { t: "metal", a: 7 } } }],
};

const run = await runScenario({
  scenario: { game: { world } },
  args: gameSceneArgs({ quitAfter: 30 }),
  inputScript: [
    "0.5 click Sector3Button",
    // A fresh device: the first Yes shows the rules, the next one sends.
    "4 click chatMessageInput",
    "4.2 text hello all",
    "4.5 click sendChatMessageButton",
    "5 click confirmChatSendYes",
    "5.6 click ConfirmWindowYesButton",
    "6 click confirmChatSendYes",
    "6.5 click openSmilesButton",
    "7.2 click openSmilesList/18",
    "7.6 click openSmilesClose",
    "8 click muteChatStatusButton",
    "8.5 click MailButton",
    "9.2 click MailButtonOpen",
    "9.6 click mailboxContent/3/1",
    "10.3 click MailButtonClose",
    "10.7 click limitedOffer2Buy",
    "11.2 click MailCloseButton",
    "11.6 click AdviseOpen",
    "12.2 click AdvisePanelNext",
    // Beside the window.
    "12.7 pointer down at AdvisePanelCloseBackground 0 -250",
    "12.8 pointer up at AdvisePanelCloseBackground 0 -250",
    "13 click wishesOpen",
    "13.6 click wishesFulfill",
    "14 click wishesCloseButton",
    "16 click plentyModeButton",
    "16.4 click pumpkinEvent",
    // The quiz comes 14 s after the admission.
    "19 click newCaptchaButton2",
    "20 quit",
  ].join("\n") + "\n",
  timeoutMs: 55000,
});

assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[(chat|mail|tips|wishes|quiz|raffle)\]/.test(run.log), `refused payloads:\n${run.log}`);

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);
const tasks = sent("t").map((t) => t.t).filter((t) => t !== "gd");

assert.deepEqual(sent("sendMessage"), [{ message: "hello all" }]);
assert.deepEqual(sent("getMailItem"), [{ s: 3 }]);
assert.deepEqual(sent("loBuy"), [{ id: 7001 }]);
assert.deepEqual(tasks, ["emO", "muteInfo", "openMail", "getAdvise", "nextAdvise", "wishes",
  "fulfill", "plenty", "openPumpkin"]);
// The quiz's answer is the button's number, not the number on it.
assert.deepEqual(sent("taskV"), [{ id: 22, type: "em" }, { id: 2, type: "captcha" }], run.log);
console.log("chat, mailbox and popups end to end: ok");
