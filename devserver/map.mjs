// The world map, fishing and the house tiles: a test stand-in for the game server, not its rules.
// It answers the map's and the fishing's requests by changing its state and sending it again:
//
//   task "getMap"                  -> "map": the location, the player where it last stood
//                                     (socket.io "pos", y on the server's scale) and every group
//   task "tp"                      the player back at the base; the next "map" shows it there
//   task "useRod"                  -> "HUD" with a fish on the line ("fish", "fD"), then after
//                                     biteMs the bite ("fbite")
//   "fishOk" {"id"}                the fish counts as caught; the line is empty again
//   task "stopFishing"             the line is empty again
//   task "fishStat"                -> "fishList": seven kinds, those caught marked with "c"
//
// The scenario's "game": {"map": {...}} sends, once the player is added, the "HUD" snapshot of the
// rod and the travel button ("rod": true, "travel": true) and the player standing inside a house
// ("inside": true); "biteMs" changes the bite's delay; "map": false turns it all off.

const BASE = { x: 120, y: 180 };
const FISH_KINDS = 7;

function mapOf(at) {
  return {
    p: { fx: 1400, fy: 900, mx: 700, my: 450, x: at.x, y: at.y },
    t: { EN: "Old Town", RU: "Старый город" },
    dz: [[430, 260, 160, 110, 9, 12, 20], [80, 330, 120, 90, 5, 1, 5]],
    ba: [[520, 120, "Supply drop", "medkit", 754]],
    c: [[210, 150], [260, 95]],
    pa: [[170, 230, "Ann"]],
    e: [[380, 300], [610, 80]],
    bo: [[300, 140]],
    boss: [[560, 380]],
    s: [[150, 120, 64]],
    fp: [[240, 205, 35]],
    f: [[480, 190]],
    b: [{ x: 330, y: 250, name: { EN: "Trader", RU: "Торговец" }, wish: 1 },
      { x: 90, y: 60, name: { EN: "Workshop", RU: "Мастерская" } }],
    bed: { x: 135, y: 170 },
  };
}

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.options = options;
    this.at = { ...BASE, x: BASE.x + 40 };
    this.fish = 0;       // the fish on the line, 0 for none
    this.nextFish = 1;
    this.caught = new Set();
    this.bite = null;
  }

  hud(extra = {}) {
    const o = this.options;
    const d = { ...extra };
    if (o.rod) d.rod = 1;
    if (o.travel) d.tr = 1;
    if (o.inside) d.house = 1;
    this.socket.emit("HUD", d);
  }

  emptyLine() {
    clearTimeout(this.bite);
    this.fish = 0;
    this.hud();
  }

  received(event, data) {
    if (event === "newPlayer") setTimeout(() => this.hud(), 500);
    if (event === "pos" && Number.isFinite(data?.x) && Number.isFinite(data?.y))
      this.at = { x: data.x, y: data.y };
    if (event === "fishOk") {
      if (Number(data?.id) === this.fish) this.caught.add(((this.fish - 1) % FISH_KINDS));
      this.emptyLine();
    }
    if (event !== "t") return;
    switch (data?.t) {
      case "getMap":
        this.socket.emit("map", mapOf(this.at));
        break;
      case "tp":
        this.at = { ...BASE };
        break;
      case "useRod":
        this.fish = this.nextFish++;
        this.hud({ fish: this.fish, fD: this.fish % 4 });
        clearTimeout(this.bite);
        this.bite = setTimeout(() => this.hud({ fish: this.fish, fD: this.fish % 4, fbite: 1 }),
          this.options.biteMs);
        break;
      case "stopFishing":
        this.emptyLine();
        break;
      case "fishStat":
        this.socket.emit("fishList", {
          l: Array.from({ length: FISH_KINDS }, (_, k) => (this.caught.has(k) ? { c: 1 } : {})),
        });
        break;
    }
  }
}

export class Activities {
  constructor(config = {}) {
    this.options = { rod: false, travel: false, inside: false, biteMs: 1500, caught: [], ...config };
  }

  connect(socket) {
    const s = new Session(socket, this.options);
    for (const k of this.options.caught) s.caught.add(k);
    return { received: (event, data) => s.received(event, data) };
  }
}
