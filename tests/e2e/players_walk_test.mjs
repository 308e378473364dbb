// The world in motion against the local game server: the own avatar walks on the keys and its
// position reports follow, and the players the server walks about show moving on the screen.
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
const START = { x: 100, y: 100 };  // the server's default start, world units
const SP = 0.4;                     // "pd" speed: 4 units a second

// Two shots while the own avatar stands (after the 2.5 s fade of the admission cover), then W
// for 2 s and D for 1 s.
const script = (shot) => [
  "0.5 click Sector3Button",
  `5 shot ${shot("a")}`,
  `5.6 shot ${shot("b")}`,
  "6 key W down",
  "8 key W up",
  "8 key D down",
  "9 key D up",
  "10.5 quit",
].join("\n") + "\n";

async function walk(name, world) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), `rotlan-e2e-walk-${name}-`));
  const shot = (n) => path.join(dataDir, `${n}.png`);
  const settings = [`urlSrv={gameUrl}`, `userToken=${TOKEN}`, "ip=127.0.0.1", "port={gamePort}",
    "lang=EN"];
  const run = await runScenario({
    scenario: { game: { world: { sp: SP, start: START, ...world } } },
    dataDir,
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      ...settings.flatMap((s) => ["--set", s]),
      "--input-script", "{inputScript}", "--quit-after", "14"],
    inputScript: script(shot),
    timeoutMs: 30000,
  });
  const pictures = ["a", "b"].map((n) => (fs.existsSync(shot(n)) ? readPng(fs.readFileSync(shot(n))) : null));
  fs.rmSync(dataDir, { recursive: true, force: true });
  return { ...run, pictures };
}

// Position reports in arrival order, as world positions: UDP "x;y;r" or socket.io "pos", y / 1.5.
function reports(run) {
  return run.records.flatMap((r) => {
    if (r.server !== "game") return [];
    if (r.type === "udp" && /^[^;{]+;[^;]+;\d+$/.test(r.text)) {
      const [x, y, running] = r.text.split(";").map(Number);
      return [{ x, y: y / 1.5, r: running, via: "udp" }];
    }
    if (r.type === "event" && r.event === "pos") {
      return [{ x: r.data.x, y: r.data.y / 1.5, r: r.data.r, via: "pos" }];
    }
    return [];
  });
}

// The walkers move, and a run without them is the control: what else changes between the shots
// (idle animation, a ping text) changes in both. The control is also put elsewhere by a "force"
// (server units) before the shots.
const FORCE = { after: 3000, x: 130, y: 180 };
const [walking, still] = await Promise.all([walk("walkers", { walkers: 6 }),
  walk("alone", { walkers: 0, force: FORCE })]);

// (c) Both clients ran through and ended on their own.
for (const [label, run] of [["walkers", walking], ["alone", still]]) {
  assert.equal(run.timedOut, false, `${label}: the client hung`);
  assert.equal(run.signal, null, `${label}: the client died of ${run.signal}\n${run.stderr}`);
  assert.equal(run.exitCode, 0, `${label}: ${run.stderr}`);
  assert.ok(!/\[error\]/.test(run.log), `${label}: errors in the log:\n${run.log}`);
  // Every record the server sent decodes.
  assert.ok(!/compact player record/.test(run.log), `${label}: records not applied:\n${run.log}`);
  assert.ok(!run.log.includes(TOKEN), `${label}: the access key reached the log`);
}

// (a) The own avatar starts where its first record put it and walks by the keys: W points the
// velocity at 270 degrees (world y falls), D at 180 degrees (x falls). y is reported × 1.5.
const moves = reports(walking);
assert.ok(moves.length >= 10, `only ${moves.length} position reports: the own avatar did not walk`);
assert.ok(moves.some((m) => m.via === "udp"), "no report over UDP after the handshake");
const near = (a, b, d) => Math.abs(a - b) <= d;
assert.ok(near(moves[0].x, START.x, 0.5) && near(moves[0].y, START.y, 1),
  `the first report ${JSON.stringify(moves[0])} is not at the start`);
const turn = moves.findIndex((m) => !near(m.x, moves[0].x, 0.05));
assert.ok(turn > 0, "x never changed: D did not move the avatar");
const up = moves.slice(0, turn);
const side = moves.slice(turn);
for (let i = 1; i < up.length; i++) {
  assert.ok(up[i].y <= up[i - 1].y + 0.01, `y rose while W was held: ${JSON.stringify(up)}`);
}
// 2 s at 4 / 1.5 units a second is about 5.3; allow for start-up and stepping.
const fall = moves[0].y - up.at(-1).y;
assert.ok(fall >= 3 && fall <= 7, `W moved the avatar ${fall} down`);
for (let i = 1; i < side.length; i++) {
  assert.ok(side[i].x <= side[i - 1].x + 0.01, `x rose while D was held: ${JSON.stringify(side)}`);
  // The first report after the turn may still carry the last of W's step: compare with it.
  assert.ok(near(side[i].y, side[0].y, 0.1), `y changed while D was held: ${JSON.stringify(side)}`);
}
const left = up.at(-1).x - side.at(-1).x;
assert.ok(left >= 2 && left <= 5, `D moved the avatar ${left} to the left`);
assert.ok(moves.some((m) => m.r === 1), "no report marked running");

// "force" put the control's avatar at (x, y / 1.5): its walk starts from there.
const forced = reports(still);
assert.ok(forced.length > 0, "the forced avatar never reported a position");
assert.ok(near(forced[0].x, FORCE.x, 0.5) && near(forced[0].y, FORCE.y / 1.5, 1),
  `the first report after "force" ${JSON.stringify(forced[0])} is not at the forced place`);

// (b) Between the two shots the walkers moved: the middle of the picture (the world around the
// avatar, clear of the screen's edge controls) changes much more than without them.
for (const [label, run] of [["walkers", walking], ["alone", still]]) {
  assert.ok(run.pictures.every(Boolean), `${label}: a screenshot is missing`);
}
const world = { x0: 0.2, y0: 0.15, x1: 0.8, y1: 0.85 };
const moved = countDifferent(...walking.pictures, world);
const calm = countDifferent(...still.pictures, world);
assert.ok(moved >= 1500 && moved > 3 * calm, `pixels changed: ${moved} with walkers, ${calm} without`);
console.log(`players walk tests passed (${moves.length} reports, ${moved} vs ${calm} pixels changed)`);
