// The reference JavaScript client's side of the network benchmark; the same steps as
// net_bench_client.cpp.  node reference_client.mjs --url URL --seconds S --burst N
import fs from "node:fs";
import { createRequire } from "node:module";
import { parseArgs } from "node:util";

const require = createRequire(new URL("../../devserver/package.json", import.meta.url));
const { io } = require("socket.io-client");

const { values } = parseArgs({
  options: {
    url: { type: "string" },
    seconds: { type: "string", default: "2" },
    burst: { type: "string", default: "100000" },
  },
});
const seconds = Number(values.seconds);
const burst = Number(values.burst);
const base = new URL(values.url);

const socket = io(`${base.protocol}//${base.host}`, { transports: ["websocket"] });
await new Promise((ok) => socket.once("welcome", ok));
const anonOf = () =>
  Number(/RssAnon:\s*(\d+)/.exec(fs.readFileSync("/proc/self/status", "utf8"))?.[1] ?? -1);
const anonConnectedKb = anonOf();

let echoes = 0;
let pending = null;
socket.on("echo", () => {
  echoes++;
  if (pending) pending();
});
let trips = 0;
const start = performance.now();
const end = start + seconds * 1000;
while (performance.now() < end) {
  await new Promise((ok) => {
    pending = ok;
    socket.emit("echo", { i: trips });
  });
  trips++;
}
const tripSeconds = (performance.now() - start) / 1000;

let received = 0;
let firstAt = 0;
let lastAt = 0;
await new Promise((ok) => {
  socket.on("b", (data) => {
    if (received === 0) firstAt = performance.now();
    if (data && typeof data === "object") received++;
    lastAt = performance.now();
    if (received >= burst) ok();
  });
  socket.emit("burst", { n: burst });
});
const burstSeconds = (lastAt - firstAt) / 1000;
const mem = process.memoryUsage();
const anonKb = anonOf();
console.log(JSON.stringify({
  client: "socket.io-client",
  roundTripsPerSecond: Math.round(trips / tripSeconds),
  burstEventsPerSecond: Math.round(burst / burstSeconds),
  rssKb: Math.round(mem.rss / 1024),
  anonConnectedKb,
  anonKb,
}));
socket.close();
process.exit(0);
