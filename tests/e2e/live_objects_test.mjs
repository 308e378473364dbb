// Living world objects against the local game server: a walking zombie and wolf losing hp, two
// walking pets with their names, a turret turning and attacking, walls, a damage area, a grid
// area and a flag. The pictures show the objects' hp bars, the damage numbers over the turret,
// the turret's way changing and the pets' names in the language of the setting.
import assert from "node:assert/strict";
import { assertCleanRun, runGameWithShots } from "./game_shots.mjs";
import { countDifferent } from "./png.mjs";
import { unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
// Admitted at about 0.7 s; the turret turns every second, the shots are 1.2 s apart.
const { run, pictures } = await runGameWithShots({
  world: { walkers: 0, objects: "live" }, token: TOKEN, prefix: "rotlan-e2e-live-",
  names: ["a", "b"],
  lines: (shot) => ["0.5 click Sector3Button", `3.3 shot ${shot("a")}`, `4.5 shot ${shot("b")}`,
    "5 quit"],
});
assertCleanRun(run, TOKEN, /\[objects\]|compact object record/);
const sent = run.records.find((r) => r.type === "liveObjects");
assert.ok(sent && sent.count >= 10, `the living objects were not sent: ${JSON.stringify(sent)}`);
for (const [n, p] of Object.entries(pictures)) assert.ok(p, `the screenshot ${n} is missing`);
const { a, b } = pictures;

// Pixels of `img` in `box` (fractions of the picture) that `test` accepts.
const count = (img, box, test) => {
  let n = 0;
  for (let y = Math.floor(box.y0 * img.height); y < Math.floor(box.y1 * img.height); y++) {
    for (let x = Math.floor(box.x0 * img.width); x < Math.floor(box.x1 * img.width); x++) {
      const i = (y * img.width + x) * img.channels;
      if (test(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) n++;
    }
  }
  return n;
};
// The bars' red fill; a damage number's light grey (fading white) text over the grass.
const barRed = (r, g, bl) => Math.abs(r - 200) <= 16 && g <= 56 && bl <= 56;
const light = (r, g, bl) => r > 150 && Math.abs(r - g) < 30 && Math.abs(g - bl) < 30;

// The world between the HUD's panels: five creatures, pets and the turret and flag carry bars
// (the own avatar's is green).
const world = { x0: 0.25, y0: 0.12, x1: 0.85, y1: 0.85 };
const bars = [a, b].map((p) => count(p, world, barRed));
assert.ok(bars.every((n) => n >= 200), `hp bars: ${bars} red pixels`);
// The turret stands 3 right of and 1.5 below the own avatar; its damage numbers rise above it,
// one a second, each living 1.35 s, so one is always there.
const aboveTurret = { x0: 0.58, y0: 0.47, x1: 0.66, y1: 0.6 };
const numbers = [a, b].map((p) => count(p, aboveTurret, light));
assert.ok(numbers.every((n) => n >= 20), `damage numbers over the turret: ${numbers} light pixels`);
const turret = { x0: 0.59, y0: 0.6, x1: 0.65, y1: 0.72 };
const turned = countDifferent(a, b, turret);
assert.ok(turned >= 20, `the turret did not turn: ${turned} pixels changed`);
console.log(`live objects tests passed (${sent.count} objects; bar pixels ${bars}, number ` +
  `pixels ${numbers}, turret ${turned} pixels changed)`);
