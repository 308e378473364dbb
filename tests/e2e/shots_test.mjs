// Aiming and shots against the local game server: the input script holds the shoot stick to the
// right, where the dev server's zombie stands; the server's record shows the shot reports naming
// it (each answered with its lowered hit points), the walkers' shots sent over socket.io and UDP,
// and "buildDot" on the key B.
import assert from "node:assert/strict";
import { assertCleanRun, runGameWithShots } from "./game_shots.mjs";
import { unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const TARGET = 6001;
// The zombie 6 units right of the camera's centre, on the aim line: within the range 6 whether or
// not the camera leads the aim by its offset.
const WORLD = {
  walkers: 3,
  hud: { j: 1, w: "AK47", di: 6, sCd: 0.3, bu: 30, s: 0, ti: 1001, tt: "p" },
  shots: { everyMs: 500, target: { dx: 6, dy: 0.7 } },
};
const { run, pictures } = await runGameWithShots({
  world: WORLD, token: TOKEN, prefix: "rotlan-e2e-shots-", names: ["aiming"],
  lines: (shot) => [
    "0.5 click Sector3Button",
    "2.5 pointer down at variableJoystickShooter",
    "2.6 pointer move at variableJoystickShooter 60 0",
    "2.7 pointer move at variableJoystickShooter 140 0",
    `4.5 shot ${shot("aiming")}`,
    "5.5 pointer up at variableJoystickShooter 140 0",
    "6 key B down",
    "6.2 key B up",
    "7 quit",
  ],
});
assertCleanRun(run, TOKEN, /\[aim\]/);

const events = (name) => run.records.filter((r) => r.type === "event" && r.event === name);
const reports = events("cSh").map((r) => r.data);
const onTarget = reports.filter((d) => d.t === "o" && d.id === TARGET);
assert.ok(onTarget.length >= 2, `no shot reports naming the zombie: ${JSON.stringify(reports)}`);
for (const d of reports) {
  assert.deepEqual(Object.keys(d), ["t", "id", "sid", "x", "y", "a", "x1", "y1"]);
  assert.equal(d.a, 0, `aimed off the right: ${JSON.stringify(d)}`);
}
const sids = reports.map((d) => d.sid);
assert.deepEqual(sids, sids.map((_, i) => i + 1), `shot numbers out of order: ${sids}`);
// 30 rounds, one per ranged shot, no more reports than that.
assert.ok(reports.length <= 30, `${reports.length} reports from 30 rounds`);
assert.equal(events("buildDot").length, 1, "no buildDot on B");
const shots = run.records.filter((r) => r.type === "shot");
assert.ok(shots.some((r) => r.via === "socket.io") && shots.some((r) => r.via === "udp"),
  `the walkers' shots did not go over both channels: ${JSON.stringify(shots)}`);
assert.ok(pictures.aiming, "the screenshot is missing");
console.log(`shots tests passed (${reports.length} reports, ${onTarget.length} on the zombie, ` +
  `${shots.length} walkers' shots)`);
