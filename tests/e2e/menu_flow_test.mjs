// The menu against the local lobby and game servers: a fresh data folder makes a key, logs in,
// and "Play!" leads to the game scene, which logs in with the same key and is admitted; the next
// start keeps the key and makes the same hand-over on the domain route, over wss://. Binds the
// lobby's fixed direct-route port 3003.
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

async function closedPort() {
  const server = net.createServer();
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

const scenes = (log) => [...log.matchAll(/\] scene: (\S+)/g)].map((m) => m[1]);
const events = (run, server) =>
  run.records.filter((r) => r.server === server && r.type === "event");
const first = (run, server, name) => events(run, server).find((e) => e.event === name);

// The game scene connected over ws:// or wss://, logged in with the key, chose a sector, and
// "playerAdded" opened the UDP channel to the "ip" and "port" of "srvRdy": admitted.
function assertAdmitted(run, key, tls) {
  const game = run.records.filter((r) => r.server === "game");
  assert.equal(game[0]?.type, "connect", "the game scene never connected");
  assert.equal(game[0].tls, tls, tls ? "not the game server's wss:// listener" : "not plain ws://");
  const newPlayer = first(run, "game", "newPlayer");
  assert.ok(newPlayer && newPlayer.data.token === key, "the game scene logged in with another key");
  assert.ok(first(run, "game", "sector"), "no sector chosen");
  assert.ok(run.records.some((r) => r.server === "game" && r.type === "udp" &&
                                    r.text === JSON.stringify({ token: key })),
            "no UDP handshake after playerAdded");
}

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-menu-"));
try {
  // 1. A fresh folder. Nothing answers on the domain route, so after the 3 s time-out the menu
  // reloads on the direct route (ws://127.0.0.1:3003) and the game server is then reached
  // directly too. The player accepts the policy, presses "Play!" and picks the first sector.
  const fresh = await runScenario({
    dataDir,
    serverArgs: ["--lobby-port", "3003"],
    args: ["--headless", "--data-dir", "{dataDir}",
      "--build", `lobbyHost=127.0.0.1:${await closedPort()}`,
      "--input-script", "{inputScript}", "--quit-after", "26"],
    // The quit leaves 8 s for the hand-over: under the thread sanitizer on a busy machine 4 s
    // were not always enough.
    inputScript: "5 click policyAccept\n5.5 click searchButton\n6 click Sector1Button\n14 quit\n",
    timeoutMs: 34000,
  });
  assert.equal(fresh.timedOut, false, "the client did not quit");
  assert.equal(fresh.exitCode, 0, fresh.stderr);
  assert.deepEqual(scenes(fresh.log), ["Lobby", "Lobby", "scene11"]);

  const login = first(fresh, "lobby", "login");
  assert.ok(login, "no login");
  const key = login.data.token;
  assert.ok(typeof key === "string" && /^[0-9A-Fa-f]{32}$/.test(key), "the key is not 32 hex digits");
  assert.deepEqual(first(fresh, "lobby", "checkUpdates").data, { v: 46 });
  const ask = first(fresh, "lobby", "connectToTheServer");
  assert.ok(ask, "\"Play!\" sent nothing");
  assert.ok(ask.t > login.t, "asked for a game server before logging in");

  assertAdmitted(fresh, key, false);
  assert.ok(!fresh.log.includes(key), "the key reached the log");

  // 2. The same folder, now on the domain route (the route state starts over at every menu
  // start), over wss:// with the server's own CA: the stored key logs in again, and "Play!" hands
  // over to the game server named by the "host" of "srvRdy", its wss:// listener with its port.
  const again = await runScenario({
    dataDir,
    tls: true,
    args: ["--headless", "--data-dir", "{dataDir}", "--build", "lobbyHost=127.0.0.1:{lobbyTlsPort}",
      "--ca-file", "{caFile}", "--input-script", "{inputScript}", "--quit-after", "19"],
    inputScript: "1.5 click searchButton\n3 click Sector1Button\n10 quit\n",
    timeoutMs: 24000,
  });
  assert.equal(again.timedOut, false, "the client did not quit");
  assert.equal(again.exitCode, 0, again.stderr);
  // The log file is the folder's: this run's lines follow the first run's.
  assert.deepEqual(scenes(again.log.slice(fresh.log.length)), ["Lobby", "scene11"]);
  const lobby = again.records.filter((r) => r.server === "lobby");
  assert.deepEqual(lobby[0], { t: lobby[0]?.t, server: "lobby", type: "connect", tls: true });
  const relogin = first(again, "lobby", "login");
  assert.ok(relogin && relogin.data.token === key, "the second start did not keep the key");
  assertAdmitted(again, key, true);
  assert.ok(!again.log.includes(key), "the key reached the log");

  // 3. Without the CA the client refuses the server's certificate and never connects.
  const untrusted = await runScenario({
    tls: true,
    args: ["--headless", "--data-dir", "{dataDir}", "--build", "lobbyHost=127.0.0.1:{lobbyTlsPort}",
      "--quit-after", "2.5"],
    timeoutMs: 15000,
  });
  assert.equal(untrusted.exitCode, 0, untrusted.stderr);
  assert.deepEqual(untrusted.records, [], "connected to an untrusted server");
} finally {
  fs.rmSync(dataDir, { recursive: true, force: true });
}
console.log("menu flow tests passed");
