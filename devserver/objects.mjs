// World objects and scripted "HUD" snapshots for an admitted client, turned on by the scenario's
// world options:
//
//   "objects": true        ground tiles, trees, bushes, mines, houses, a house tile ("hb"),
//                          creatures, a pet, items and markers around the start; every 2 s one
//                          object changes its type ("tree2" <-> "bag"), the house ground is
//                          renamed ("h_g" <-> "h_gg"), the house tile is sent again, and a crate
//                          leaves by "deleteObjects" and comes back 1 s later
//   "hudSequence": {"everyMs": 1500, "snapshots": [{...}, ...]}
//                          the snapshots in turn, from admission on ("snapshots" may be left out
//                          for a built-in sequence)
//
// The first records go out as one "objectsNearbyL"; later records take turns over socket.io
// "objectsNearby" (the record as an object), UDP "o" (the datagram is the record, "T" last) and
// UDP "ol" lists, the UDP ones once the client's handshake was answered. Compact object records
// use the object key list (records.mjs has the mask rules).
import { recordValues } from "./records.mjs";

export const OBJECT_KEYS =
  "id,x,y,type,name,an,hp,h,r,o,L,tL,rad,tit,value,a,s,v,wi,he,ar,sts".split(",");

const TICK_MS = 100;
const ticks = (ms) => Math.max(1, Math.round((ms ?? 0) / TICK_MS));
const DIGIT = ["0", "2", "3", "5", "4", "6", "7", "1"];

// The mask of the keys `state` carries.
export function objectMask(state) {
  let mask = "";
  for (let t = 0; t < OBJECT_KEYS.length; t += 3) {
    let bits = 0;
    for (let k = 0; k < 3; k++) if (OBJECT_KEYS[t + k] in state) bits |= 1 << k;
    mask += DIGIT[bits];
  }
  return mask.replace(/0+$/, "") || "0";
}

export function objectRecord(state) {
  const mask = objectMask(state);
  return [mask, ...recordValues(mask, state, OBJECT_KEYS)];
}

// The objects around (cx, cy), ids from 5001.
function layout(cx, cy) {
  const out = [];
  const ground = ["grassTile", "sandTile", "tile", "waterTile", "safeTile", "redTile"];
  for (let row = 0; row < 6; row++) {
    for (let col = 0; col < 10; col++) {
      out.push({ x: cx - 8 + 1.6 * col, y: cy - 3.2 + 1.07 * row, type: ground[row] });
    }
  }
  const things = [
    ["tree1", -4, 3], ["tree2", -2, 4], ["tree3", 2, 3.5], ["tree5", 5, 4.5], ["eBush", 4, 1],
    ["rBush", -5, 0], ["rockmine", -5, -2], ["goldmine", 5, -3], ["grave", -7, 4],
    ["anomalyPit", 7, 5], ["cDmg", -3, -1], ["dot", 0, -1], ["bag", 6, -1], ["crate", -6, -4],
    ["h_g", 9, -3], ["Dog", -1, -4, { name: "Rex", hp: 40, h: 40 }],
    ["zombie", 1, -4, { r: 7, hp: 60, h: 60 }], ["Wolf", 3, -4, { r: 3 }],
    ["ShopHouse", 8, 2], ["hb", -3, 6, { sts: "floor_wallB_windowB_wallF_door_window_roofB_rooof_endL_endR_roofLc_roofRc_" }], ["gift1", 2, 0.5],
  ];
  for (const [type, dx, dy, extra] of things) out.push({ x: cx + dx, y: cy + dy, type, ...extra });
  return out.map((o, i) => ({ id: 5001 + i, ...o }));
}

// Built-in snapshots: most HUD elements on, then a quieter state.
const HUD_SEQUENCE = [
  { y: 1, as: 3725, tp: 4, roll: 2, fch: 3, exp: 40, sBike: 1, spell6: 12, spell7: 0, kP: 1,
    plT: 97509, bpR: 1, em: 1, lo: 1, tr: 1, mute: 1, camp: 1, capt: 1, d: 1, rod: 1, pL: 1,
    ed: 1, ns: 42, pump: 125, sale: 3599, p: "2,5,7", pR: "0,2,0", T: "Wolf", tH: 60, tM: 100,
    Ta: 5, Td: 12, ti: 5078, tt: "o", sO: 5078, cd: 3, a: 1, sR: 3, sB: 2, aT: 95, sT: 5,
    dia: "Trader", shop: 1, wish: 1, d1: 1, j: 1, CH: 1, df: 1, tn: { t: 1, c: 1, p: 1 } },
  { y: 1, exp: 80, CH: 1, ps: 1, sO: 5063, T: "zombie", tH: 20, tM: 60, ti: 5077, tt: "o" },
];

export class ObjectFeed {
  // session: the client's session (walkers.mjs); objects, hudSequence: the options above or null.
  constructor(session, { objects = null, hudSequence = null, start } = {}) {
    this.session = session;
    this.objects = objects === true ? layout(start.x, start.y) : [];
    this.hud = hudSequence ? { everyMs: 1500, snapshots: HUD_SEQUENCE, ...hudSequence } : null;
    this.turn = 0;
    this.crateBack = -1;
  }

  byType(type) {
    return this.objects.find((o) => o.type === type);
  }

  // Once per server tick, after the players' records.
  step(tick) {
    const s = this.session;
    if (this.hud && tick % ticks(this.hud.everyMs) === 0 && this.hud.snapshots.length > 0) {
      const k = Math.floor(tick / ticks(this.hud.everyMs)) % this.hud.snapshots.length;
      s.socket.emit("HUD", this.hud.snapshots[k]);
    }
    if (this.objects.length === 0) return;
    if (tick === 0) {
      s.socket.emit("objectsNearbyL", { l: this.objects.map(objectRecord) });
      s.world.record({ server: "game", type: "objects", count: this.objects.length });
      return;
    }
    const changed = [];
    if (tick % 20 === 0) {
      const tree = this.objects.find((o) => o.id === 5062);
      tree.type = tree.type === "tree2" ? "bag" : "tree2";
      changed.push({ id: tree.id, type: tree.type });
      const ground = this.byType("h_g") ?? this.byType("h_gg");
      ground.type = ground.type === "h_g" ? "h_gg" : "h_g";
      changed.push({ id: ground.id, type: ground.type, s: 1 });
      // The house tile again: a client drops it until its template has loaded.
      changed.push({ ...this.byType("hb") });
    }
    const crate = this.byType("crate");
    if (tick % 30 === 15) {
      s.socket.emit("deleteObjects", { o: [{ id: crate.id }] });
      s.world.record({ server: "game", type: "removal", via: "deleteObjects", ids: [crate.id] });
      this.crateBack = tick + 10;
    } else if (tick === this.crateBack) {
      changed.push({ ...crate });
    }
    if (tick % 5 === 0) {
      const zombie = this.byType("zombie");
      zombie.hp = 20 + ((tick / 5) % 40);
      changed.push({ id: zombie.id, hp: zombie.hp });
    }
    if (changed.length > 0) this.send(changed.map(objectRecord));
  }

  send(records) {
    const s = this.session;
    const turn = this.turn++ % (s.udp ? 3 : 1);
    if (turn === 0) {
      for (const r of records) s.socket.emit("objectsNearby", r);
    } else if (turn === 1) {
      for (const r of records) {
        const container = Object.fromEntries(r.map((v, i) => [i === 0 ? "m" : `v${i}`, v]));
        s.sendUdp({ ...container, T: "o" });
      }
    } else {
      s.sendUdp({ T: "ol", l: records });
    }
  }
}
