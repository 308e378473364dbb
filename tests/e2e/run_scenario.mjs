// End-to-end runner: starts devserver/server.mjs on free ports with a scenario, runs a client
// binary against it with a time limit, and returns what the client sent, as the server recorded
// it (one JSON object per line).
//
// As a module:
//   const result = await runScenario({ scenario, args, timeoutMs, binary, tls, inputScript,
//                                      dataDir });
//   // result: { records, exitCode, signal, timedOut, stdout, stderr, log, ports }
// tls: true gives the servers their wss:// listeners (see devserver/README.md); inputScript is
// the text of an --input-script file; dataDir, when given, is the caller's and is kept (for runs
// that share settings), else each run gets a fresh one. log is the client's rotlan.log.
// From the command line (binary from ROTLAN_BINARY):
//   node tests/e2e/run_scenario.mjs --scenario FILE [--timeout SECONDS] -- ARG...
//   prints the records as JSON lines; exits 0 when the client exited 0 within the time.
//
// In the client's arguments these words are replaced: {lobbyPort} {gamePort} {udpPort}
// {lobbyUrl} {gameUrl} {dataDir} (a fresh folder per run), {inputScript} (the script's file), and
// with tls also {lobbyTlsPort} {gameTlsPort} {caFile}.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, "../..");
export const SKIP = 77;  // ctest's SKIP_RETURN_CODE for these tests

// Why end-to-end tests cannot run here, or "" when they can.
export function unavailableReason() {
  if (!fs.existsSync(path.join(repoRoot, "devserver/node_modules/socket.io"))) {
    return "devserver/node_modules is missing: run scripts/install-deps.sh (./test does)";
  }
  return "";
}

// Ends an end-to-end test as skipped (SKIP) when such runs cannot work here.
export function skipUnlessAvailable() {
  const why = unavailableReason();
  if (!why) return;
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

function startServer(scenarioFile, recordFile, extraArgs) {
  const child = spawn(
    process.execPath,
    [path.join(repoRoot, "devserver/server.mjs"), "--lobby-port", "0", "--game-port", "0",
     "--scenario", scenarioFile, "--record", recordFile, ...extraArgs],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  return new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error("devserver did not start within 10 s")), 10000);
    child.once("exit", (code) => fail(new Error(`devserver exited with ${code}`)));
    readline.createInterface({ input: child.stdout }).once("line", (line) => {
      clearTimeout(timer);
      ok({ child, ports: JSON.parse(line) });
    });
  });
}

function stopServer(child) {
  return new Promise((ok) => {
    if (child.exitCode !== null || child.signalCode !== null) return ok();
    child.once("exit", ok);
    child.kill("SIGTERM");  // it flushes the record file, then exits
    setTimeout(() => child.kill("SIGKILL"), 2000).unref();
  });
}

// The client's arguments that start it headless in the game scene against the local game server,
// with the access key and language given, playing {inputScript} and quitting after that long.
export function gameSceneArgs({ lang = "EN", token = "0123456789abcdef0123456789ABCDEF",
  quitAfter = 30 } = {}) {
  return ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
    ...[`urlSrv={gameUrl}`, `userToken=${token}`, "ip=127.0.0.1", "port={gamePort}",
      `lang=${lang}`].flatMap((s) => ["--set", s]),
    "--input-script", "{inputScript}", "--quit-after", String(quitAfter)];
}

// A picture script's run of the game scene in `lang`: the scenario's game block, the sector button
// pressed at 0.5 s, then the script's lines (each "time verb ...").
export function gameScenePictures(lang, game, lines) {
  return runScenario({
    scenario: { game },
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000" }),
    inputScript: ["0.5 click Sector3Button", ...lines].join("\n") + "\n",
    timeoutMs: 60000,
  });
}

// Awaits the picture scripts' runs ([files, run] each), says which files were written, and ends
// the process: 0 when every file was.
export async function reportScreenshots(jobs) {
  let failed = false;
  for (const [files, job] of jobs) {
    const result = await job;
    for (const f of files) {
      const ok = result.exitCode === 0 && fs.existsSync(f);
      failed ||= !ok;
      console.log(`${ok ? "wrote" : "FAILED"} ${path.relative(repoRoot, f)}`);
    }
    if (result.exitCode !== 0) console.error(result.stderr);
  }
  process.exit(failed ? 1 : 0);
}

// Awaits named game-scene runs ({label: run promise}) and fails unless each ended by itself with
// code 0 and its log holds no error line nor a line matching `refused`. Returns the runs by label.
export async function finishedRuns(jobs, refused) {
  const done = {};
  for (const [label, job] of Object.entries(jobs)) {
    const run = await job;
    if (run.timedOut) throw new Error(`${label}: the client hung`);
    if (run.exitCode !== 0) throw new Error(`${label}: ${run.stderr}`);
    if (/\[error\]/.test(run.log)) throw new Error(`${label}: errors in the log:\n${run.log}`);
    if (refused.test(run.log)) throw new Error(`${label}: events refused:\n${run.log}`);
    done[label] = run;
  }
  return done;
}

// The bodies of a game-server event the client sent in a run.
export function sentToGame(run, event) {
  return run.records
    .filter((r) => r.server === "game" && r.type === "event" && r.event === event)
    .map((r) => r.data);
}

function substitute(arg, vars) {
  return arg.replace(/\{(\w+)\}/g, (all, name) => (name in vars ? String(vars[name]) : all));
}

// For the scripts that write the README's pictures: docs/screenshots/, made if missing; ends the
// process with the reason when end-to-end runs cannot work here.
export function screenshotFolder() {
  const why = unavailableReason();
  if (why) {
    console.error(why);
    process.exit(1);
  }
  const out = path.join(repoRoot, "docs/screenshots");
  fs.mkdirSync(out, { recursive: true });
  return out;
}

export async function runScenario({ scenario = {}, args = [], timeoutMs = 20000,
                                    binary = process.env.ROTLAN_BINARY, serverArgs = [],
                                    tls = false, inputScript = "", dataDir = "" }) {
  if (!binary || !fs.existsSync(binary)) throw new Error(`no client binary at "${binary ?? ""}"`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-"));
  const scenarioFile = path.join(dir, "scenario.json");
  const recordFile = path.join(dir, "record.jsonl");
  fs.writeFileSync(scenarioFile, typeof scenario === "string" ? scenario : JSON.stringify(scenario));
  const scriptFile = path.join(dir, "input.txt");
  fs.writeFileSync(scriptFile, inputScript);
  if (!dataDir) {
    dataDir = path.join(dir, "data");
    fs.mkdirSync(dataDir);
  }
  const tlsArgs = tls ? ["--tls-dir", path.join(dir, "tls")] : [];
  const { child: server, ports } =
    await startServer(scenarioFile, recordFile, [...tlsArgs, ...serverArgs]);
  try {
    const vars = {
      ...ports,
      dataDir,
      inputScript: scriptFile,
      lobbyUrl: `ws://127.0.0.1:${ports.lobbyPort}/socket.io/?EIO=4&transport=websocket`,
      gameUrl: `ws://127.0.0.1:${ports.gamePort}/socket.io/?EIO=4&transport=websocket`,
    };
    const client = spawn(binary, args.map((a) => substitute(a, vars)), {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let stdout = "";
    let stderr = "";
    client.stdout.on("data", (d) => (stdout += d));
    client.stderr.on("data", (d) => (stderr += d));
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      client.kill("SIGKILL");
    }, timeoutMs);
    const [exitCode, signal] = await new Promise((ok) =>
      client.once("exit", (code, sig) => ok([code, sig])),
    );
    clearTimeout(timer);
    await stopServer(server);
    const records = fs.existsSync(recordFile)
      ? fs.readFileSync(recordFile, "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l))
      : [];
    const logFile = path.join(dataDir, "rotlan.log");
    const log = fs.existsSync(logFile) ? fs.readFileSync(logFile, "utf8") : "";
    return { records, exitCode, signal, timedOut, stdout, stderr, log, ports };
  } finally {
    await stopServer(server);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { values, positionals } = parseArgs({
    options: { scenario: { type: "string" }, timeout: { type: "string", default: "20" } },
    allowPositionals: true,
  });
  const scenario = values.scenario ? fs.readFileSync(values.scenario, "utf8") : "{}";
  const result = await runScenario({
    scenario,
    args: positionals,
    timeoutMs: Number(values.timeout) * 1000,
  });
  for (const r of result.records) process.stdout.write(JSON.stringify(r) + "\n");
  if (result.timedOut) console.error("client did not exit within the time limit");
  process.exit(result.exitCode === 0 && !result.timedOut ? 0 : 1);
}
