// Captures what the development servers send a client, as seed inputs for the fuzz targets:
// every WebSocket text frame (packet), every UDP datagram (datagram) and every compact record
// found in them (record), one file each under OUT/<target>/; and the whole session of each scene
// as one script (menu_scene: the lobby's events; game_scene: the game server's events and
// datagrams, in the order they came). Use the files through a corpus merge.
//
//   node fuzz/tools/capture_seeds.mjs OUT [--seconds N]
import { spawn } from "node:child_process";
import crypto from "node:crypto";
import dgram from "node:dgram";
import fs from "node:fs";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";
import { datagramLine, eventLine, saveSeed, script } from "./scene_script.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const devserver = path.resolve(here, "../../devserver");
const WebSocket = createRequire(path.join(devserver, "package.json"))("ws");

const out = process.argv[2];
if (!out) {
  console.error("usage: capture_seeds.mjs OUT [--seconds N]");
  process.exit(2);
}
const secondsAt = process.argv.indexOf("--seconds");
const seconds = secondsAt > 0 ? Number(process.argv[secondsAt + 1]) : 3;

function save(target, text) {
  const dir = path.join(out, target);
  fs.mkdirSync(dir, { recursive: true });
  const name = crypto.createHash("sha1").update(text).digest("hex");
  fs.writeFileSync(path.join(dir, name), text);
}

// Records inside a payload: list envelopes, single records and "p"/"o" datagrams.
function saveRecords(value) {
  if (value && Array.isArray(value.l)) {
    save("record", JSON.stringify(value));
    for (const r of value.l) save("record", JSON.stringify(r));
  } else if (Array.isArray(value) || (value && typeof value === "object")) {
    save("record", JSON.stringify(value));
  }
}

function startServer() {
  const child = spawn("node", [path.join(devserver, "server.mjs"), "--lobby-port", "0",
    "--game-port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once("line", (line) => {
      resolve({ child, ready: JSON.parse(line) });
    });
    child.once("exit", (code) => reject(new Error(`server exited with ${code}`)));
  });
}

// A raw Engine.IO client: answers pings, sends the given events once connected. Every event it
// gets goes to `session` as a script line.
function client(port, events, session) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/socket.io/?EIO=4&transport=websocket`);
  ws.on("message", (data, isBinary) => {
    if (isBinary) return;
    const text = data.toString("utf8");
    save("packet", text);
    if (text === "2") ws.send("3");
    if (text.startsWith("0")) ws.send("40");
    if (text.startsWith("40")) {
      for (const [name, payload] of events) ws.send(`42${JSON.stringify([name, payload])}`);
    }
    if (text.startsWith("42")) {
      const [name, payload] = JSON.parse(text.slice(2));
      session.push(eventLine(name, payload));
      if (payload !== undefined) saveRecords(payload);
    }
  });
  return ws;
}

const { child, ready } = await startServer();
const token = "fuzzseedkey0123456789abcdef";
const lobbySession = [];
const gameSession = [];
const lobby = client(ready.lobbyPort, [["login", { token }], ["connectToTheServer", { id: 0 }]],
  lobbySession);
const game = client(ready.gamePort, [["newPlayer", JSON.stringify({ token })], ["sector", { id: 0 }]],
  gameSession);

const udp = dgram.createSocket("udp4");
udp.on("message", (msg) => {
  const text = msg.toString("utf8");
  save("datagram", text);
  const line = datagramLine(text);
  if (line) gameSession.push(line);
  try {
    const v = JSON.parse(text);
    if (v.T === "p" || v.T === "pl" || v.T === "o" || v.T === "ol") saveRecords(v);
  } catch {}
});
udp.bind(0, "127.0.0.1", () => {
  // The handshake after "playerAdded"; reports keep the own record coming.
  setTimeout(() => udp.send(JSON.stringify({ token }), ready.udpPort, "127.0.0.1"), 500);
  reports = setInterval(() => udp.send("100.5;150.75;1", ready.udpPort, "127.0.0.1"), 200);
});
let reports = null;

setTimeout(() => {
  clearInterval(reports);
  lobby.close();
  game.close();
  udp.close();
  child.kill();
  saveSeed(path.join(out, "menu_scene"), script(lobbySession));
  // The game session in parts a scene input holds, each after the admission that started it.
  const admitted = gameSession.findIndex((l) => l.startsWith("e playerAdded ")) + 1;
  const start = gameSession.slice(0, admitted);
  for (let i = admitted; i < gameSession.length; i += 50)
    saveSeed(path.join(out, "game_scene"), script(start.concat(gameSession.slice(i, i + 50))));
  for (const t of ["packet", "datagram", "record", "menu_scene", "game_scene"]) {
    const dir = path.join(out, t);
    console.log(`${t}: ${fs.existsSync(dir) ? fs.readdirSync(dir).length : 0} inputs`);
  }
}, seconds * 1000);
