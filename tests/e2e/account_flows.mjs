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
function script(steps, shot) {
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
    args: menuArgs(lang, KEYS.mail, 22),
    timeoutMs: 32000,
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
      [6.5, "click mailOptionsReset"],
      [6.9, "shot confirm"],
      [7.3, "click ConfirmWindowYesButton"],
      [7.8, "shot mail-reset"],
      [7.9, "click resetConfirmInput"], [8.0, `text ${resetCode}`],
      [8.2, "click resetConfirmButton"],
      [8.7, "click popupPanelClose"],
      [9.0, "click mailOptionsResetMail"],
      [9.6, "click ConfirmWindowYesButton"],
      [10.1, "shot mail-options"],
      [12.4, "click mailResetProcessCancel"],
      [13.0, "click ConfirmWindowYesButton"],
      [13.4, "click recoverKeyOpen"],
      [13.6, "click recoverKeyInput"], [13.7, `text ${address.slice(0, -1)}`],
      [13.9, "shot recover"],
      [14.0, "click recoverKeyButton"],
      [14.5, "click popupPanelClose"],
      [14.7, "click recoverKeyInput"], [14.8, `text ${address.slice(-1)}`],
      [15.0, "click recoverKeyButton"],
      [16.0, "quit"],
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
