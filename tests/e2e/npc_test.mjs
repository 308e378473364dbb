// The non-player characters against the local game server: the dev server's six NPC objects
// arrive with their captions, a "HUD" naming the informant shows the trader panel with its talk
// button, and a tap on it puts "interact" {} into the server's record (the server answers
// nothing). The talk button is tapped twice: before and after a picture, so the record shows one
// request per tap.
import assert from "node:assert/strict";
import { assertCleanRun, runGameWithShots } from "./game_shots.mjs";
import { skipUnlessAvailable } from "./run_scenario.mjs";

skipUnlessAvailable();

const TOKEN = "0123456789abcdef0123456789ABCDEF";
// Admitted at about 0.7 s; the snapshot naming the informant comes at admission and every 1.5 s.
const WORLD = {
  walkers: 0, npcs: true, hudSequence: { everyMs: 1500, snapshots: [{ dia: "Informant" }] },
};
const { run, pictures } = await runGameWithShots({
  world: WORLD, token: TOKEN, prefix: "rotlan-e2e-npc-", names: ["npcs"],
  lines: (shot) => [
    "0.5 click Sector3Button",
    "2.5 click InteractButton",
    `3.0 shot ${shot("npcs")}`,
    "3.5 click InteractButton",
    "4.5 quit",
  ],
});
assertCleanRun(run, TOKEN, /\[objects\]|\[hud\]|compact object record/);

const sent = run.records.find((r) => r.type === "npcs");
assert.ok(sent && sent.count === 6, `the characters were not sent: ${JSON.stringify(sent)}`);
const interacts = run.records.filter((r) => r.type === "event" && r.event === "interact");
assert.equal(interacts.length, 2, `"interact" requests: ${JSON.stringify(interacts)}`);
for (const r of interacts) assert.deepEqual(r.data, {}, `"interact" carried ${JSON.stringify(r.data)}`);
assert.ok(pictures.npcs, "the screenshot is missing");
console.log(`npc tests passed (${sent.count} characters, ${interacts.length} "interact")`);
