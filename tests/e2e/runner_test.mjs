// Checks the end-to-end runner with net_probe in place of the game binary.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}
const binary = process.env.ROTLAN_PROBE;

// The scripted server answers "probe" with "note", which the probe sends back as "noted".
const scenario = {
  game: {
    events: { probe: [{ emit: "note", data: { k: "v", "ü": [1, 2] } }] },
  },
};

const run = await runScenario({
  binary,
  scenario,
  args: ["--url", "{gameUrl}", "--udp-port", "{udpPort}", "--quit-after", "8"],
  timeoutMs: 15000,
});
assert.equal(run.timedOut, false, "the probe did not finish in time");
assert.equal(run.exitCode, 0, run.stderr);

const game = run.records.filter((r) => r.server === "game");
const events = game.filter((r) => r.type === "event");
assert.equal(game[0].type, "connect");
assert.deepEqual(
  events.map((e) => e.event),
  ["probe", "ping1", "noted"],
);
assert.deepEqual(events[0].data, { text: 'Привет "q" \\', n: 1 });
assert.equal(JSON.stringify(events[2].data), '{"k":"v","ü":[1,2]}');
assert.deepEqual(
  game.filter((r) => r.type === "udp").map((r) => [r.text, r.from]),
  [["probe-udp", "127.0.0.1"]],
);
assert.equal(run.records.filter((r) => r.server === "lobby").length, 0);

// A client that never exits is stopped at the time limit.
const hung = await runScenario({
  binary,
  scenario: { game: { events: { ping1: [] } } },
  args: ["--url", "{gameUrl}", "--udp-port", "{udpPort}", "--quit-after", "30"],
  timeoutMs: 1000,
});
assert.equal(hung.timedOut, true);
console.log("runner test passed");
