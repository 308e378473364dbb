// The game scene against the local game server: login text, sectors panel, a sector chosen by a
// click through the event system, admission, and the way back to the menu when nobody answers.
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { repoRoot, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";

// Lines of the client's log as [milliseconds, text].
function logLines(log) {
  return log.split("\n").flatMap((line) => {
    const m = /^(\S+ \S+) \[\w+\] (.*)$/.exec(line);
    return m ? [[Date.parse(m[1].replace(" ", "T")), m[2]]] : [];
  });
}

const scenesOf = (log) =>
  logLines(log).filter(([, text]) => text.startsWith("scene: ")).map(([, text]) => text.slice(7));
const gameEvents = (run) =>
  run.records.filter((r) => r.server === "game" && r.type === "event");

// Settings -> the login text the server must receive, and the region of "sector".
const cases = [
  { name: "English on the multi-region server", sets: ["lang=EN", "server=3", "region=EU"],
    login: `{"token":"${TOKEN}","lang":"EN","region":"EU"}`, region: "EU" },
  { name: "no language on a normal server", sets: ["server=1", "region=US"],
    login: `{"token":"${TOKEN}","lang":"","region":"RU"}`, region: "RU" },
];

async function admitted({ sets }) {
  const settings = [`urlSrv={gameUrl}`, `userToken=${TOKEN}`, "ip=127.0.0.1", "port={gamePort}",
    ...sets];
  return runScenario({
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      ...settings.flatMap((s) => ["--set", s]),
      "--input-script", "{inputScript}", "--quit-after", "15"],
    // The button waits until the sectors panel shows it; the travel button of the third card.
    inputScript: "0.5 click Sector3Button\n6 quit\n",
    timeoutMs: 25000,
  });
}

// No server on the URL: about 5 s after start the menu scene is loaded.
async function closedPort() {
  const server = net.createServer();
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}
async function unanswered() {
  const port = await closedPort();
  return runScenario({
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", `urlSrv=ws://127.0.0.1:${port}/socket.io/?EIO=4&transport=websocket`,
      "--set", `userToken=${TOKEN}`, "--quit-after", "8"],
    timeoutMs: 20000,
  });
}

// The game server's own "srvRdy" (once) naming itself: the scene reloads and logs in again, on
// the direct route since the route state is not the domain one.
function redirected() {
  return runScenario({
    scenario: fs.readFileSync(path.join(repoRoot, "devserver/scenarios/game-redirect.json"), "utf8"),
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}",
      "--set", "proxyStep=failedDirectSoProxySet", "--set", `userToken=${TOKEN}`,
      "--quit-after", "4"],
    timeoutMs: 20000,
  });
}

// All on free ports, so they run side by side.
const [lonely, redirect, ...runs] =
  await Promise.all([unanswered(), redirected(), ...cases.map(admitted)]);
for (const [i, run] of runs.entries()) {
  const c = cases[i];
  const label = `${c.name}: `;
  assert.equal(run.timedOut, false, label + "the client did not quit");
  assert.equal(run.exitCode, 0, label + run.stderr);
  const events = gameEvents(run);
  const newPlayer = events.find((e) => e.event === "newPlayer");
  assert.ok(newPlayer, label + "no newPlayer");
  // The exact text, member order included (the records keep it).
  assert.ok(JSON.stringify(newPlayer.data) === c.login, label + "the login text differs");
  // "sector" only follows the panel: the click found the button shown by "sectors".
  const sector = events.find((e) => e.event === "sector");
  assert.ok(sector, label + "no sector chosen");
  assert.deepEqual(sector.data, { id: 2, region: c.region }, label + "sector");
  assert.ok(events.indexOf(sector) > events.indexOf(newPlayer), label + "sector before login");
  // "playerAdded" with a sector opens the UDP channel: its handshake datagram is the client's
  // answer to being admitted.
  const handshake = run.records.find((r) => r.server === "game" && r.type === "udp" &&
                                            r.text === `{"token":"${TOKEN}"}`);
  assert.ok(handshake, label + "no UDP handshake after playerAdded");
  // Admitted, the player stays in the game scene.
  assert.deepEqual(scenesOf(run.log), ["scene11"], label + "scene loads");
  assert.ok(!run.log.includes(TOKEN), label + "the key reached the log");
}

// Nobody answered: back to the menu.
assert.equal(lonely.exitCode, 0, lonely.stderr);
const lines = logLines(lonely.log);
const at = (text) => lines.find(([, t]) => t === text)?.[0];
const start = at("scene: scene11");
const back = at("scene: Lobby");
assert.ok(start !== undefined && back !== undefined, "no return to the menu:\n" + lonely.log);
assert.ok(at("No answer") !== undefined, "no \"No answer\" line");
// 5 s of fixed-step time; allow for a slow start of the sanitized build.
assert.ok(back - start >= 4900 && back - start < 7500, `back after ${back - start} ms`);
assert.equal(gameEvents(lonely).length, 0);

// Redirected: two loads of the game scene, each connecting and logging in once.
assert.equal(redirect.exitCode, 0, redirect.stderr);
assert.deepEqual(scenesOf(redirect.log), ["scene11", "scene11"]);
const game = redirect.records.filter((r) => r.server === "game");
assert.equal(game.filter((r) => r.type === "connect").length, 2);
assert.equal(gameEvents(redirect).filter((e) => e.event === "newPlayer").length, 2);
console.log("game connection tests passed");
