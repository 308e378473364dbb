// The game server's arena lobby: a test stand-in, not the game's rules. Every request changes the
// lobby of the connection and is answered with the whole lobby again, as the real server does.
//
//   task "arenaSubscribe"          -> "arena": the rooms, the selected room and its teams
//   "arenaSelect" {"id": place}    the room at that place (1..) becomes the selected one
//   "joinTeam" {"id": room, "t"}   the player ("Me") joins that team of the selected room while
//                                  it has room and "id" names the selected room
//   task "leaveArena"              the player leaves the team
//
// The scenario's "game": {"arena": {...}} turns it on: enter (ms after admission: the first
// "arena", as when the player walks into the arena), place (the room selected at the start,
// 0 none), team ("blue" / "red": the player's team at the start), rooms (a list of room types
// in place of the default five). The arena button anywhere is the "playerAdded" keys "arenaSub"
// and "arenaLvl"; a running match is the world's "hud" keys "a", "sR", "sB", "aT", "sT" and "b".

const TYPES = ["arena", "flag", "pve2", "pve1", "arena"];
const MAX = 4;
const NAMES = ["Raven", "Moss", "Dust", "Kite", "Ash", "Vole", "Rook", "Wren"];
const AWARDS = {
  arena: [{ t: "coin1", tier: 0, a: 30, p: 100, b: 0 }, { t: "coin2", tier: 0, a: 2, p: 100, b: 0 }],
  flag: [{ t: "coin1", tier: 0, a: 25, p: 100, b: 0 }, { t: "medkit", tier: 1, a: 3, p: 100, b: 0 }],
  pve1: [{ t: "coin2", tier: 0, a: 4, p: 100, b: 0 }],
  pve2: [{ t: "coin3", tier: 0, a: 1, p: 100, b: 0 }, { t: "ak47", tier: 4, a: 1, p: 100, b: 1 },
    { t: "bullets", tier: 0, a: 120, p: 100, b: 0 }],
};

// Room k's members: a few of the names with ratings (some new players rate 0).
function members(k, n, offset) {
  return Array.from({ length: n }, (_, i) => {
    const j = (k * 3 + i + offset) % NAMES.length;
    return { n: NAMES[j], r: (j * 37 + k * 11) % 5 === 0 ? 0 : 900 + j * 45 + k * 10 };
  });
}

class Session {
  constructor(socket, config) {
    this.socket = socket;
    this.config = config;
    this.rooms = (config.rooms ?? TYPES).map((t, k) => {
      // The survivors play against monsters: no blue team of players there.
      const pve = t === "pve1" || t === "pve2";
      return {
        id: 101 + k, t,
        blue: pve ? [] : members(k, k % 3 + 1, 0),
        red: members(k, k === 1 ? MAX : (k + 1) % 3 + 1, 4),
      };
    });
    this.place = Number(config.place ?? 0);
    this.team = null;
    this.mmr = 1480;
    this.en = 75;
    this.timers = [];
    if (config.team === "blue" || config.team === "red") this.join(this.selected(), config.team);
  }

  selected() {
    return this.rooms[this.place - 1] ?? null;
  }

  join(room, team) {
    if (!room || room[team].length >= MAX) return;
    this.leave();
    room[team].push({ n: "Me", r: this.mmr });
    this.team = team;
  }

  leave() {
    for (const room of this.rooms) {
      room.blue = room.blue.filter((m) => m.n !== "Me");
      room.red = room.red.filter((m) => m.n !== "Me");
    }
    this.team = null;
  }

  send() {
    const d = { ro: this.rooms.map((r) => ({ t: r.t })) };
    const room = this.selected();
    if (room) {
      Object.assign(d, { id: room.id, ty: room.t, b: room.blue.length, r: room.red.length, m: MAX,
        bl: room.blue, rl: room.red, mmr: this.mmr, en: this.en, aw: AWARDS[room.t] ?? [] });
      if (this.team && room[this.team].some((m) => m.n === "Me")) d.t = this.team;
    }
    this.socket.emit("arena", d);
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    switch (event) {
      case "newPlayer":
        if (this.config.enter !== undefined)
          this.timers.push(setTimeout(() => this.send(), this.config.enter));
        return;
      case "t":
        if (body.t === "arenaSubscribe") return this.send();
        if (body.t === "leaveArena") {
          this.leave();
          return this.send();
        }
        return;
      case "arenaSelect": {
        const k = Number(body.id);
        if (!Number.isInteger(k) || k < 1 || k > this.rooms.length) return;
        this.place = k;
        return this.send();
      }
      case "joinTeam": {
        const room = this.selected();
        if (!room || Number(body.id) !== room.id || !["blue", "red"].includes(body.t)) return;
        this.join(room, body.t);
        return this.send();
      }
      default:
    }
  }
}

export class Arena {
  constructor(config) {
    this.config = config ?? {};
  }

  connect(socket) {
    const session = new Session(socket, this.config);
    socket.on("disconnect", () => session.timers.forEach((t) => clearTimeout(t)));
    return { received: (event, data) => session.received(event, data) };
  }
}
