// The account's end-to-end flows: scenarios, settings and input scripts for the real client
// against the dev server's account model. The tests assert on what the client sent; the README's
// screenshots take pictures at the marked moments of the same flows.
//
// Each builder takes { lang, shot } where shot(name) gives the file of a picture to take there,
// or null for none, and returns { scenario, args, inputScript, timeoutMs }.
import { readFileSync } from "node:fs";

export const KEYS = {
  fresh: "0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A",
  player: "1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B",
  mail: "2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C",
  savedA: "3D3D3D3D3D3D3D3D3D3D3D3D3D3D3D3D",
  savedB: "4E4E4E4E4E4E4E4E4E4E4E4E4E4E4E4E",
  current: "5F5F5F5F5F5F5F5F5F5F5F5F5F5F5F5F",
};
export const SECRETS = {
  password: "secret1",
  newPassword: "pass12",
  address: "me@example.org",
  confirmCode: "123456",
  resetCode: "654321",
};

// A script from [seconds, action] pairs, with pictures where `shot` names one.
export function script(steps, shot) {
  const lines = [];
  for (const [at, action] of steps) {
    if (action.startsWith("shot ")) {
      const file = shot(action.slice(5));
      if (file) lines.push(`${at} shot ${file}`);
    } else {
      lines.push(`${at} ${action}`);
    }
  }
  return lines.join("\n") + "\n";
}

// The menu on the dev server's domain route (wss://, answering at once), policy accepted.
function menuArgs(lang, key, quitAfter, extra = []) {
  return ["--headless", "--data-dir", "{dataDir}", "--set", `lang=${lang}`,
    "--set", "acceptedPolicy=accepted", "--set", `userToken=${key}`,
    "--build", "lobbyHost=127.0.0.1:{lobbyTlsPort}", "--ca-file", "{caFile}",
    "--input-script", "{inputScript}", "--quit-after", String(quitAfter), ...extra];
}

// A new account registers a login and password; then the player logs in to another account,
// first with a wrong password, and the menu switches to that account's key.
export function loginFlow({ lang = "EN", shot = () => null } = {}) {
  return {
    tls: true,
    scenario: { lobby: { account: { accounts: [
      { id: 1234567, key: KEYS.player, login: "player1", pass: SECRETS.password }] } } },
    args: menuArgs(lang, KEYS.fresh, 14),
    timeoutMs: 25000,
    inputScript: script([
      [1.5, "shot account-main"],
      [1.6, "click AccountSaveButton"],
      [1.8, "click RegisterLogin"], [1.9, "text newplayer"],
      [2.1, "click RegisterPass"], [2.2, `text ${SECRETS.newPassword}`],
      [2.4, "click RegisterPass2"], [2.5, `text ${SECRETS.newPassword}`],
      [2.7, "shot account-save"],
      [2.9, "click RegisterButton"],
      [3.4, "click AccountKeyButton"],
      [3.7, "shot account-key"],
      [3.9, "click AccountKeyBackButton"],
      [4.1, "click AccountLoginButton"],
      [4.3, "click LoginLogin"], [4.4, "text player1"],
      [4.6, "click LoginPass"], [4.7, "text secret"],
      [4.9, "shot account-login"],
      [5.1, "click LoginButton"],
      [5.7, "click popupPanelClose"],
      [5.9, "click LoginPass"], [6.0, "text 1"],
      [6.2, "click LoginButton"],
      [9.0, "quit"],
    ], shot),
  };
}

// An address bound and confirmed (a wrong code first), the waiting period over, the key reset,
// an unlink begun and cancelled, and the key recovered (an unknown address first).
export function mailFlow({ lang = "EN", shot = () => null } = {}) {
  const { address, confirmCode, resetCode } = SECRETS;
  return {
    tls: true,
    scenario: { lobby: { account: { waitSeconds: 2, confirmCode, resetCode,
      accounts: [{ id: 7654321, key: KEYS.mail, login: "mailer", pass: "mailpass", mail: 0 }] } } },
    args: menuArgs(lang, KEYS.mail, 24),
    timeoutMs: 34000,
    // Each confirm window is answered well after its 0.3 s guard.
    inputScript: script([
      [1.5, "shot mail-save"],
      [1.6, "click saveMailInput"], [1.7, `text ${address}`],
      [1.9, "click saveMailSave"],
      [2.4, "shot mail-confirm"],
      [2.5, "click confirmMailInput"], [2.6, `text ${confirmCode.slice(0, -1)}`],
      [2.8, "click confirmMailButton"],
      [3.3, "click popupPanelClose"],
      [3.5, "click confirmMailInput"], [3.6, `text ${confirmCode.slice(-1)}`],
      [3.8, "click confirmMailButton"],
      [4.3, "shot mail-delay"],
      [7.0, "click mailOptionsReset"],
      [7.4, "shot confirm"],
      [7.9, "click ConfirmWindowYesButton"],
      [8.4, "shot mail-reset"],
      [8.5, "click resetConfirmInput"], [8.6, `text ${resetCode}`],
      [8.8, "click resetConfirmButton"],
      [9.3, "click popupPanelClose"],
      [9.6, "click mailOptionsResetMail"],
      [10.5, "click ConfirmWindowYesButton"],
      [11.0, "shot mail-options"],
      [13.0, "click mailResetProcessCancel"],
      [13.9, "click ConfirmWindowYesButton"],
      [14.3, "click recoverKeyOpen"],
      [14.5, "click recoverKeyInput"], [14.6, `text ${address.slice(0, -1)}`],
      [14.8, "shot recover"],
      [14.9, "click recoverKeyButton"],
      [15.4, "click popupPanelClose"],
      [15.6, "click recoverKeyInput"], [15.7, `text ${address.slice(-1)}`],
      [15.9, "click recoverKeyButton"],
      [17.0, "quit"],
    ], shot),
  };
}

// Signed in to the saved games with a list already there: the list shows and gains the current
// key, and a row's "Enter" switches to its key.
export function savedListFlow({ lang = "EN", shot = () => null } = {}) {
  return {
    tls: true,
    scenario: {},
    args: menuArgs(lang, KEYS.current, 10),
    timeoutMs: 20000,
    inputScript: script([
      [1.5, "click initiateGPButton"],
      [2.2, "click popupPanelClose"],
      [2.5, "click GooglePlayGetList"],
      [2.9, "shot saved-list"],
      [3.1, "click GooglePlayKeysListEnter"],
      [6.0, "quit"],
    ], shot),
  };
}

// The first sign-in on an account without saved games (or one whose sign-in fails).
export function newSavedGameFlow({ extraArgs = [] } = {}) {
  return {
    tls: true,
    scenario: {},
    args: menuArgs("EN", KEYS.current, 6, extraArgs),
    timeoutMs: 15000,
    inputScript: script([[1.5, "click initiateGPButton"], [3.0, "quit"]], () => null),
  };
}

export const savedKeysFile = (dataDir) => `${dataDir}/saved-games/RotlanKeys`;
export const readSavedKeys = (dataDir) => readFileSync(savedKeysFile(dataDir), "utf8");
