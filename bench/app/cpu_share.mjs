// The client's share of one core in the game scene among the dev server's six walking players,
// headless with an input script (as the end-to-end tests run it) and in a window under Xvfb.
//   node bench/app/cpu_share.mjs PATH/TO/rotlan [--seconds S] [--mode headless|window|both]
// The client walks into the game scene, then its CPU time is read from /proc over S seconds of
// the steady scene (after the admission cover has faded); a "shot" at the end takes one picture.
import { spawn } from "node:child_process";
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
    seconds: { type: "string", default: "10" },
    mode: { type: "string", default: "both" },
  },
  allowPositionals: true,
});
const binary = positionals[0];
if (!binary || !fs.existsSync(binary)) {
  console.error("usage: node bench/app/cpu_share.mjs PATH/TO/rotlan [--seconds S] [--mode M]");
  process.exit(2);
}
const seconds = Number(values.seconds);
const settleSeconds = 5;
const ticksPerSecond = 100;  // USER_HZ on Linux

function cpuTicks(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

// The client and every process it started (xvfb-run's shell starts Xvfb and the client).
function treeTicks(pid) {
  let total = 0;
  const children = (p) => {
    try {
      return fs.readFileSync(`/proc/${p}/task/${p}/children`, "utf8").trim().split(/\s+/)
        .filter(Boolean).map(Number);
    } catch {
      return [];
    }
  };
  const walk = (p, name) => {
    try {
      const comm = fs.readFileSync(`/proc/${p}/comm`, "utf8").trim();
      if (comm === name) total += cpuTicks(p);
    } catch {
      return;
    }
    for (const c of children(p)) walk(c, name);
  };
  walk(pid, "rotlan");
  return total;
}

async function measure(mode) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-cpu-"));
  const server = spawn(process.execPath, [path.join(root, "devserver/server.mjs"),
    "--lobby-port", "0", "--game-port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const ports = await new Promise((ok) =>
    readline.createInterface({ input: server.stdout }).once("line", (l) => ok(JSON.parse(l))));
  const gameUrl = `ws://127.0.0.1:${ports.gamePort}/socket.io/?EIO=4&transport=websocket`;
  const end = settleSeconds + seconds;
  fs.writeFileSync(path.join(dir, "script.txt"),
    `0.5 click Sector3Button\n${end} shot ${path.join(dir, "end.png")}\n${end + 0.5} quit\n`);
  const args = ["--data-dir", dir, "--scene", "scene11",
    "--set", `urlSrv=${gameUrl}`, "--set", "userToken=0123456789abcdef0123456789ABCDEF",
    "--set", "ip=127.0.0.1", "--set", `port=${ports.gamePort}`, "--set", "lang=EN",
    "--input-script", path.join(dir, "script.txt"), "--quit-after", String(end + 5)];
  const child = mode === "headless"
    ? spawn(binary, ["--headless", ...args], { stdio: "ignore" })
    : spawn("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", binary, ...args],
      { stdio: "ignore" });
  const exited = new Promise((ok) => child.on("exit", ok));
  const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
  await sleep(settleSeconds * 1000);
  const before = treeTicks(child.pid);
  const t0 = performance.now();
  await sleep(seconds * 1000);
  const after = treeTicks(child.pid);
  const elapsed = (performance.now() - t0) / 1000;
  await exited;
  server.kill("SIGKILL");
  const pictured = fs.existsSync(path.join(dir, "end.png"));
  fs.rmSync(dir, { recursive: true, force: true });
  return { mode, cpuShare: (after - before) / ticksPerSecond / elapsed, pictured };
}

const modes = values.mode === "both" ? ["headless", "window"] : [values.mode];
for (const mode of modes) {
  const m = await measure(mode);
  console.log(`${m.mode.padEnd(9)} ${(100 * m.cpuShare).toFixed(1).padStart(5)} % of a core` +
    `${m.pictured ? "" : "   (no picture taken: the run failed)"}`);
}
