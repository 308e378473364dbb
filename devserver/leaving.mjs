// Walkers leaving the client's view and coming back, by every removal message a game server
// sends: socket.io "deletePlayers" ({"p": [{"id"}]}) and "dPO" ({"p": [id]}), and, once the
// client's UDP handshake was answered, the UDP delete list "d" ({"p": "id"}) and keep list "i"
// ({"p": "ids kept"}). Turned on by the scenario's world options:
//
//   "leave": {"everyMs": 600, "awayMs": 1200}   every everyMs the next walker leaves by the next
//                                                message, and comes back awayMs later
//   "leaveAll": {"afterMs": 6000, "awayMs": 2000} afterMs after admission every walker leaves at
//                                                once by a keep list of the own id alone
//
// A walker away gets no records; its first record after the return is full. Every removal sent
// is recorded ({"type": "removal", "via": MESSAGE, "ids": [...]}).
export const REMOVALS = ["deletePlayers", "dPO", "d", "i"];

const TICK_MS = 100;
const ticks = (ms) => Math.max(1, Math.round((ms ?? 0) / TICK_MS));

export class Leaving {
  // session: the client's session (walkers.mjs); leave, leaveAll: the options above or null.
  constructor(session, { leave = null, leaveAll = null } = {}) {
    this.session = session;
    this.leave = leave;
    this.leaveAll = leaveAll;
    this.back = new Map();  // walker id -> tick it comes back
    this.next = 0;          // the next walker to leave, round robin
    this.via = 0;           // the next message
  }

  isAway(id) {
    return this.back.has(id);
  }

  // Once per server tick, before the records: returns, then departures.
  step(tick) {
    for (const [id, at] of this.back) {
      if (tick >= at) {
        this.back.delete(id);
        this.session.sentFull.delete(id);
      }
    }
    if (this.leaveAll && tick === ticks(this.leaveAll.afterMs)) {
      this.away(this.session.world.walkers.map((w) => w.id), tick + ticks(this.leaveAll.awayMs));
    } else if (this.leave && tick > 0 && tick % ticks(this.leave.everyMs) === 0) {
      const walkers = this.session.world.walkers.filter((w) => !this.isAway(w.id));
      if (walkers.length > 0) {
        const walker = walkers[this.next++ % walkers.length];
        this.away([walker.id], tick + ticks(this.leave.awayMs));
      }
    }
  }

  // Sends `ids` away by the next message the channels allow.
  away(ids, until) {
    const s = this.session;
    const all = ids.length === s.world.walkers.length && ids.length > 1;
    let via = REMOVALS[this.via++ % REMOVALS.length];
    if (all) via = "i";
    if (!s.udp && (via === "d" || via === "i")) via = all ? "deletePlayers" : "dPO";
    for (const id of ids) this.back.set(id, until);
    const present = s.world.walkers.map((w) => w.id).filter((id) => !this.isAway(id));
    if (via === "deletePlayers") s.socket.emit("deletePlayers", { p: ids.map((id) => ({ id })) });
    else if (via === "dPO") s.socket.emit("dPO", { p: ids });
    else if (via === "d") s.sendUdp({ T: "d", p: ids.join(",") });
    else s.sendUdp({ T: "i", p: [s.own.id, ...present].join(",") });
    s.world.record({ server: "game", type: "removal", via, ids });
  }
}
