// The world map, the travel button and fishing against the local game server's stand-in
// (devserver/map.mjs), by scripted taps on the real client: the map button asks for the map and
// the server's markers open it, the travel button sends "tp", the rod button puts a fish on the
// line, the bite's start button runs the catch until it ends and is reported, and the catalogue
// opens from the statistics.
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const run = await runScenario({
  scenario: { game: { world: { walkers: 0 }, map: { rod: true, travel: true, biteMs: 600 } } },
  args: gameSceneArgs({ quitAfter: 50 }),
  inputScript: [
    "0.5 click Sector3Button",
    "4 click MapButton",
    "5 click mapMinus",
    "5.5 click MapPanelCloseButton",
    "6 click travelBaseButton",
    "6.5 click fishingButton",
    "8 click fishingStartProcessButton",
    // A catch left alone is lost within some ten to twenty seconds; one on the fish is won.
    "38 click OpenInventoryBagButton",
    "39 click inventoryStatsOpen",
    "40 click playerStatFishOpen",
    "41.5 quit",
  ].join("\n") + "\n",
  timeoutMs: 80000,
});
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[(map|fishing)\]/.test(run.log), `payloads refused:\n${run.log}`);

const game = run.records.filter((r) => r.server === "game" && r.type === "event");
const tasks = game.filter((r) => r.event === "t").map((r) => r.data.t)
  .filter((t) => !["gd", "getInventory"].includes(t));
const ends = game.filter((r) => r.event === "fishOk" || (r.event === "t" && r.data.t === "stopFishing"));
assert.deepEqual(tasks.slice(0, 3), ["getMap", "tp", "useRod"], tasks.join(", "));
assert.equal(ends.length, 1, `one end of the catch: ${JSON.stringify(ends)}`);
if (ends[0].event === "fishOk") assert.deepEqual(ends[0].data, { id: 1 });
assert.equal(tasks.at(-1), "fishStat", tasks.join(", "));
console.log(`world map, travel and fishing end to end: ok (${ends[0].event === "fishOk" ? "caught" : "lost"})`);
