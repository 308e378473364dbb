// Runs our client and the reference client against one local server, one after the other, and
// prints both figures and our/reference ratios.
//   node bench/net/run.mjs PATH/TO/net_bench_client [--seconds S] [--burst N] [--rounds R]
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const { values, positionals } = parseArgs({
  options: {
    seconds: { type: "string", default: "2" },
    burst: { type: "string", default: "100000" },
    rounds: { type: "string", default: "3" },
  },
  allowPositionals: true,
});
const ours = positionals[0];
if (!ours || !fs.existsSync(ours)) {
  console.error("usage: node bench/net/run.mjs PATH/TO/net_bench_client");
  process.exit(2);
}

const scenario = {
  lobby: {
    events: {
      echo: [{ echo: "echo" }],
      burst: [{ rawFrames: '42["b",{"i":1}]', repeat: "$data.n" }],
    },
  },
};
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-bench-"));
fs.writeFileSync(path.join(dir, "scenario.json"), JSON.stringify(scenario));
const server = spawn(process.execPath, [path.join(root, "devserver/server.mjs"), "--lobby-port",
  "0", "--game-port", "0", "--scenario", path.join(dir, "scenario.json")],
  { stdio: ["ignore", "pipe", "inherit"] });
const ports = await new Promise((ok) =>
  readline.createInterface({ input: server.stdout }).once("line", (l) => ok(JSON.parse(l))));
const url = `ws://127.0.0.1:${ports.lobbyPort}/socket.io/?EIO=4&transport=websocket`;
const common = ["--url", url, "--seconds", values.seconds, "--burst", values.burst];

function run(cmd, args) {
  return JSON.parse(execFileSync(cmd, args, { encoding: "utf8" }).trim().split("\n").pop());
}

// Alternate the two clients; keep each one's best round.
const best = {};
for (let r = 0; r < Number(values.rounds); r++) {
  for (const [name, cmd, args] of [
    ["rotlan", ours, common],
    ["reference", process.execPath, [path.join(here, "reference_client.mjs"), ...common]],
  ]) {
    const m = run(cmd, args);
    const b = (best[name] ??= { ...m });
    b.roundTripsPerSecond = Math.max(b.roundTripsPerSecond, m.roundTripsPerSecond);
    b.burstEventsPerSecond = Math.max(b.burstEventsPerSecond, m.burstEventsPerSecond);
  }
}
server.kill("SIGKILL");
fs.rmSync(dir, { recursive: true, force: true });

const o = best.rotlan;
const ref = best.reference;
const ratio = (a, b) => (a / b).toFixed(2);
console.log(`                        rotlan   socket.io-client   ratio`);
console.log(`round trips / s   ${String(o.roundTripsPerSecond).padStart(11)} ` +
  `${String(ref.roundTripsPerSecond).padStart(18)}   ${ratio(o.roundTripsPerSecond, ref.roundTripsPerSecond)}`);
console.log(`burst events / s  ${String(o.burstEventsPerSecond).padStart(11)} ` +
  `${String(ref.burstEventsPerSecond).padStart(18)}   ${ratio(o.burstEventsPerSecond, ref.burstEventsPerSecond)}`);
console.log(`resident memory   ${String(o.rssKb).padStart(8)} kB ${String(ref.rssKb).padStart(15)} kB` +
  `   (rotlan peak ${o.peakRssKb} kB)`);
console.log(`anonymous memory  ${String(o.anonConnectedKb).padStart(8)} kB ` +
  `${String(ref.anonConnectedKb).padStart(15)} kB   (connected)`);
console.log(`                  ${String(o.anonKb).padStart(8)} kB ` +
  `${String(ref.anonKb).padStart(15)} kB   (after the burst)`);
console.log(`allocations per burst event (rotlan): ${o.allocationsPerEvent}`);
