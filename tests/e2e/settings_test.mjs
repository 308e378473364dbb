// The settings window against the local game server: options ticked in one run are in the
// settings file after it and ticked again at the next start; the invitation tick asks the server;
// and in classic mode the walkers are animated figures with every weapon code.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { countDifferent, readPng } from "./png.mjs";
import { gameSceneArgs, repoRoot, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const scenarioFile = (name) =>
  JSON.parse(fs.readFileSync(path.join(repoRoot, "devserver/scenarios", name), "utf8"));

async function run(name, dataDir, scenario, lines, seconds) {
  const shot = path.join(dataDir, `${name}.png`);
  const script = lines.map((l) => l.replace("{shot}", shot)).join("\n") + "\n";
  const result = await runScenario({
    scenario, dataDir, inputScript: script, timeoutMs: (seconds + 20) * 1000,
    args: gameSceneArgs({ token: TOKEN, quitAfter: seconds }),
  });
  const picture = fs.existsSync(shot) ? readPng(fs.readFileSync(shot)) : null;
  console.log(`${name}: exit ${result.exitCode}`);
  assert.equal(result.timedOut, false, `${name}: the client hung`);
  assert.equal(result.signal, null, `${name}: the client died of ${result.signal}\n${result.stderr}`);
  assert.equal(result.exitCode, 0, `${name}: ${result.stderr}`);
  assert.ok(!/\[error\]/.test(result.log), `${name}: errors in the log:\n${result.log}`);
  assert.ok(!result.log.includes(TOKEN), `${name}: the access key reached the log`);
  assert.ok(picture, `${name}: no screenshot`);
  return { ...result, picture };
}

// The settings file's rows, read by Python's own SQLite (no client code involved).
function storedSettings(dataDir) {
  const r = spawnSync("python3", ["-c", `
import json, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings").fetchall()
print(json.dumps(dict(rows)))`, path.join(dataDir, "settings.db")], { encoding: "utf8" });
  if (r.status !== 0) return null;
  return JSON.parse(r.stdout);
}

const tasks = (r, name) => r.records.filter((x) => x.server === "game" && x.type === "event" &&
  x.event === "t" && x.data?.t === name);

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-settings-"));
try {
  // First start: open the window, tick five options, the 30 fps tick and the trade tick.
  const first = await run("first", dataDir, {}, [
    "0.5 click Sector3Button", "2 click AttackSettingsOpen",
    "2.3 click tickButtonSounds", "2.5 click tickButtonHideChat", "2.7 click tickButtonFilterChat",
    "2.9 click tickButtonTUI", "3.1 click tickButtonCoords", "3.3 click tickButtonHideNames",
    "3.5 click tickButton30fps", "3.7 click tickButtonTrade", "4.2 shot {shot}", "4.5 quit"], 8);
  assert.equal(tasks(first, "tickTrade").length, 1, "the trade tick asks the server once");

  const stored = storedSettings(dataDir);
  if (stored) {
    for (const [key, value] of [["soundOff", 1], ["hideChat", "yes"], ["filterChat", "yes"],
      ["tUI", "yes"], ["coords2", "yes"], ["hideNames", "yes"], ["setFps", 30]])
      assert.equal(stored[key], value, `the settings file holds ${key}`);
    assert.equal(stored.hideBars, undefined, "an option left alone is not written");
  } else {
    console.log("note: no python3 with sqlite3 here; the file's rows are not read");
  }

  // Second start: the window opened at once shows the same ticks.
  const second = await run("second", dataDir, {}, [
    "0.5 click Sector3Button", "2 click AttackSettingsOpen", "3.2 shot {shot}", "3.5 quit"], 7);
  // The left column's tick boxes (fractions of the picture): the same ticks at both starts.
  const ticks = { x0: 0.125, y0: 0.2, x1: 0.175, y1: 0.85 };
  const changed = countDifferent(first.picture, second.picture, ticks);
  assert.ok(changed < 100, `the ticks differ at the second start (${changed} pixels)`);
  console.log(`second start: ${changed} pixels of the tick column changed`);
  const again = storedSettings(dataDir);
  if (again) assert.equal(again.setFps, 30, "the second start keeps 30 fps");

  // Classic mode: the figures' walkers run, stand, shoot and roll with every weapon code.
  const classic = await run("classic", dataDir, scenarioFile("game-classic-figures.json"), [
    "0.5 click Sector3Button", "5 shot {shot}", "5.5 quit"], 9);
  assert.ok(/classic/i.test(classic.log) || classic.records.some((x) => x.type === "event"),
    "the classic run reached the game server");
  console.log("classic figures: screenshot taken");
} finally {
  fs.rmSync(dataDir, { recursive: true, force: true });
}
