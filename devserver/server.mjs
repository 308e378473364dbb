// Local stand-ins for the lobby server and a game server, for development and tests only.
//
//   node server.mjs --lobby-port N --game-port M [--scenario FILE] [--record FILE]
//                   [--tls-cert FILE --tls-key FILE] [--ping-interval MS] [--ping-timeout MS]
//                   [--max-payload BYTES]
//
// Both listen on 127.0.0.1 only. The game server also has a UDP socket on game port + 10. A port
// of 0 picks a free one. When everything listens, one JSON line goes to stdout:
//   {"ready":true,"lobbyPort":...,"gamePort":...,"udpPort":...}
// See README.md for the scenario and record formats.
import dgram from "node:dgram";
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import { parseArgs } from "node:util";
import { Server } from "socket.io";

const HOST = "127.0.0.1";

const { values: args } = parseArgs({
  options: {
    "lobby-port": { type: "string", default: "3003" },
    "game-port": { type: "string", default: "3500" },
    scenario: { type: "string" },
    record: { type: "string" },
    "tls-cert": { type: "string" },
    "tls-key": { type: "string" },
    "ping-interval": { type: "string", default: "25000" },
    "ping-timeout": { type: "string", default: "20000" },
    "max-payload": { type: "string", default: String(64 * 1024 * 1024) },
  },
});

// What every server does unless the scenario says otherwise for that event.
const defaults = {
  connection: [{ emit: "welcome", data: {} }],
  events: { ping1: [{ emit: "pong1", data: {} }] },
  udp: [],
};

function loadScenario(file) {
  const scenario = file ? JSON.parse(fs.readFileSync(file, "utf8")) : {};
  const merge = (behaviour = {}) => ({
    connection: behaviour.connection ?? defaults.connection,
    events: { ...defaults.events, ...(behaviour.events ?? {}) },
    udp: behaviour.udp ?? defaults.udp,
  });
  return { lobby: merge(scenario.lobby), game: merge(scenario.game) };
}

const scenario = loadScenario(args.scenario);
const recordStream = args.record ? fs.createWriteStream(args.record, { flags: "a" }) : null;
const started = Date.now();

function record(entry) {
  if (!recordStream) return;
  recordStream.write(JSON.stringify({ t: Date.now() - started, ...entry }) + "\n");
}

// "$data.key" in an action reads that key of the event that triggered it.
function resolve(value, data) {
  if (typeof value === "string" && value.startsWith("$data.")) {
    return data && typeof data === "object" ? data[value.slice(6)] : undefined;
  }
  return value;
}

function emitTo(socket, name, data, hasData) {
  if (hasData) socket.emit(name, data);
  else socket.emit(name);
}

function stopPings(socket) {
  const conn = socket.conn;
  clearTimeout(conn.pingIntervalTimer);
  clearTimeout(conn.pingTimeoutTimer);
  conn.pingIntervalTimer = null;
  conn.schedulePing = () => {};
  conn.resetPingTimeout = () => {};
}

function runActions(ctx, actions, data, hasData) {
  for (const action of actions) {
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
    for (let i = 0; i < times; i++) emitTo(socket, action.emit, payload, "data" in action);
  } else if ("echo" in action) {
    emitTo(socket, action.echo, data, hasData);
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

function makeHttpServer() {
  if (args["tls-cert"]) {
    return https.createServer({
      cert: fs.readFileSync(args["tls-cert"]),
      key: fs.readFileSync(args["tls-key"]),
    });
  }
  return http.createServer();
}

function startSocketIo(name, behaviour) {
  const httpServer = makeHttpServer();
  const io = new Server(httpServer, {
    transports: ["websocket"],
    pingInterval: Number(args["ping-interval"]),
    pingTimeout: Number(args["ping-timeout"]),
    maxHttpBufferSize: Number(args["max-payload"]),
    serveClient: false,
  });
  io.on("connection", (socket) => {
    const ctx = { socket };
    record({ server: name, type: "connect" });
    socket.on("disconnect", (reason) => record({ server: name, type: "disconnect", reason }));
    socket.onAny((event, ...rest) => {
      const hasData = rest.length > 0;
      const data = rest[0];
      record(hasData ? { server: name, type: "event", event, data } : { server: name, type: "event", event });
      const actions = behaviour.events[event];
      if (actions) runActions(ctx, actions, data, hasData);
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

function serveUdp(udp, behaviour) {
  udp.on("message", (msg, from) => {
    const text = msg.toString("utf8");
    record({ server: "game", type: "udp", text, from: from.address });
    for (const action of behaviour.udp) {
      if ("send" in action) udp.send(Buffer.from(action.send, "utf8"), from.port, from.address);
    }
  });
}

const lobbyPort = await listen(startSocketIo("lobby", scenario.lobby), Number(args["lobby-port"]));
const game = await listenGame(startSocketIo("game", scenario.game), Number(args["game-port"]));
serveUdp(game.udp, scenario.game);
process.stdout.write(
  JSON.stringify({ ready: true, lobbyPort, gamePort: game.port, udpPort: game.port + 10 }) + "\n",
);

for (const signal of ["SIGINT", "SIGTERM"]) {
  process.on(signal, () => {
    if (recordStream) recordStream.end(() => process.exit(0));
    else process.exit(0);
  });
}
