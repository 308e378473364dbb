// Shots for an admitted client, turned on by the scenario's world option "shots":
//
//   "shots": {"target": {"dx": 3, "dy": 0.7}, "quest": {"dx": -4, "dy": 3}, "everyMs": 1000}
//
// A "zombie" (id 6001) stands `target` world units from the start (to the right of the own
// avatar's aim line by default); a "qD" puts the quest target `quest` away; every `everyMs` one
// walker fires a shot 4 units to its right, as "bc" {"p","x","y","x1","y1"} (y in server units)
// over socket.io and, once the UDP handshake was answered, in turn as a UDP "bc" datagram. A shot
// report "cSh" that names the zombie lowers its "hp" and "h" by 10 and sends its record with the
// damage text "L" back; each report is recorded as {"type":"hit","t","id","sid"}.
import { objectRecord } from "./objects.mjs";

const TARGET_ID = 6001;
const TICK_MS = 100;
const DAMAGE = 10;

export class ShotFeed {
  constructor(session, { shots = null, start } = {}) {
    this.session = session;
    this.options = shots ? { target: { dx: 3, dy: 0.7 }, quest: { dx: -4, dy: 3 },
      everyMs: 1000, ...shots } : null;
    this.start = start;
    this.target = null;
    this.shotTurn = 0;
  }

  step(tick) {
    const o = this.options;
    if (!o) return;
    const s = this.session;
    if (tick === 0) {
      const { start } = this;
      this.target = { id: TARGET_ID, type: "zombie", x: start.x + o.target.dx,
        y: start.y + o.target.dy, r: 9, hp: 100, h: 100 };
      s.socket.emit("objectsNearby", objectRecord(this.target));
      s.socket.emit("qD", { qt: { x: start.x + o.quest.dx, y: (start.y + o.quest.dy) * 1.5 },
        l: [] });
      return;
    }
    const every = Math.max(1, Math.round(o.everyMs / TICK_MS));
    const walkers = s.world.walkers.filter((w) => !s.leaving.isAway(w.id));
    if (tick % every !== 0 || walkers.length === 0) return;
    const w = walkers[(tick / every) % walkers.length];
    const shot = { p: w.id, x: w.state.x, y: w.state.y * 1.5, x1: w.state.x + 4,
      y1: w.state.y * 1.5 };
    const udp = s.udp && this.shotTurn++ % 2 === 1;
    if (udp) s.sendUdp({ T: "bc", ...shot });
    else s.socket.emit("bc", shot);
    s.world.record({ server: "game", type: "shot", via: udp ? "udp" : "socket.io", p: w.id });
  }

  received(event, data) {
    if (!this.options || event !== "cSh" || !data || typeof data !== "object") return;
    const s = this.session;
    s.world.record({ server: "game", type: "hit", t: data.t, id: data.id, sid: data.sid });
    if (data.t !== "o" || data.id !== TARGET_ID || !this.target) return;
    const t = this.target;
    t.h = t.h - DAMAGE > 0 ? t.h - DAMAGE : 100;
    t.hp = t.h;
    s.socket.emit("objectsNearby", objectRecord({ id: t.id, hp: t.hp, h: t.h, L: `-${DAMAGE}` }));
  }
}
