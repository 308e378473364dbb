// Players leaving and coming back against the local game server: walkers in several skins,
// weapons and on bikes, with every key of their records, leave one by one through each removal
// message ("deletePlayers", "dPO", UDP "d" and "i") and come back, while the own avatar walks on;
// then all of them leave at once by a keep list and come back.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { countDifferent, readPng } from "./png.mjs";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const START = { x: 100, y: 100 };
// One walker away every 0.5 s for 1 s; 9 s after admission all of them for 2.5 s.
const WORLD = {
  walkers: 8, sp: 0.4, start: START,
  leave: { everyMs: 500, awayMs: 1000 },
  leaveAll: { afterMs: 9000, awayMs: 2500 },
};

// Admitted at about 1 s: the walk (W, then D) while walkers come and go; two shots 0.3 s apart
// while all are away, two once they are back.
const script = (shot) => [
  "0.5 click Sector3Button",
  "3 key W down",
  "5 key W up",
  "5 key D down",
  "6 key D up",
  `10.8 shot ${shot("away1")}`,
  `11.1 shot ${shot("away2")}`,
  `13.8 shot ${shot("back1")}`,
  `14.1 shot ${shot("back2")}`,
  "14.6 quit",
].join("\n") + "\n";

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-avatars-"));
const shot = (n) => path.join(dataDir, `${n}.png`);
const run = await runScenario({
  scenario: { game: { world: WORLD } },
  dataDir,
  args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
    ...["urlSrv={gameUrl}", `userToken=${TOKEN}`, "ip=127.0.0.1", "port={gamePort}", "lang=EN"]
      .flatMap((s) => ["--set", s]),
    "--input-script", "{inputScript}", "--quit-after", "20"],
  inputScript: script(shot),
  timeoutMs: 40000,
});
const pictures = Object.fromEntries(["away1", "away2", "back1", "back2"].map((n) =>
  [n, fs.existsSync(shot(n)) ? readPng(fs.readFileSync(shot(n))) : null]));
fs.rmSync(dataDir, { recursive: true, force: true });

// The client ran through and ended on its own, and nothing it received was refused.
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.signal, null, `the client died of ${run.signal}\n${run.stderr}`);
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/compact player record/.test(run.log), `records not applied:\n${run.log}`);
assert.ok(!/\[world\]/.test(run.log), `removal messages refused:\n${run.log}`);
assert.ok(!run.log.includes(TOKEN), "the access key reached the log");

// Every removal message went out while the client was there.
const removals = run.records.filter((r) => r.type === "removal");
for (const via of ["deletePlayers", "dPO", "d", "i"]) {
  assert.ok(removals.some((r) => r.via === via), `no removal by "${via}": ${JSON.stringify(removals)}`);
}
assert.ok(removals.some((r) => r.ids.length === WORLD.walkers), "the walkers never left together");

// The own avatar walked on among them: W lowers y (reported × 1.5), D lowers x.
const reports = run.records.flatMap((r) => {
  if (r.server !== "game") return [];
  if (r.type === "udp" && /^[^;{]+;[^;]+;\d+$/.test(r.text)) {
    const [x, y] = r.text.split(";").map(Number);
    return [{ x, y: y / 1.5 }];
  }
  if (r.type === "event" && r.event === "pos") return [{ x: r.data.x, y: r.data.y / 1.5 }];
  return [];
});
assert.ok(reports.length >= 10, `only ${reports.length} position reports`);
const last = reports.at(-1);
assert.ok(START.y - last.y >= 3, `W did not walk the own avatar: ${JSON.stringify(last)}`);
assert.ok(START.x - last.x >= 2, `D did not walk the own avatar: ${JSON.stringify(last)}`);

// With every walker away nothing moves in the world around the own avatar, which stands still;
// once they are back, they do.
for (const [n, p] of Object.entries(pictures)) assert.ok(p, `the screenshot ${n} is missing`);
const world = { x0: 0.25, y0: 0.15, x1: 0.78, y1: 0.85 };
const still = countDifferent(pictures.away1, pictures.away2, world);
const moving = countDifferent(pictures.back1, pictures.back2, world);
assert.ok(moving >= 1000 && moving > 5 * still,
  `pixels changed: ${moving} with the walkers back, ${still} while they were away`);
console.log(`avatars tests passed (${removals.length} removals, ${reports.length} reports, ` +
  `${moving} vs ${still} pixels changed)`);
