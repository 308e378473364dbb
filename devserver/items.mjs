// The game server's item world: one player's items, kept per connection, that the client's
// requests change. A test stand-in, not the game's rules: every change is answered with the whole
// state ("inventory"), as the real server does.
//
//   "t" {"t": "getInventory"}      -> "inventory" with "open" 1
//   "stack" {"s1", "s2"}           moves the dragged cell s2 onto s1 (merges the same type, else
//                                  swaps), then resends
//   "use" {"s"}                    uses one of the item (a wearable one goes to its equipment cell)
//   "split" {"s", "a"}             moves a of the amount to the first empty backpack cell
//   "drop" {"s"}                   empties the cell
//   "t" {"t": "buyExtend"}         classic: five more backpack cells, and the window shows again
//   "slotDescription" {"s"}        -> "ItemDescription" of the cell's item
//   "ItemDesc" {"name"}            -> "ItemDescription2" of that type
//   the character sheet and the open container: containers.mjs (their cells take part in
//   "stack" like the others)
//
// The scenario's "game": {"items": {...}} sets the start; false turns the world off:
//   mode "normal" | "classic" (default: classic once "playerAdded" says so), cells (backpack
//   cells, 20 normal / 15 classic), bag (entries of the worn bag, 6), at / l1 / l2 / tn / tr (the
//   trade state), offer / partner (true fills the own / the partner's offer), extend (classic: the extension's
//   price, 0 for none), gem (the price is in gems), bed (classic: the bed tab), closeInvAfter (ms
//   after the first open: "closeInv"), wide (descriptions by type use the wide layout), answer
//   ({"use": false, ...}: those requests are only recorded).

import { Containers } from "./containers.mjs";

const EMPTY = { t: "empty", tier: 0, s: 0, a: 0, w: 0, p: 0, f: 0, b: 0 };

const item = (t, extra = {}) => ({ t, tier: 0, s: 0, a: 1, w: 0, p: 0, f: 0, b: 0, ...extra });

const WEARABLE = { head1: "head", head2: "head", chest1: "chest", boots1: "boots", boots2: "boots",
  bag1: "bag", glock: "hands", ak47: "hands", m4a1: "hands", axe: "hands" };

const TITLES = {
  medkit: ["Medkit", "Аптечка"], ak47: ["AK-47", "АК-47"], glock: ["Glock", "Глок"],
  bullets: ["Bullets", "Патроны"], axe: ["Axe", "Топор"], metal: ["Metal", "Металл"],
};

const defaults = {
  mode: null, cells: null, bag: 6, at: 0, l1: 0, l2: 0, tn: "Walker 1", tr: 12, offer: false,
  partner: false,
  extend: 250, gem: false, bed: false, closeInvAfter: null, wide: false, answer: {},
};

function startItems(classic, config) {
  const cells = config.cells ?? (classic ? 15 : 20);
  const inventory = Array.from({ length: cells }, () => ({ ...EMPTY }));
  const put = (k, v) => { if (k < cells) inventory[k] = v; };
  put(0, item("medkit", { a: 7, s: 1, w: 1 }));
  put(1, item("ak47", { tier: 3, w: 1, p: 76, u: [[3, 1], [7, 2], [12, 3]] }));
  put(2, item("bullets", { a: 120, s: 1 }));
  put(3, item("axe", { w: 1, p: 25, b: 1 }));
  put(4, item("metal", { a: 12, s: 1 }));
  put(6, item("bpBoots5"));
  put(7, item("em22"));
  const slots = {
    hands: item("glock", { tier: 2, w: 1, p: 88 }),
    head: item("head1", { w: 1, p: 64 }),
    chest: { ...EMPTY },
    boots: item("boots2", { tier: 4, w: 1, p: 100 }),
  };
  if (classic) {
    slots.pocket = [item("medkit", { a: 2, w: 1 }), { ...EMPTY }, item("nade", { a: 3 }), { ...EMPTY }];
  } else {
    slots.bag = item("bag1", { w: 1 });
    slots.pocket = item("medkit", { a: 2, w: 1 });
  }
  const bag = classic ? null : Array.from({ length: config.bag }, (_, k) =>
    (k < 2 ? item(["nail", "gold"][k], { a: k + 3, s: 1 }) : { ...EMPTY }));
  const trade = Array.from({ length: 5 }, () => ({ ...EMPTY }));
  const partner = Array.from({ length: 5 }, () => ({ ...EMPTY }));
  if (config.offer) {
    trade[0] = item("coin", { a: 50, s: 1 });
    trade[2] = item("medkit", { a: 2, s: 1, w: 1 });
  }
  if (config.partner) {
    partner[0] = item("awp", { tier: 5, w: 1, p: 91 });
    partner[1] = item("gems", { a: 30 });
  }
  return { classic, inventory, slots, bag, trade, partner, cells };
}

class Session {
  constructor(socket, config) {
    this.socket = socket;
    this.config = config;
    this.state = null;
    this.classic = config.mode === "classic";
    this.opened = false;
    this.containers = new Containers(config);
  }

  ensure() {
    if (!this.state) this.state = startItems(this.classic, this.config);
    return this.state;
  }

  payload(open) {
    const s = this.ensure();
    const c = this.config;
    const d = { open: open ? 1 : 0, g: 140, at: c.at, l1: c.l1, l2: c.l2, tn: c.tn, tr: c.tr,
      inventory: s.inventory, charSlots: s.slots, ...this.containers.keys(s.classic) };
    s.trade.forEach((v, k) => { d[`trade${k + 1}`] = v; });
    s.partner.forEach((v, k) => { d[`atrade${k + 1}`] = v; });
    if (s.classic) {
      if (c.extend) d.extend = c.gem ? { price: c.extend, gem: 1 } : { price: c.extend };
      if (c.bed) d.bed = 1;
    } else {
      d.bag = s.bag;
    }
    return d;
  }

  send(open) {
    this.socket.emit("inventory", this.payload(open));
  }

  // The cell of a slot number: [list, index], or null.
  cell(slot) {
    const s = this.ensure();
    const n = Number(slot);
    if (!Number.isInteger(n)) return null;
    if (n >= 1 && n <= s.inventory.length) return [s.inventory, n - 1];
    if (n >= 200 && s.bag && n - 200 < s.bag.length) return [s.bag, n - 200];
    if (n >= 106 && n <= 110) return [s.trade, n - 106];
    const named = { 100: "hands", 103: "head", 104: "chest", 105: "boots" };
    if (!s.classic) Object.assign(named, { 101: "bag", 102: "pocket" });
    if (named[n]) return [s.slots, named[n]];
    if (s.classic && n >= 91 && n <= 94) return [s.slots.pocket, n - 91];
    return this.containers.cell(n);
  }

  get(slot) {
    const c = this.cell(slot);
    return c ? c[0][c[1]] : null;
  }

  set(slot, value) {
    const c = this.cell(slot);
    if (c) c[0][c[1]] = value;
  }

  answers(task) {
    return this.config.answer[task] !== false;
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    if (event === "t") return this.task(body.t);
    if (!this.answers(event)) return;
    switch (event) {
      case "stack": return this.stack(body.s1, body.s2);
      case "use": return this.use(body.s);
      case "split": return this.split(body.s, body.a);
      case "drop": return this.drop(body.s);
      case "slotDescription": return this.describeSlot(body.s);
      case "ItemDesc": return this.describeType(body.name);
      case "selectChar": return this.containers.selectChar(body) && this.send(false);
      default:
    }
  }

  emitted(event, data) {
    if (event === "playerAdded" && data && "classic" in data && this.config.mode === null) {
      this.classic = true;
      this.state = null;
    }
  }

  task(name) {
    if (!this.answers(name)) return;
    if (name === "getInventory") {
      this.send(true);
      if (!this.opened && this.config.closeInvAfter !== null) {
        setTimeout(() => this.socket.emit("closeInv"), this.config.closeInvAfter);
      }
      this.opened = true;
    } else if (name === "buyExtend" && this.ensure().classic) {
      for (let k = 0; k < 5; k++) this.state.inventory.push({ ...EMPTY });
      this.send(true);
    } else if (this.containers.task(name)) {
      this.send(name === "buyExtendBed");
    }
  }

  stack(to, from) {
    const a = this.get(from);
    const b = this.get(to);
    if (!a || !b || to === from || a.t === "empty") return;
    if (b.t === a.t && a.s === 1) {
      this.set(to, { ...b, a: b.a + a.a });
      this.set(from, { ...EMPTY });
    } else {
      this.set(to, a);
      this.set(from, b);
    }
    this.send(false);
  }

  use(slot) {
    const a = this.get(slot);
    if (!a || a.t === "empty") return;
    const place = WEARABLE[a.t];
    const equip = { hands: 100, head: 103, chest: 104, boots: 105, bag: 101 }[place];
    if (equip !== undefined && equip !== Number(slot)) {
      this.set(slot, this.get(equip) ?? { ...EMPTY });
      this.set(equip, a);
    } else {
      this.set(slot, a.a > 1 ? { ...a, a: a.a - 1 } : { ...EMPTY });
    }
    this.send(false);
  }

  split(slot, amount) {
    const a = this.get(slot);
    const n = Number(amount);
    const s = this.ensure();
    const free = s.inventory.findIndex((v) => v.t === "empty");
    if (!a || !Number.isInteger(n) || n < 1 || n >= a.a || free < 0) return;
    this.set(slot, { ...a, a: a.a - n });
    s.inventory[free] = { ...a, a: n };
    this.send(false);
  }

  drop(slot) {
    if (!this.get(slot)) return;
    this.set(slot, { ...EMPTY });
    this.send(false);
  }

  describeSlot(slot) {
    const a = this.get(slot);
    if (!a || a.t === "empty") return;
    const [en, ru] = TITLES[a.t] ?? [a.t, a.t];
    this.socket.emit("ItemDescription", {
      title: { EN: en, RU: ru },
      content: { EN: `Slot ${slot}: ${a.a} of ${en}.<br>Durability ${a.p}%.`,
        RU: `Ячейка ${slot}: ${a.a} шт.<br>Прочность ${a.p}%.` },
      params: `tier ${a.tier}<br>upgrades ${(a.u ?? []).length}`,
      ...(a.b ? {} : { review: 1 }),
    });
  }

  describeType(name) {
    if (typeof name !== "string") return;
    const [en] = TITLES[name] ?? [name];
    this.socket.emit("ItemDescription2", {
      title: en,
      content: `About ${en}.<br>Found in the wild.`,
      ...(this.config.wide ? { wide: 1 } : {}),
    });
  }
}

export class ItemWorld {
  constructor(config = {}) {
    this.config = { ...defaults, ...config, answer: { ...(config.answer ?? {}) } };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.config);
    return {
      received: (event, data) => session.received(event, data),
      emitted: (event, data) => session.emitted(event, data),
      session,
    };
  }
}
