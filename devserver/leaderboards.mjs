// The game server's leaderboards: a test stand-in, not the game's rules. The boards are fixed
// tables; the daily clan competition pays out at the next full day of the server's clock.
//
//   "getTop5" {"t": "exp" | "pvp" | "pve" | "mmr"}  -> "top5Data" {"data": [player rows]}
//   "getTop5" {"t": "all" | "old" | "week"}         -> "top10Clan" {"data": [clan rows]}; "week"
//                                                      first sends "pocket" with "dcct", the
//                                                      seconds left of the competition
//   any other kind                                  -> only recorded
//
// The scenario's "game": {"leaderboards": {...}} changes the start; false turns it off:
//   rows (how many rows each board sends, 12 by default: one more than the client shows),
//   leader (the pocket's "l", 0 by default), day (the competition's period in seconds, 86400).

const NAMES = ["Ash", "Birch", "Cinder", "Dusk", "Ember", "Flint", "Gale", "Hollow", "Iris",
  "Juniper", "Kestrel", "Lark", "Moss", "Nettle"];
const CLAN_NAMES = ["Night Owls", "Iron Ravens", "Wolves", "Dust Walkers", "Red Lanterns",
  "Salt Dogs", "Grey Wardens", "Old Mill", "Marsh Rats", "Last Light", "Stone Hands", "Crows"];
const PLAYER_KEYS = { exp: "e", pvp: "pvp", pve: "pve", mmr: "mmr" };
const DEFAULTS = { rows: 12, leader: 0, day: 86400 };

// Values falling by place, so each board reads as ranked.
function playerRows(kind, count) {
  const top = { exp: 9800000, pvp: 4200, pve: 61000, mmr: 2400 }[kind];
  return Array.from({ length: count }, (_, k) => ({
    n: NAMES[k % NAMES.length],
    [PLAYER_KEYS[kind]]: Math.round(top * (1 - k * 0.07)),
    c: k % 4 === 3 ? "" : CLAN_NAMES[k % CLAN_NAMES.length],
    r: 48 - 3 * k,
    sk: k % 8,
  }));
}

function clanRows(kind, count) {
  return Array.from({ length: count }, (_, k) => {
    const row = { n: CLAN_NAMES[k % CLAN_NAMES.length], l: NAMES[(k + 3) % NAMES.length],
      r: 16 - k, e: 880000 - 61000 * k };
    if (kind === "old") row.o = 15 - k;
    if (kind === "week") row.w = 52000 - 3900 * k;
    return row;
  });
}

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.options = options;
    this.asked = [];
  }

  secondsLeft() {
    const day = Number(this.options.day);
    return Math.floor(day - ((Date.now() / 1000) % day));
  }

  sendPocket() {
    this.socket.emit("pocket", { l: Number(this.options.leader), dcct: this.secondsLeft() });
  }

  received(event, data) {
    if (event !== "getTop5") return undefined;
    const kind = data?.t;
    this.asked.push(kind);
    const count = Number(this.options.rows);
    if (kind in PLAYER_KEYS) return this.socket.emit("top5Data", { data: playerRows(kind, count) });
    if (!["all", "old", "week"].includes(kind)) return undefined;
    if (kind === "week") this.sendPocket();
    return this.socket.emit("top10Clan", { data: clanRows(kind, count) });
  }
}

export class Leaderboards {
  constructor(options = {}) {
    this.options = { ...DEFAULTS, ...options };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.options);
    return { received: (event, data) => session.received(event, data) };
  }
}
