// Local stand-ins for the lobby server and a game server, for development and tests only.
//
//   node server.mjs --lobby-port N --game-port M [--scenario FILE] [--record FILE]
//                   [--tls-dir DIR [--lobby-tls-port N] [--game-tls-port M]]
//                   [--tls-cert FILE --tls-key FILE] [--ping-interval MS] [--ping-timeout MS]
//                   [--max-payload BYTES]
//
// Both listen on 127.0.0.1 only. The game server also has a UDP socket on game port + 10. With
// --tls-dir each server gets a second, wss:// listener too, with a certificate made at start (the
// client trusts DIR/ca.pem). Admitted players see a few others walk about (walkers.mjs). A port
// of 0 picks a free one. When everything listens, one JSON line goes to stdout:
//   {"ready":true,"lobbyPort":...,"gamePort":...,"udpPort":...[,"lobbyTlsPort":...,
//    "gameTlsPort":...,"caFile":...]}
// See README.md for the scenario and record formats.
import dgram from "node:dgram";
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import path from "node:path";
import { parseArgs } from "node:util";
import { Server } from "socket.io";
import { Accounts } from "./accounts.mjs";
import { Arena } from "./arena.mjs";
import { Build } from "./build.mjs";
import { Activities } from "./map.mjs";
import { Clans } from "./clans.mjs";
import { Leaderboards } from "./leaderboards.mjs";
import { Chat } from "./chat.mjs";
import { Characters } from "./characters.mjs";
import { Crafting } from "./crafting.mjs";
import { Shops } from "./shops.mjs";
import { gameFlow, lobbyFlow } from "./flows.mjs";
import { Group } from "./group.mjs";
import { ItemWorld } from "./items.mjs";
import { LobbyServers } from "./lobby_servers.mjs";
import { Quests } from "./quests.mjs";
import { Skills } from "./skills.mjs";
import { Season } from "./season.mjs";
import { makeCertificates } from "./tls.mjs";
import { World } from "./walkers.mjs";

const HOST = "127.0.0.1";

const { values: args } = parseArgs({
  options: {
    "lobby-port": { type: "string", default: "3003" },
    "game-port": { type: "string", default: "3500" },
    scenario: { type: "string" },
    record: { type: "string" },
    "tls-dir": { type: "string" },
    "lobby-tls-port": { type: "string", default: "0" },
    "game-tls-port": { type: "string", default: "0" },
    "tls-cert": { type: "string" },
    "tls-key": { type: "string" },
    "ping-interval": { type: "string", default: "25000" },
    "ping-timeout": { type: "string", default: "20000" },
    "max-payload": { type: "string", default: String(64 * 1024 * 1024) },
  },
});

// A scenario replaces the default actions of the events it names (see flows.mjs); the game's
// "playerAdded" member adds keys to the default "playerAdded".
function loadScenario(file) {
  const scenario = file ? JSON.parse(fs.readFileSync(file, "utf8")) : {};
  const merge = (base, behaviour = {}) => ({
    connection: behaviour.connection ?? base.connection,
    events: { ...base.events, ...(behaviour.events ?? {}) },
    udp: behaviour.udp ?? base.udp,
    udpFlood: behaviour.udpFlood ?? base.udpFlood,
    world: behaviour.world ?? base.world,
    items: behaviour.items ?? base.items,
    tasks: behaviour.tasks ?? {},
  });
  return {
    lobby: merge(lobbyFlow, scenario.lobby),
    game: merge(gameFlow(scenario.game?.playerAdded), scenario.game),
  };
}

const scenario = loadScenario(args.scenario);
const recordStream = args.record ? fs.createWriteStream(args.record, { flags: "a" }) : null;
const started = Date.now();

function record(entry) {
  if (!recordStream) return;
  recordStream.write(JSON.stringify({ t: Date.now() - started, ...entry }) + "\n");
}

// Filled in once everything listens: "$gamePort" and "$gameHost" in actions.
const vars = {};

// "$data.key" in an action reads that key of the event that triggered it; "$name" reads vars.
// Objects and arrays are filled in member by member.
function resolve(value, data) {
  if (typeof value === "string" && value.startsWith("$data.")) {
    return data && typeof data === "object" ? data[value.slice(6)] : undefined;
  }
  if (typeof value === "string" && value.startsWith("$") && value.slice(1) in vars) {
    return vars[value.slice(1)];
  }
  if (Array.isArray(value)) return value.map((v) => resolve(v, data));
  if (value && typeof value === "object") {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, resolve(v, data)]));
  }
  return value;
}

function emitTo(ctx, name, data, hasData) {
  if (hasData) ctx.socket.emit(name, data);
  else ctx.socket.emit(name);
  ctx.world?.emitted?.(name, data);
  ctx.items?.emitted(name, data);
}

function stopPings(socket) {
  const conn = socket.conn;
  clearTimeout(conn.pingIntervalTimer);
  clearTimeout(conn.pingTimeoutTimer);
  conn.pingIntervalTimer = null;
  conn.schedulePing = () => {};
  conn.resetPingTimeout = () => {};
}

// Actions with "once": true that have run (per server process).
const spent = new Set();

function runActions(ctx, actions, data, hasData) {
  for (const action of actions) {
    if (action.once) {
      if (spent.has(action)) continue;
      spent.add(action);
    }
    const run = () => runAction(ctx, action, data, hasData);
    if (action.after) setTimeout(run, action.after);
    else run();
  }
}

function runAction(ctx, action, data, hasData) {
  const { socket } = ctx;
  if ("emit" in action) {
    const times = Number(resolve(action.repeat, data) ?? 1);
    const payload = resolve(action.data, data);
    for (let i = 0; i < times; i++) emitTo(ctx, action.emit, payload, "data" in action);
  } else if ("echo" in action) {
    emitTo(ctx, action.echo, data, hasData);
  } else if ("emitLarge" in action) {
    socket.emit(action.emitLarge, { s: "x".repeat(Number(resolve(action.bytes, data))) });
  } else if ("raw" in action) {
    // Straight onto the WebSocket, below Engine.IO: for malformed-input tests.
    socket.conn.transport.socket.send(action.raw);
  } else if ("rawFrames" in action) {
    // The same text frame many times in one TCP write, so the sender costs next to nothing:
    // for measuring how fast a client drains a burst.
    const times = Number(resolve(action.repeat, data) ?? 1);
    const payload = Buffer.from(action.rawFrames, "utf8");
    if (payload.length > 125) throw new Error("rawFrames: a text of up to 125 bytes");
    const frame = Buffer.concat([Buffer.from([0x81, payload.length]), payload]);
    socket.conn.transport.socket._socket.write(Buffer.concat(Array(times).fill(frame)));
  } else if ("rawBinary" in action) {
    socket.conn.transport.socket.send(Buffer.from(action.rawBinary, "hex"));
  } else if ("disconnect" in action) {
    socket.disconnect(true);
  } else if ("stopPings" in action) {
    stopPings(socket);
  } else if ("exit" in action) {
    process.exit(Number(action.exit));
  } else {
    console.error(`devserver: unknown action ${JSON.stringify(action)}`);
  }
}

// The main listeners: ws://, or wss:// with --tls-cert and --tls-key.
function makeHttpServer() {
  if (args["tls-cert"]) {
    return https.createServer({
      cert: fs.readFileSync(args["tls-cert"]),
      key: fs.readFileSync(args["tls-key"]),
    });
  }
  return http.createServer();
}

// world: what answers beside the scenario's actions, or null: the game server's walking players
// (walkers.mjs), the lobby's accounts (accounts.mjs); items: the game's item world (items.mjs), or
// null.
// more: the further models of that server (lobby_servers.mjs; crafting.mjs, skills.mjs, clans.mjs,
// chat.mjs, quests.mjs, characters.mjs and season.mjs), or null.
function startSocketIo(name, behaviour, httpServer, world = null, items = null, more = null) {
  const tls = httpServer instanceof https.Server;
  const io = new Server(httpServer, {
    transports: ["websocket"],
    pingInterval: Number(args["ping-interval"]),
    pingTimeout: Number(args["ping-timeout"]),
    maxHttpBufferSize: Number(args["max-payload"]),
    serveClient: false,
  });
  io.on("connection", (socket) => {
    // ctx.world: the world's hooks for this socket (what it receives, what is emitted on it).
    const ctx = { socket, world: world?.connect(socket), items: items?.connect(socket) };
    ctx.more = more?.connect(socket, ctx.items);
    record({ server: name, type: "connect", tls });
    socket.on("disconnect", (reason) => record({ server: name, type: "disconnect", reason }));
    socket.onAny((event, ...rest) => {
      const hasData = rest.length > 0;
      const data = rest[0];
      record(hasData ? { server: name, type: "event", event, data } : { server: name, type: "event", event });
      ctx.world?.received(event, data);
      ctx.items?.received(event, data);
      ctx.more?.received(event, data);
      const actions = behaviour.events[event];
      if (actions) runActions(ctx, actions, data, hasData);
      // Task messages are answered by their task name too.
      const task = event === "t" ? data?.t : undefined;
      if (typeof task === "string" && Object.hasOwn(behaviour.tasks, task))
        runActions(ctx, behaviour.tasks[task], data, hasData);
    });
    runActions(ctx, behaviour.connection, undefined, false);
  });
  return httpServer;
}

function listen(server, port) {
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, HOST, () => {
      server.off("error", fail);
      ok(server.address().port);
    });
  });
}

function bindUdp(port) {
  return new Promise((ok, fail) => {
    const udp = dgram.createSocket("udp4");
    udp.once("error", (e) => {
      udp.close();
      fail(e);
    });
    udp.bind(port, HOST, () => ok(udp));
  });
}

// The game server wants a pair: socket.io on P and UDP on P + 10. With P = 0, retry until both
// are free.
async function listenGame(server, wanted) {
  for (let tries = 0; ; tries++) {
    const port = await listen(server, wanted);
    try {
      return { port, udp: await bindUdp(port + 10) };
    } catch (e) {
      await new Promise((ok) => server.close(ok));
      if (wanted !== 0 || tries > 50) throw e;
    }
  }
}

// The game server's UDP side: a datagram holding "token" is the client's handshake, answered
// with a "c" datagram of status "ok"; from then on the client gets a "ping" datagram every second
// and, when the scenario asks ("udpFlood": {"count": N, "text": "..."}), a flood of datagrams.
// Every datagram the client sends (handshakes, "x;y;r" positions) is recorded and shown to the
// world, which sends the records of walking players once the handshake was answered.

// The key of a handshake datagram, else null.
function handshakeToken(text) {
  try {
    const v = JSON.parse(text);
    return v !== null && typeof v === "object" && typeof v.token === "string" ? v.token : null;
  } catch {
    return null;
  }
}

function flood(udp, to, { count = 1000, text = '{"T":"ping"}' }) {
  const bytes = Buffer.from(text, "utf8");
  let sent = 0;
  const burst = () => {
    for (let i = 0; i < 200 && sent < count; ++i, ++sent) udp.send(bytes, to.port, to.address);
    if (sent < count) setImmediate(burst);
  };
  burst();
}

function serveUdp(udp, behaviour, world) {
  const clients = new Map();  // "address:port" -> the client's address
  const ping = Buffer.from(JSON.stringify({ T: "ping" }), "utf8");
  setInterval(() => {
    for (const c of clients.values()) udp.send(ping, c.port, c.address);
  }, 1000).unref();
  udp.on("message", (msg, from) => {
    const text = msg.toString("utf8");
    record({ server: "game", type: "udp", text, from: from.address });
    const token = handshakeToken(text);
    if (token !== null) {
      udp.send(Buffer.from(JSON.stringify({ T: "c", status: "ok" }), "utf8"), from.port, from.address);
      const key = `${from.address}:${from.port}`;
      if (!clients.has(key)) {
        clients.set(key, { address: from.address, port: from.port });
        if (behaviour.udpFlood) flood(udp, from, behaviour.udpFlood);
      }
      world?.handshake(token, from);
    } else {
      world?.datagram(text, from);
    }
    for (const action of behaviour.udp) {
      if ("send" in action) udp.send(Buffer.from(action.send, "utf8"), from.port, from.address);
    }
  });
}

// The UDP socket exists only once the port pair is found, so the world learns it then.
const world = scenario.game.world === false ? null : new World(scenario.game.world, { record });
const items = scenario.game.items === false ? null : new ItemWorld(scenario.game.items);
const scenarioFile = args.scenario ? JSON.parse(fs.readFileSync(args.scenario, "utf8")) : {};
const accounts = scenarioFile.lobby?.account === false ? null
  : new Accounts(scenarioFile.lobby?.account, Object.keys(scenarioFile.lobby?.events ?? {}));
const servers = scenarioFile.lobby?.servers === false ? null
  : new LobbyServers(scenarioFile.lobby?.servers);
const crafting = scenario.game.crafting === false ? null : new Crafting(scenario.game.crafting);
const chat = scenario.game.chat === false ? null : new Chat(scenario.game.chat);
const activities = scenarioFile.game?.map === false ? null : new Activities(scenarioFile.game?.map);
const skills = scenarioFile.game?.skills === false ? null
  : new Skills(scenarioFile.game?.skills, Object.keys(scenario.game.tasks));
const clans = scenarioFile.game?.clans === false ? null : new Clans(scenarioFile.game?.clans);
const leaderboards = scenarioFile.game?.leaderboards === false ? null
  : new Leaderboards(scenarioFile.game?.leaderboards);
// Quests speak first (at "sector"), so only a scenario that asks for them gets them.
const quests = scenarioFile.game?.quests
  ? new Quests(scenarioFile.game.quests, Object.keys(scenario.game.tasks)) : null;
const characters = scenarioFile.game?.characters === false ? null
  : new Characters(scenarioFile.game?.characters);
const season = scenarioFile.game?.season === false ? null : new Season(scenarioFile.game?.season);
// The game server's further models, each told every event of a connection.
const shops = scenarioFile.game?.shops ? new Shops(scenarioFile.game.shops) : null;
const group = scenarioFile.game?.group ? new Group(scenarioFile.game.group) : null;
const arena = scenarioFile.game?.arena ? new Arena(scenarioFile.game.arena) : null;
// Build mode sends its own "HUD" snapshots, so only a scenario that asks for it gets it.
const build = scenarioFile.game?.build ? new Build(scenarioFile.game.build) : null;
const gameModels = {
  connect(socket, items) {
    const hooks = [crafting, skills, clans, leaderboards, chat, quests, characters, season, shops,
      activities, group, arena, build]
      .filter(Boolean)
      .map((m) => m.connect(socket, items));
    return { received: (event, data) => hooks.forEach((h) => h.received(event, data)) };
  },
};
const lobbyPort = await listen(
  startSocketIo("lobby", scenario.lobby, makeHttpServer(), accounts, null, servers),
  Number(args["lobby-port"]));
const game = await listenGame(
  startSocketIo("game", scenario.game, makeHttpServer(), world, items, gameModels),
  Number(args["game-port"]));
world?.useUdp(game.udp);
serveUdp(game.udp, scenario.game, world);
const ready = { ready: true, lobbyPort, gamePort: game.port, udpPort: game.port + 10 };
vars.gamePort = game.port;
vars.gameHost = `${HOST}:${game.port}`;

// The domain route: the same servers behind wss:// with a certificate of their own.
if (args["tls-dir"]) {
  const credentials = await makeCertificates(args["tls-dir"]);
  const secure = (name) => startSocketIo(name, scenario[name], https.createServer(credentials),
    name === "game" ? world : accounts, name === "game" ? items : null,
    name === "game" ? gameModels : servers);
  ready.lobbyTlsPort = await listen(secure("lobby"), Number(args["lobby-tls-port"]));
  ready.gameTlsPort = await listen(secure("game"), Number(args["game-tls-port"]));
  ready.caFile = path.resolve(args["tls-dir"], "ca.pem");
  vars.gameHost = `${HOST}:${ready.gameTlsPort}`;
}
process.stdout.write(JSON.stringify(ready) + "\n");

for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, () => {
    if (recordStream) recordStream.end(() => process.exit(0));
    else process.exit(0);
  });
}
