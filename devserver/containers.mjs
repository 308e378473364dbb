// The character sheet's keys and the container the player has open, for the item world
// (items.mjs). A test stand-in, not the game's rules: every change is answered with the whole
// state, as the real server does.
//
//   "selectChar" {"id", "i": 1}     an owned character becomes "sk"
//   task "fixStorage"               the storage's durability +25 (at most 100)
//   task "clanStorage"              the storage's clan access on / off ("stC" 7 / -1)
//   tasks "fpPersonal", "fpClan", "fpAll"   the campfire's access level 0 / 1 / 2, with a line of
//                                   history
//   task "upItem"                   the workbench's item one tier up for one of its resource
//   task "buyExtendBed"             four more cells in the open storage or sleeping bag
//
// The scenario's "game": {"items": {"container": "storage" | "bed" | "fire" | "bench"}} opens
// one; "sheet": {...} overrides the sheet's keys.

const EMPTY = { t: "empty", tier: 0, s: 0, a: 0, w: 0, p: 0, f: 0, b: 0 };
const item = (t, extra = {}) => ({ t, tier: 0, s: 0, a: 1, w: 0, p: 0, f: 0, b: 0, ...extra });
const empties = (n) => Array.from({ length: n }, () => ({ ...EMPTY }));

export const SHEET = {
  balance: 1250, name: "Me", hp: 80, maxhp: 100, rank: 34, damage: 12, armor: 30, speed: 5,
  ex: 340, me: 1000, pvp: 3, pve: 41, sk: 0, sks: [{ i: 0 }, { i: 2 }, { i: 5 }, { i: 6 }],
};

function startContainer(kind) {
  switch (kind) {
    case "storage": {
      const cells = empties(12);
      cells[0] = item("metal", { a: 40, s: 1 });
      cells[1] = item("nail", { a: 25, s: 1 });
      cells[3] = item("medkit", { a: 2, s: 1, w: 1 });
      return { kind, cells, stC: -1, stP: 60, stO: "Me", price: 150, gem: false };
    }
    case "bed": {
      const cells = empties(8);
      cells[0] = item("bullets", { a: 60, s: 1 });
      cells[2] = item("log", { a: 5, s: 1 });
      return { kind, cells, price: 20, gem: true };
    }
    case "fire": {
      const cells = empties(9);
      cells[0] = item("f1", { a: 2, s: 1 });
      cells[4] = item("f1c", { a: 1, s: 1 });
      cells[8] = item("log", { a: 6, s: 1 });
      return { kind, cells, stA: 1, a: 0, o: "Me", stP: 90,
        stH: [{ n: "Me", t: 0, o: "campfire" }, { n: "Walker 1", t: 1, o: "fish" },
          { n: "Walker 2", t: 2, o: "log" }] };
    }
    case "bench":
      return { kind, cells: [item("axe", { tier: 1, w: 1, p: 90 }), item("metal", { a: 3, s: 1 })],
        lvl: 3, done: 4, max: 10, rare: 12, leg: 1 };
    default:
      return null;
  }
}

const FIRST_SLOT = { storage: 400, bed: 801, fire: 700, bench: 600 };

export class Containers {
  constructor(config) {
    this.sheet = { ...SHEET, ...(config.sheet ?? {}) };
    this.open = startContainer(config.container ?? null);
  }

  // The keys they add to "inventory" (the bed only in the classic mode).
  keys(classic) {
    const d = { ...this.sheet, sks: this.sheet.sks.map((e) => ({ ...e })) };
    const c = this.open;
    if (!c) return d;
    switch (c.kind) {
      case "storage":
        Object.assign(d, { storage: c.cells, stC: c.stC, stP: c.stP, stO: c.stO,
          extendStorage: c.gem ? { price: c.price, gem: 1 } : { price: c.price } });
        break;
      case "bed":
        if (classic) {
          Object.assign(d, { bed: 1, bedSlots: c.cells,
            extendBed: c.gem ? { price: c.price, gem: 1 } : { price: c.price } });
        }
        break;
      case "fire":
        Object.assign(d, { fire: c.cells, stP: c.stP, stD: { a: c.a, o: c.o }, stH: c.stH,
          ...(c.stA ? { stA: 1 } : {}) });
        break;
      case "bench":
        Object.assign(d, { bench: c.cells, benchLvl: c.lvl, benchDone: c.done, benchMax: c.max,
          benchRare: c.rare, benchLeg: c.leg });
        break;
      default:
    }
    return d;
  }

  // The cell of a container slot number: [list, index], or null.
  cell(n) {
    const c = this.open;
    if (!c) return null;
    const k = n - FIRST_SLOT[c.kind];
    return k >= 0 && k < c.cells.length ? [c.cells, k] : null;
  }

  selectChar(body) {
    const id = Number(body.id);
    if (body.i !== 1 || !this.sheet.sks.some((e) => e.i === id)) return false;
    this.sheet.sk = id;
    return true;
  }

  // A task's change; true when the state changed and is sent again.
  task(name) {
    const c = this.open;
    if (!c) return false;
    const level = { fpPersonal: 0, fpClan: 1, fpAll: 2 }[name];
    if (c.kind === "fire" && level !== undefined) {
      c.a = level;
      c.stH.push({ n: this.sheet.name, t: 3, o: ["personal", "clan", "for all"][level] });
      return true;
    }
    if (c.kind === "storage" && name === "fixStorage") c.stP = Math.min(100, c.stP + 25);
    else if (c.kind === "storage" && name === "clanStorage") c.stC = c.stC === -1 ? 7 : -1;
    else if ((c.kind === "storage" || c.kind === "bed") && name === "buyExtendBed") {
      c.cells.push(...empties(4));
    } else if (c.kind === "bench" && name === "upItem") {
      const [target, resource] = c.cells;
      if (target.t === "empty" || resource.t === "empty") return false;
      c.cells[0] = { ...target, tier: target.tier + 1 };
      c.cells[1] = resource.a > 1 ? { ...resource, a: resource.a - 1 } : { ...EMPTY };
      c.done = Math.min(c.max, c.done + 1);
    } else return false;
    return true;
  }
}
