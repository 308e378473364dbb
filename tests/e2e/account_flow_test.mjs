// The menu's account against the dev server's account model, in the real client: registration,
// login with a wrong and then the right password, the e-mail states with wrong and right codes,
// key reset, unlink with "syncMail", recovery; none of the secrets reaches the client's log.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";
import { KEYS, SECRETS, loginFlow, mailFlow } from "./account_flows.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const sent = (run) =>
  run.records.filter((r) => r.server === "lobby" && r.type === "event" && r.event !== "ping1");
const named = (run, name) => sent(run).filter((e) => e.event === name);
const scenes = (log) => [...log.matchAll(/\] scene: (\S+)/g)].map((m) => m[1]);

function assertFinished(run) {
  assert.equal(run.timedOut, false, "the client did not quit");
  assert.equal(run.exitCode, 0, run.stderr);
}

function assertNoSecrets(run, secrets) {
  for (const secret of secrets) {
    assert.ok(!run.log.includes(secret), `"${secret}" reached the log`);
    assert.ok(!run.stdout.includes(secret), `"${secret}" reached stdout`);
  }
}

// One client at a time: the timings of the scripts leave room for a loaded machine, not for many.
const login = await runScenario(loginFlow());
const mail = await runScenario(mailFlow());

// Registration, then a wrong password (a popup, no switch), then the right one: the menu loads
// again and logs in with the other account's key.
assertFinished(login);
assert.deepEqual(named(login, "register").map((e) => e.data),
  [{ login: "newplayer", pass: SECRETS.newPassword }]);
assert.deepEqual(named(login, "login2").map((e) => e.data), [
  { login: "player1", pass: "secret" },
  { login: "player1", pass: SECRETS.password },
]);
assert.deepEqual(named(login, "login").map((e) => e.data.token), [KEYS.fresh, KEYS.player]);
assert.deepEqual(scenes(login.log), ["Lobby", "Lobby"]);
const [wrong, right] = named(login, "login2");
const connects = login.records.filter((r) => r.server === "lobby" && r.type === "connect");
assert.equal(connects.length, 2);
assert.ok(connects[1].t > right.t && !(connects[1].t > wrong.t && connects[1].t < right.t),
  "the wrong password switched accounts");
assertNoSecrets(login, [KEYS.fresh, KEYS.player, SECRETS.password, SECRETS.newPassword]);

// The e-mail states, in the order the player went through them.
assertFinished(mail);
const order = sent(mail).map((e) => e.event)
  .filter((name) => !["login", "checkUpdates", "getRatings", "playerView"].includes(name));
const once = order.filter((name, i) => name !== "syncMail" || order[i - 1] !== "syncMail");
assert.deepEqual(once, ["saveMail", "confirmMail", "confirmMail", "resetKey", "resetConfirm",
  "resetMail", "syncMail", "resetMailCancel", "recoverKey", "recoverKey"]);
assert.ok(named(mail, "syncMail").length >= 2, "no syncMail while the unlink panel showed");
assert.deepEqual(named(mail, "saveMail")[0].data, { mail: SECRETS.address, lang: "EN" });
assert.deepEqual(named(mail, "confirmMail").map((e) => e.data),
  [{ code: "12345" }, { code: SECRETS.confirmCode }]);
assert.deepEqual(named(mail, "resetKey")[0].data, { lang: "EN" });
assert.deepEqual(named(mail, "resetConfirm")[0].data, { code: SECRETS.resetCode, lang: "EN" });
assert.deepEqual(named(mail, "resetMail")[0].data, {});
assert.deepEqual(named(mail, "recoverKey").map((e) => e.data.mail),
  ["me@example.or", SECRETS.address]);
assert.deepEqual(scenes(mail.log), ["Lobby"]);
assertNoSecrets(mail, [KEYS.mail, SECRETS.address, SECRETS.confirmCode, SECRETS.resetCode]);

console.log("account flow tests passed");
