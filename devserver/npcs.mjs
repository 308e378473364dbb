// The non-player characters for an admitted client, turned on by the scenario's world option
// "npcs": true: the shop, the research institute and the four characters near the start, sent
// once as one "objectsNearbyL" (ids from 5901). What the client sends back ("interact" from its
// talk button) is in the server's record like every event; the server answers nothing.
import { objectRecord } from "./objects.mjs";

// Houses on either side above the start, the characters in a row below it.
const NPCS = [
  ["ShopHouse", -5, 3.5], ["BigHouse", 5, 3.5], ["Informant", -4.5, -1.5],
  ["Adviser", -1.5, -1.5], ["Traveler", 1.5, -1.5], ["Warekeeper", 4.5, -1.5],
];

export class NpcFeed {
  constructor(session, { npcs = null, start } = {}) {
    this.session = session;
    this.npcs = npcs
      ? NPCS.map(([type, dx, dy], i) => ({ id: 5901 + i, x: start.x + dx, y: start.y + dy, type }))
      : [];
  }

  // Once per server tick.
  step(tick) {
    if (tick !== 0 || this.npcs.length === 0) return;
    const s = this.session;
    s.socket.emit("objectsNearbyL", { l: this.npcs.map(objectRecord) });
    s.world.record({ server: "game", type: "npcs", count: this.npcs.length });
  }
}
