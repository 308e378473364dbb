// The game scene's UDP channel against the local game server: the handshake datagram and its
// answer, and a flood of datagrams the client rides out.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";

function admittedRun(scenario, seconds) {
  const settings = [`urlSrv={gameUrl}`, `userToken=${TOKEN}`, "ip=127.0.0.1", "port={gamePort}",
    "lang=EN"];
  return runScenario({
    scenario: JSON.stringify(scenario),
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      ...settings.flatMap((s) => ["--set", s]),
      "--input-script", "{inputScript}", "--quit-after", String(seconds)],
    inputScript: `0.5 click Sector3Button\n${seconds - 1} quit\n`,
    timeoutMs: (seconds + 15) * 1000,
  });
}

const scenes = (log) =>
  log.split("\n").flatMap((l) => {
    const m = / \[\w+\] scene: (\S+)/.exec(l);
    return m ? [m[1]] : [];
  });

const [plain, flooded] = await Promise.all([
  admittedRun({}, 5),
  admittedRun({ game: { udpFlood: { count: 3000 } } }, 6),
]);

// The handshake is compact JSON with the key; it is repeated at most ten times.
const udp = plain.records.filter((r) => r.server === "game" && r.type === "udp");
const handshakes = udp.filter((r) => r.text.startsWith("{"));
assert.ok(handshakes.length >= 1 && handshakes.length <= 10, `handshakes: ${handshakes.length}`);
assert.equal(handshakes[0].text, `{"token":"${TOKEN}"}`);
assert.ok(!plain.log.includes(TOKEN), "the access key reached the log");
assert.deepEqual(scenes(plain.log), ["scene11"], "no reload without a flood");

// 3 000 datagrams at once: the receive thread takes one a millisecond and the loop drains up to
// 36 a step, so the queue stays short of the 800 stop (what the stop does is checked in the scene
// tests with a stalled loop); the client stays responsive and ends on time.
assert.equal(flooded.timedOut, false, "the flooded client hung");
assert.equal(flooded.exitCode, 0, flooded.stderr);
assert.ok(flooded.records.some((r) => r.server === "game" && r.type === "udp"),
          "the flooded client sent no datagram");
