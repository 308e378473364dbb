// Living world objects near the start, turned on by the scenario's world option
// "objects": "live" (the static world of objects.mjs is "objects": true):
//
//   a "zombie" and a "Wolf" walking their rounds, losing hp with a damage number every second;
//   the pets "Dog" (named, and the client's own by the "HUD" key "dog") and "Dog2" walking;
//   a "turret" turning one way a second and attacking every other two seconds, with damage
//   numbers; walls (one within reach of the own avatar, so it fades); a damage area "cDmg"
//   growing over 3 s and made again every 6 s; a "grid" area ("g2" with its outline and area 2);
//   a "flag" with its hp.
//
// Records go out as one "objectsNearbyL" at admission, then as "objectsNearby", one per record;
// ids from 7001.
import { objectRecord } from "../objects.mjs";

const TICK_MS = 100;
const TICKS_A_SECOND = 1000 / TICK_MS;

// Where each walker is at tick `t`: a round of radius r about (x, y), `period` ticks long.
const round = (x, y, r, period, t, phase = 0) => {
  const a = (2 * Math.PI * t) / period + phase;
  return { x: +(x + r * Math.cos(a)).toFixed(2), y: +(y + r * Math.sin(a)).toFixed(2) };
};

export class LiveObjects {
  // session: the client's session (walkers.mjs); objects: the world option above.
  constructor(session, { objects = null, start } = {}) {
    this.session = session;
    this.on = objects === "live";
    const { x: cx, y: cy } = start;
    this.centre = { cx, cy };
    this.walkers = [
      { id: 7001, type: "zombie", r: 7, hp: 1, h: 60, path: [cx - 4, cy + 1.5, 1.5, 80] },
      { id: 7002, type: "Wolf", r: 3, hp: 1, h: 45, path: [cx + 4.5, cy + 2.5, 1, 60] },
      { id: 7003, type: "Dog", name: "Rex", hp: 0.9, h: 40, path: [cx - 2, cy - 2.5, 1, 50] },
      { id: 7004, type: "Dog2", name: "Mia", hp: 0.7, h: 30, path: [cx + 0.5, cy - 3.5, 0.8, 70] },
    ];
    this.still = [
      { id: 7010, type: "turret", x: cx + 3, y: cy - 1.5, an: 0, a: 0, hp: 0.8, h: 80 },
      { id: 7011, type: "wallH", x: cx + 1.2, y: cy + 0.6, hp: 0.5 },
      { id: 7012, type: "wallL", x: cx - 0.6, y: cy + 3, hp: 1 },
      { id: 7013, type: "wallV", x: cx + 2.2, y: cy + 3, hp: 0.3 },
      { id: 7014, type: "g2", x: cx + 9, y: cy + 0.5, wi: 3, he: 3, ar: 2 },
      { id: 7015, type: "flag", x: cx + 7, y: cy + 2.5, hp: 0.4, h: 40 },
    ];
    this.area = { id: 7100, type: "cDmg", x: cx - 6, y: cy - 2, tL: 3000 };
  }

  walkerAt(w, tick) {
    const [x, y, r, period] = w.path;
    return round(x, y, r, period, tick);
  }

  step(tick) {
    if (!this.on) return;
    const s = this.session;
    if (tick === 0) {
      s.socket.emit("HUD", { dog: 7003 });
      const all = [
        ...this.walkers.map(({ path, ...w }) => ({ ...w, ...this.walkerAt({ path }, 0) })),
        ...this.still, this.area,
      ];
      s.socket.emit("objectsNearbyL", { l: all.map(objectRecord) });
      s.world.record({ server: "game", type: "liveObjects", count: all.length });
      return;
    }
    const changed = this.walkers.map((w) => ({ id: w.id, ...this.walkerAt(w, tick) }));
    if (tick % TICKS_A_SECOND === 0) {
      for (const w of this.walkers.slice(0, 2)) {
        w.hp = w.hp <= 0.1 ? 1 : +(w.hp - 0.1).toFixed(2);
        w.h = Math.round(w.hp * 60);
        changed.push({ id: w.id, hp: w.hp, h: w.h, L: `-${6 + (tick / TICKS_A_SECOND) % 5}` });
      }
      const turret = this.still[0];
      turret.an = (turret.an + 1) % 4;
      turret.a = Math.floor(tick / (2 * TICKS_A_SECOND)) % 2;
      changed.push({ id: turret.id, an: turret.an, a: turret.a, L: "-12" });
    }
    if (tick % (6 * TICKS_A_SECOND) === 0) {
      s.socket.emit("deleteObjects", { o: [{ id: this.area.id }] });
      this.area = { ...this.area, id: this.area.id + 1 };
      changed.push(this.area);
    }
    for (const r of changed) s.socket.emit("objectsNearby", objectRecord(r));
  }
}
