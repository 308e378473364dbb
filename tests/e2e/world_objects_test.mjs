// World objects and the HUD snapshot against the local game server: the dev server's world of
// objects (ground tiles, trees, houses, a house tile, creatures, markers) arrives over socket.io
// and UDP, changes types and loses and regains a crate, while scripted "HUD" snapshots switch the
// HUD's elements on and off again. The pictures show the objects at their depths (a marker in
// front of the ground tile it stands on) and the HUD following the snapshots.
import assert from "node:assert/strict";
import { assertCleanRun, runGameWithShots } from "./game_shots.mjs";
import { countDifferent } from "./png.mjs";
import { skipUnlessAvailable } from "./run_scenario.mjs";
import { HUD_ON, HUD_QUIET } from "./hud_snapshots.mjs";

skipUnlessAvailable();

const TOKEN = "0123456789abcdef0123456789ABCDEF";
// No walkers: nothing moves over the pictures' sample points. Admitted at about 0.7 s, the
// snapshots take turns every 3 s: quiet, everything on, quiet.
const WORLD = {
  walkers: 0, objects: true, hudSequence: { everyMs: 3000, snapshots: [HUD_QUIET, HUD_ON] },
};
const { run, pictures } = await runGameWithShots({
  world: WORLD, token: TOKEN, prefix: "rotlan-e2e-objects-", names: ["quiet1", "on", "quiet2"],
  lines: (shot) => [
    "0.5 click Sector3Button",
    `2.6 shot ${shot("quiet1")}`,
    `5.4 shot ${shot("on")}`,
    `8.4 shot ${shot("quiet2")}`,
    "9 quit",
  ],
});
assertCleanRun(run, TOKEN, /\[objects\]|\[hud\]|compact object record/);

const sent = run.records.find((r) => r.type === "objects");
assert.ok(sent && sent.count > 60, `the world's objects were not sent: ${JSON.stringify(sent)}`);
assert.ok(run.records.some((r) => r.type === "removal" && r.via === "deleteObjects"),
  "no object left by deleteObjects");

for (const [n, p] of Object.entries(pictures)) assert.ok(p, `the screenshot ${n} is missing`);
const { quiet1, on, quiet2 } = pictures;

// The HUD's icon columns on the right: on with the full snapshot, off again with the quiet one.
const icons = { x0: 0.88, y0: 0.17, x1: 1, y1: 0.85 };
const switchedOn = countDifferent(quiet1, on, icons);
const leftOver = countDifferent(quiet1, quiet2, icons);
assert.ok(switchedOn >= 10000 && switchedOn > 20 * (leftOver + 1),
  `icon pixels changed: ${switchedOn} on, ${leftOver} left after the quiet snapshot`);

// Depths: the camera stands 0.7 units above the own avatar at (100, 100), 50 pixels a unit. The
// marker "dot" (drawn in front of everything) at (100, 99), 0.8 across, stands on a stone tile of
// the row 98.41..99.48, below the avatar's feet, so the avatar (drawn upwards from its position)
// covers none of it. Two bare points of that row show the tile's own colour; the marker's centre
// and two points of it either side show one colour of their own: the marker's, not the tile's.
const pixel = (img, wx, wy) => {
  const x = Math.round(img.width / 2 + (wx - 100) * img.height / 14.4);
  const y = Math.round(img.height / 2 - (wy - 100.7) * img.height / 14.4);
  return [0, 1, 2].map((k) => img.pixels[(y * img.width + x) * img.channels + k]);
};
const near = (a, b) => a.every((v, k) => Math.abs(v - b[k]) <= 12);
const tileA = pixel(quiet1, 101.0, 98.94);
const tileB = pixel(quiet1, 104.2, 98.94);
const marker = pixel(quiet1, 100.0, 99.0);
const markerSides = [pixel(quiet1, 99.8, 98.8), pixel(quiet1, 100.2, 99.2)];
assert.ok(near(tileA, tileB), `the stone row is not one colour: ${tileA} vs ${tileB}`);
assert.ok(!near(marker, tileA), `the marker is not drawn over its tile: ${marker} vs ${tileA}`);
for (const side of markerSides) {
  assert.ok(near(side, marker), `the marker is not one colour: ${side} vs ${marker}`);
}
console.log(`world objects tests passed (${sent.count} objects, ${switchedOn} icon pixels on, ` +
  `${leftOver} left over; tile ${tileA}, marker ${marker})`);
