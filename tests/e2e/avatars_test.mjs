// Players leaving and coming back against the local game server: walkers in several skins,
// weapons and on bikes, with every key of their records, leave one by one through each removal
// message ("deletePlayers", "dPO", UDP "d" and "i") and come back, while the own avatar walks on;
// then all of them leave at once by a keep list and come back.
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
const START = { x: 100, y: 100 };
// One walker away every 0.5 s for 1 s; 9 s after admission all of them for 2.5 s.
const WORLD = {
  walkers: 8, sp: 0.4, start: START,
  leave: { everyMs: 500, awayMs: 1000 },
  leaveAll: { afterMs: 9000, awayMs: 2500 },
};

// Admitted at about 1 s: the walk (W, then D) while walkers come and go; two shots 0.3 s apart
// while all are away, two once they are back.
const { run, pictures } = await runGameWithShots({
  world: WORLD, token: TOKEN, prefix: "rotlan-e2e-avatars-",
  names: ["away1", "away2", "back1", "back2"],
  lines: (shot) => [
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
  ],
});
// Nothing it received was refused.
assertCleanRun(run, TOKEN, /compact player record|\[world\]/);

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
