// A run of the real client in the game scene against the dev server's world, taking screenshots
// by its input script, and the checks every such run ends with.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { readPng } from "./png.mjs";
import { runScenario } from "./run_scenario.mjs";

// Runs `world` with the input script `lines(shot)`, where shot(name) is the file of the
// screenshot `name`; returns the run and the pictures by name (null for a missing one).
export async function runGameWithShots({ world, token, names, lines, prefix }) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const shot = (n) => path.join(dataDir, `${n}.png`);
  const run = await runScenario({
    scenario: { game: { world } },
    dataDir,
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      ...["urlSrv={gameUrl}", `userToken=${token}`, "ip=127.0.0.1", "port={gamePort}", "lang=EN"]
        .flatMap((s) => ["--set", s]),
      "--input-script", "{inputScript}", "--quit-after", "20"],
    inputScript: lines(shot).join("\n") + "\n",
    timeoutMs: 40000,
  });
  const pictures = Object.fromEntries(names.map((n) =>
    [n, fs.existsSync(shot(n)) ? readPng(fs.readFileSync(shot(n))) : null]));
  fs.rmSync(dataDir, { recursive: true, force: true });
  return { run, pictures };
}

// The client ran through and ended on its own, logged no error and no line matching `refused`,
// and never wrote the access key.
export function assertCleanRun(run, token, refused) {
  assert.equal(run.timedOut, false, "the client hung");
  assert.equal(run.signal, null, `the client died of ${run.signal}\n${run.stderr}`);
  assert.equal(run.exitCode, 0, run.stderr);
  assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
  assert.ok(!refused.test(run.log), `input refused:\n${run.log}`);
  assert.ok(!run.log.includes(token), "the access key reached the log");
}
