// The game server's little world: once a client is admitted ("playerAdded"), it gets "bounds" and
// "pd", and every 100 ms the compact records of a few players walking about near its start, plus
// its own record at the position it last reported. A test stand-in, not a simulation: walkers
// follow fixed paths, and the own player is wherever the client says it is.
//
// Records rotate over the channels a real server uses: socket.io "playersNearbyL" lists and
// "playersNearby" single records, and, once the client's UDP handshake was answered, UDP "p"
// (the datagram is the record) and "pl" lists. A walker's first record to a client is full (mask
// "9..." with every key: weapon code, skin, outfit, clan tag, rank, award, team, auras, armour),
// later ones carry id, x, y and, on a turn, the facing; now and then one carries a shot, a roll,
// an emote, a damage text or a status bar. Walkers may leave and come back (leaving.mjs).
import { figureDefaults, figureWeapon, pathTime } from "./figures.mjs";
import { Leaving } from "./leaving.mjs";
import { NpcFeed } from "./npcs.mjs";
import { ObjectFeed } from "./objects.mjs";
import { LiveObjects } from "./scenarios/objects.mjs";
import { ShotFeed } from "./shots.mjs";
import { recordValues } from "./records.mjs";
import { standingPlayers, startStatus, statusDefaults } from "./status.mjs";

const TICK_MS = 100;

const worldDefaults = {
  walkers: 6,
  ownClan: -1,  // "clan" of the own record (the clan page closes while it is -1)
  ownRank: 5,  // "r" of the own record (the craft panel's amount field shows from rank 5)
  sp: 0.4,  // the client walks at sp × 10 units per second
  ammo: 12,
  maxAmmo: 30,
  start: { x: 100, y: 100 },  // world units (the server's y is 1.5 times larger)
  force: null,  // {"after": MS, "x": X, "y": Y}: a "force" in server units, MS after admission
  leave: null,     // {"everyMs", "awayMs"}: walkers leave one by one (leaving.mjs)
  leaveAll: null,  // {"afterMs", "awayMs"}: every walker leaves at once
  objects: null,      // true: world objects around the start (objects.mjs); "live": living
                      // ones (scenarios/objects.mjs)
  hudSequence: null,  // {"everyMs", "snapshots"}: "HUD" snapshots in turn (objects.mjs)
  npcs: null,  // true: the six non-player characters near the start (npcs.mjs)
  shots: null,  // {"target", "quest", "everyMs"}: a target, walkers' shots, hits (shots.mjs)
  ...statusDefaults,  // snapshots, notices and standing players (status.mjs)
  ...figureDefaults,  // the classic figures' walkers (figures.mjs)
};

// Full records carry every key; then id, x, y, with lW when the walker turned; an event record
// carries id, x, y, "st", "em", "c", "iR", "isHp", "hp" and "h".
const FULL_MASK = "91111111111";
const MOVE_MASK = "1";
const TURN_MASK = "1000004";
const EVENT_MASK = "1000000155";
// A full record now and then, for a client that dropped one (classic mode before its template
// loads drops new players).
const FULL_EVERY_TICKS = 50;
// Weapon and vehicle codes as records carry them.
const WEAPONS = ["AK47", "P", "bike1", "AXE", "PP", "TOXIC", "bike", "DGL", "boat", "SWORD",
  "bike2", "RPG"];
const RANKS = [3, 12, 17, 29, 35, 48];
const CHAT = ["hello", "", "1:only my clan sees this", "", "gg", ""];

// Every key of a player record, with the quiet values of the event keys.
function playerState(k, id, name) {
  const flag = (on) => (on ? 1 : 0);
  return {
    id, x: 0, y: 0, w: WEAPONS[k % WEAPONS.length], aa: k % 2, sm: flag(k % 6 === 5),
    a1: flag(k % 6 === 1), a2: flag(k % 6 === 2), a3: flag(k % 6 === 4), sk: k % 8,
    msg: CHAT[k % CHAT.length], name, ct: ["RX", "", "NW"][k % 3], clan: [77, -1, 12][k % 3],
    aw: k % 4, r: RANKS[k % RANKS.length], s1: 1 + ((k * 5) % 17), s2: 1 + (k % 3),
    s3: 1 + ((k + 1) % 3), team: ["", "blue", "", "red"][k % 4], lW: 1, st: 0, em: 0, c: 0,
    iR: 0, isHp: "", isS: 0, hp: 1, h: 100, ap: k % 3 === 0 ? 20 : 0,
  };
}

const round2 = (v) => Math.round(v * 100) / 100;

// Walker k's path around the centre c at t seconds: even k on circles, odd k back and forth on a
// line, at 1.5..2.5 units per second; the first twelve stay within 8 units.
function walkerPosition(k, c, t) {
  const lap = Math.floor(k / 6);
  if (k % 2 === 0) {
    const radius = 2.5 + (k % 6) + lap * 0.5;
    const w = (k % 4 === 0 ? 1 : -1) * (1.5 + (k % 3) * 0.5) / radius;
    const a = w * t + k;
    return { x: c.x + radius * Math.cos(a), y: c.y + radius * Math.sin(a) };
  }
  const half = 4 + (k % 3) + lap * 0.5;
  const speed = 1.5 + (k % 5) * 0.3;
  const phase = ((speed * t) / half + k) % 4;  // 0..4: there and back over 2 half lengths
  const s = (phase < 2 ? phase : 4 - phase) * half - half;
  const side = 1 + (k % 6) * 0.6 + lap * 0.3;  // lines apart from each other
  return k % 4 === 1 ? { x: c.x + s, y: c.y - side } : { x: c.x + side, y: c.y + s };
}

// The way number (facing) of a motion (dx, dy): right 1, left 0, up 3, down 2, up-right 5,
// up-left 4, down-left 6, down-right 7.
function wayOf(dx, dy) {
  const a = ((Math.atan2(dy, dx) * 180) / Math.PI + 360) % 360;
  const ways = [1, 5, 3, 4, 0, 6, 2, 7];
  return ways[Math.round(a / 45) % 8];
}

class Walker {
  constructor(k, centre, options = {}) {
    this.k = k;
    this.id = 1001 + k;
    this.centre = centre;
    this.options = options;
    this.state = playerState(k, this.id, `Walker ${k + 1}`);
    this.state.w = figureWeapon(options, k) ?? this.state.w;
    this.turned = false;
    this.event = false;
    this.move(0);
  }

  move(time) {
    const t = pathTime(this.options, this.k, time);
    const p = walkerPosition(this.k, this.centre, t);
    const q = walkerPosition(this.k, this.centre, pathTime(this.options, this.k, time + TICK_MS / 1000));
    // Standing still keeps the last facing.
    const way = p.x === q.x && p.y === q.y ? this.state.lW : wayOf(q.x - p.x, q.y - p.y);
    this.turned = way !== this.state.lW;
    Object.assign(this.state, { x: round2(p.x), y: round2(p.y), lW: way });
    this.happen(Math.round(time * 10));
  }

  // Now and then, by the walker's own rhythm: a shot, a roll, an emote, a hit with its damage
  // text (hit points come back over time) and a status bar.
  happen(tick) {
    const k = this.k;
    const s = this.state;
    const at = (period, phase) => tick % period === (phase * 7 + k * 3) % period;
    Object.assign(s, { st: 0, em: 0, c: 0, iR: 0, isHp: "" });
    if (at(15, 0)) s.c = 1;
    if (at(60, 1)) s.iR = 1;
    if (at(70, 2)) s.em = [1, 5, 12, 22, 27, 9][k % 6];
    if (at(40, 3)) {
      const damage = 10 + k * 4;
      s.h = Math.max(1, s.h - damage);
      s.isHp = `-${damage}`;
    } else if (tick % 10 === 0) {
      s.h = Math.min(100, s.h + 2);
    }
    s.hp = s.h / 100;
    if (at(100, 4)) s.st = 3;
    this.event = s.c !== 0 || s.iR !== 0 || s.em !== 0 || s.isHp !== "" || s.st !== 0;
  }
}

// One admitted client: its own player and what it has been sent.
class Session {
  constructor(world, socket, token, playerAdded) {
    this.world = world;
    this.socket = socket;
    this.token = token;
    this.options = world.options;
    const { start } = this.options;
    // Rank 5: the client hides other players' names and bars from ranks 1 and 2.
    this.own = {
      ...playerState(0, Number(playerAdded.unit_id ?? 1), "Me"), w: "none", msg: "", ct: "",
      clan: this.options.ownClan, aw: 0, r: this.options.ownRank, team: "", ap: 0, x: start.x, y: start.y,
    };
    this.ownFull = true;
    this.sentFull = new Map();  // walker id -> tick of its last full record
    this.tick = 0;
    this.udp = null;  // the client's UDP address once its handshake was answered
    this.timers = [];
    this.status = null;
    this.leaving = new Leaving(this, this.options);
    this.objectFeed = new ObjectFeed(this, this.options);
    this.liveObjects = new LiveObjects(this, this.options);
    this.npcFeed = new NpcFeed(this, this.options);
    this.shotFeed = new ShotFeed(this, this.options);
    this.admit(playerAdded);
  }

  admit(playerAdded) {
    const bounds = {};
    for (const key of ["minX", "minY", "maxX", "maxY"]) {
      if (key in playerAdded) bounds[key] = playerAdded[key];
    }
    this.socket.emit("bounds", bounds);
    this.socket.emit("pd", this.pd());
    this.socket.emit("playersNearby", this.container(FULL_MASK, this.own));
    this.ownFull = false;
    this.status = startStatus(this.socket, this.options, this.timers);
    const { force } = this.options;
    if (force) {
      this.timers.push(setTimeout(() => {
        this.socket.emit("force", { x: force.x, y: force.y });
        this.own.x = force.x;
        this.own.y = force.y / 1.5;
      }, force.after ?? 0));
    }
  }

  pd() {
    return { sp: this.options.sp, a: this.options.ammo, m: this.options.maxAmmo };
  }

  stop() {
    for (const t of this.timers) {
      if (t && typeof t.stop === "function") t.stop();
      else clearTimeout(t);
    }
    this.world.sessions.delete(this);
  }

  // What the client sent on socket.io.
  received(event, data) {
    this.status?.received(event, data);
    this.shotFeed.received(event, data);
    if (event === "pos" && data && Number.isFinite(data.x) && Number.isFinite(data.y)) {
      this.reported(data.x, data.y);
    } else if (event === "t" && data?.t === "gd") {
      this.ownFull = true;  // the client still waits for its own record
    }
  }

  // A reported position: x world, y world × 1.5.
  reported(x, y) {
    this.own.x = x;
    this.own.y = y / 1.5;
  }

  udpReady(address) {
    const first = !this.udp;
    this.udp = address;
    if (first) this.sendUdp({ T: "pd", ...this.pd() });
  }

  sendUdp(object) {
    const bytes = Buffer.from(JSON.stringify(object), "utf8");
    this.world.udp.send(bytes, this.udp.port, this.udp.address);
  }

  // A record as a list: the mask, then the values it selects.
  list(mask, state) {
    return [mask, ...recordValues(mask, state)];
  }

  // A record as an object whose member values, in order, are the mask and the values.
  container(mask, state) {
    const values = recordValues(mask, state);
    return Object.fromEntries([["m", mask], ...values.map((v, i) => [`v${i}`, v])]);
  }

  records() {
    const out = [];
    for (const w of this.world.walkers) {
      if (this.leaving.isAway(w.id)) continue;
      const last = this.sentFull.get(w.id);
      if (last === undefined || this.tick - last >= FULL_EVERY_TICKS) {
        this.sentFull.set(w.id, this.tick);
        out.push([FULL_MASK, w.state]);
      } else if (w.event) {
        out.push([EVENT_MASK, w.state]);
      } else {
        out.push([w.turned ? TURN_MASK : MOVE_MASK, w.state]);
      }
    }
    out.push([this.ownFull ? FULL_MASK : MOVE_MASK, this.own]);
    this.ownFull = false;
    return out;
  }

  // One server tick: departures and returns, then the records over this tick's channel.
  send() {
    this.leaving.step(this.tick);
    const records = this.records();
    const turn = this.tick % (this.udp ? 4 : 2);
    this.objectFeed.step(this.tick);
    this.liveObjects.step(this.tick);
    this.npcFeed.step(this.tick);
    this.shotFeed.step(this.tick);
    this.tick++;
    if (turn === 0) {
      this.socket.emit("playersNearbyL", { l: records.map(([m, s]) => this.list(m, s)) });
    } else if (turn === 1) {
      for (const [m, s] of records) this.socket.emit("playersNearby", this.container(m, s));
    } else if (turn === 2) {
      // The type member stands last, after the values it must not fill.
      for (const [m, s] of records) this.sendUdp({ ...this.container(m, s), T: "p" });
    } else {
      this.sendUdp({ T: "pl", l: records.map(([m, s]) => this.list(m, s)) });
    }
  }
}

// Login tokens of "newPlayer": a text of JSON or an object.
function tokenOf(data) {
  try {
    const v = typeof data === "string" ? JSON.parse(data) : data;
    return typeof v?.token === "string" ? v.token : null;
  } catch {
    return null;
  }
}

export class World {
  // options: worldDefaults overridden by the scenario's "world"; record: writes one happening to
  // the server's record file.
  constructor(options = {}, { record = () => {} } = {}) {
    this.options = { ...worldDefaults, ...options };
    this.record = record;
    this.udp = null;
    this.sessions = new Set();
    this.started = Date.now();
    this.walkers = Array.from({ length: Math.max(0, this.options.walkers) },
      (_, k) => new Walker(k, this.options.start, this.options))
      .concat(standingPlayers(this.options.standing, this.options.start, playerState));
    setInterval(() => this.step(), TICK_MS).unref();
  }

  useUdp(udp) {
    this.udp = udp;
  }

  step() {
    const t = (Date.now() - this.started) / 1000;
    for (const w of this.walkers) w.move(t);
    for (const s of this.sessions) s.send();
  }

  // A game socket: hooks for what it receives and for what the server emits on it.
  connect(socket) {
    let token = null;
    let session = null;
    socket.on("disconnect", () => session?.stop());
    return {
      received: (event, data) => {
        if (event === "newPlayer") token = tokenOf(data);
        session?.received(event, data);
      },
      emitted: (event, data) => {
        if (event !== "playerAdded" || !data || typeof data !== "object") return;
        session?.stop();
        session = new Session(this, socket, token, data);
        this.sessions.add(session);
      },
    };
  }

  // An answered UDP handshake. It comes after "playerAdded" (which opens the client's channel),
  // so a session takes only the handshakes made after it started.
  handshake(token, from) {
    const address = { address: from.address, port: from.port };
    for (const s of this.sessions) if (s.token === token) s.udpReady(address);
  }

  // A datagram that is no handshake: "x;y;r" is a position report.
  datagram(text, from) {
    const parts = text.split(";");
    if (parts.length !== 3 || parts.some((p) => p === "")) return;
    const [x, y] = parts.map(Number);
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    for (const s of this.sessions) {
      if (s.udp && s.udp.address === from.address && s.udp.port === from.port) s.reported(x, y);
    }
  }
}
