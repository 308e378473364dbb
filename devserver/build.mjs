// Build mode and the builds list: a test stand-in for the game server, not its rules. It keeps
// one player's buildings (three at most) and the mode, and answers by changing them and sending
// the "HUD" snapshot ("ed" the edit entry, "ps" the chooser, "edit" the placing mode) or the
// "buildsList" again:
//
//   task "eBuild"                  -> "buildsList" of the buildings
//   "buildSwitch" {"id": 1..7}     the chooser's pick
//   task "psAccept" / "psCancel"   the pick placed (mode 1) / the chooser closed
//   "build" {"x", "y"}             a building of the pick at that cell; the mode ends
//   "moveBuildMode" {"obj"}        that building is picked up: mode 3
//   "moveBuild" / "editBuild"      the building put at that cell / edited; the mode ends
//   "destroyBuild" {"obj"}         that building gone -> "buildsList"
//   task "cancelBuild"             the mode ends
//
// The scenario's "game": {"build": {...}}: "entry" shows the edit entry, "chooser" opens the
// chooser at admission, "mode" starts in a placing mode, "buildings" the start list (item types).

const MAX_BUILDINGS = 3;
const KINDS = ["wwall", "mwall", "gwall", "fp", "bed", "door", "box"];
const CELL = 2.56;

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.entry = options.entry;
    this.chooser = options.chooser;
    this.mode = options.mode;
    this.pick = 1;
    this.moving = null;
    this.buildings = options.buildings.map((type) => ({ type, i: 0, j: 0 }));
  }

  hud() {
    const d = {};
    if (this.entry) d.ed = 1;
    if (this.chooser) d.ps = 1;
    if (this.mode) d.edit = this.mode;
    this.socket.emit("HUD", d);
  }

  list() {
    this.socket.emit("buildsList", { b: this.buildings.map((b) => ({ type: b.type })) });
  }

  // The cell of a request's point (y on the server's scale), or null.
  static cellOf(data) {
    const x = Number(data?.x), y = Number(data?.y) / 1.5;
    if (!Number.isFinite(x) || !Number.isFinite(y)) return null;
    return { i: Math.round(x / CELL), j: Math.round(y / CELL) };
  }

  endMode() {
    this.mode = 0;
    this.moving = null;
    this.hud();
  }

  received(event, data) {
    if (event === "newPlayer") setTimeout(() => this.hud(), 500);
    const cell = Session.cellOf(data);
    const named = this.buildings.find((b) => b.type === data?.obj);
    switch (event) {
      case "buildSwitch":
        if (Number(data?.id) >= 1 && Number(data?.id) <= KINDS.length) this.pick = Number(data.id);
        return;
      case "build":
        if (this.mode === 1 && cell && this.buildings.length < MAX_BUILDINGS)
          this.buildings.push({ type: KINDS[this.pick - 1], ...cell });
        this.chooser = false;
        return this.endMode();
      case "moveBuildMode":
        if (!named) return;
        this.moving = named;
        this.mode = 3;
        return this.hud();
      case "moveBuild":
        if (this.moving && cell) Object.assign(this.moving, cell);
        return this.endMode();
      case "editBuild":
        return this.endMode();
      case "destroyBuild":
        if (named) this.buildings.splice(this.buildings.indexOf(named), 1);
        return this.list();
    }
    if (event !== "t") return;
    switch (data?.t) {
      case "eBuild":
        return this.list();
      case "psAccept":
        this.chooser = false;
        this.mode = 1;
        return this.hud();
      case "psCancel":
        this.chooser = false;
        return this.hud();
      case "cancelBuild":
        return this.endMode();
    }
  }
}

export class Build {
  constructor(config = {}) {
    this.options = { entry: true, chooser: false, mode: 0, buildings: ["wwall"], ...config };
  }

  connect(socket) {
    const s = new Session(socket, this.options);
    return { received: (event, data) => s.received(event, data) };
  }
}
