// The saved keys in the real client over the local stand-in of the sign-in and saved-games
// service: a pre-filled list shows, gains the current key and its "Enter" switches keys; a new
// saved game gets the current key; a failing sign-in writes nothing.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";
import { KEYS, newSavedGameFlow, readSavedKeys, savedKeysFile, savedListFlow } from "./account_flows.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const dirs = ["list", "new", "failing"].map((name) =>
  fs.mkdtempSync(path.join(os.tmpdir(), `rotlan-e2e-keys-${name}-`)));
const [listDir, newDir, failingDir] = dirs;
const logins = (run) => run.records
  .filter((r) => r.server === "lobby" && r.type === "event" && r.event === "login")
  .map((e) => e.data.token);
try {
  fs.mkdirSync(path.join(listDir, "saved-games"), { mode: 0o700 });
  fs.writeFileSync(savedKeysFile(listDir), `${KEYS.savedA},${KEYS.savedB},`, { mode: 0o600 });

  // One client at a time, as in the other end-to-end tests.
  const list = await runScenario({ ...savedListFlow(), dataDir: listDir });
  const fresh = await runScenario({ ...newSavedGameFlow(), dataDir: newDir });
  const failing = await runScenario({
    ...newSavedGameFlow({ extraArgs: ["--build", "cloudSignInFails=1"] }), dataDir: failingDir });
  for (const run of [list, fresh, failing]) {
    assert.equal(run.timedOut, false, "the client did not quit");
    assert.equal(run.exitCode, 0, run.stderr);
  }

  // The list gains the current key; the first row's "Enter" logs in with its key.
  assert.equal(readSavedKeys(listDir), `${KEYS.savedA},${KEYS.savedB},${KEYS.current},`);
  assert.equal(fs.statSync(savedKeysFile(listDir)).mode & 0o777, 0o600);
  assert.deepEqual(logins(list), [KEYS.current, KEYS.savedA]);
  for (const key of Object.values(KEYS)) assert.ok(!list.log.includes(key), "a key reached the log");

  // A new saved game holds the current key and a comma.
  assert.equal(readSavedKeys(newDir), `${KEYS.current},`);
  assert.equal(fs.statSync(path.join(newDir, "saved-games")).mode & 0o777, 0o700);

  // A failing sign-in reads and writes nothing.
  assert.ok(!fs.existsSync(savedKeysFile(failingDir)), "a failed sign-in wrote a list");
  assert.deepEqual(logins(failing), [KEYS.current]);
} finally {
  for (const dir of dirs) fs.rmSync(dir, { recursive: true, force: true });
}
console.log("saved keys tests passed");
