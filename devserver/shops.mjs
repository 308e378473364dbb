// The game server's trade, trader, offer, converter and event shops: a test stand-in, not the
// game's rules. Every request changes the state of the connection and is answered with the event
// that draws it again, as the real server does.
//
//   "sendTradeInvite" {"id"}           -> the partner invites back: "tradeInvitation"
//   tasks "acceptTradeInvite", "tradeReady", "tradeNotReady", "tradeComplete", "tradeCancel"
//                                      -> "inventory" with "at", "l1", "l2" (the partner is ready
//                                         once the player is; a completed trade swaps the offers
//                                         and ends, "at" 2)
//   task "shop"                        -> "shop" {"cr", "items"}
//   "buyNpc" {"s": row}                one of the row's goods into the backpack, for its price
//   "gcp" {"s"}                        -> "gcp" {"p"}: the trader's price of the cell's item
//   "sell" {"s"}                       the cell's items for that price, then "shop" {"cr"}
//   tasks "offerView" / "offerBuy"     -> "offerV"; buying puts the bundle into the backpack
//   task "converter" (none of the client's: the scenario's "converter" opens it), "znToGold" /
//   "goldToZn" {"s"}                   -> "znConv" with the balances moved, 10 gold a ticket
//   tasks "mileage", "pumpkinShop", "arenaShop", "pumpShop" -> "mileage", "pES", "arenaShop",
//                                      "pumpShop"; a "taskV" buy lowers the offer's stock and
//                                      the balance and draws the shop again
//
// The scenario's "game": {"shops": {...}} turns it on: invite (ms after admission: "tradeInvitation"
// from "Walker 1"), converter (ms after admission: "znConv"), store (ms after admission: the
// laboratory store's "pumpShop"), credits, gold, zn, and the offers of
// each shop replaced by "mileage", "pumpkin", "arena", "lab" lists.

const EMPTY = { t: "empty", tier: 0, s: 0, a: 0, w: 0, p: 0, f: 0, b: 0 };
const item = (t, extra = {}) => ({ t, tier: 0, s: 0, a: 1, w: 0, p: 0, f: 0, b: 0, ...extra });

const GOODS = [
  { item: { t: "bullets", a: 30 }, price: 15 },
  { item: { t: "medkit", a: 1 }, price: 40 },
  { item: { t: "nail", a: 10 }, price: 2.5 },
  { item: { t: "metal", a: 5 }, price: 25 },
];
// What the trader pays for one of a type.
const BUYS = { metal: 4, bullets: 1, nail: 2, gold: 30 };

const OFFER = { items: [item("ak47", { tier: 4, w: 1, p: 100, u: [[3, 1]] }), item("gems", { a: 50 })],
  price: 199 };

const reward = (t, extra = {}) => item(t, extra);
const SHOPS = {
  mileage: { task: "mileage", event: "mileage", buy: "mileageBuy", balance: { m: 1240 },
    offers: [
      { id: 11, t: "Rifle", p: 500, r: 2, reward: reward("m4a1", { tier: 3, w: 1, p: 100 }) },
      { id: 12, t: "Technos", p: 2500, r: 1, reward: { id: 4 } },
      { id: 13, t: "Medkits", p: 120, r: 0, reward: reward("medkit", { a: 5 }) },
      { id: 14, t: "Boots", p: 300, r: 3, r2: 1, reward: reward("boots2", { tier: 2, w: 1 }) },
      { id: 15, t: "Gems", p: 900, r: 5, reward: reward("gems", { a: 100 }) },
      { id: 16, t: "Kibela", p: 3000, r: 1, reward: { id: 5 } },
    ] },
  pumpkin: { task: "pumpkinShop", event: "pES", buy: "pumpkinShopBuy", balance: { m: 66 },
    offers: [
      { id: 21, t: "Gold", p: 30, r: 1, reward: reward("gold", { a: 5 }) },
      { id: 22, t: "Candles", p: 5, r: 9, reward: reward("nail", { a: 20 }) },
      { id: 23, t: "Greencoat", p: 90, r: 1, reward: { id: 6 } },
    ] },
  arena: { task: "arenaShop", event: "arenaShop", buy: "arenaShopBuy",
    balance: { c1: 35, c2: 12, c3: 3 },
    offers: [
      { id: 31, t: "Shotgun", p: 20, r: 1, c: "coin1", reward: reward("shotgun", { w: 1, p: 100 }) },
      { id: 32, t: "Bullets", p: 2, r: 0, c: "coin2", reward: reward("bullets", { a: 60 }) },
      { id: 33, t: "Soldier", p: 3, r: 1, c: "coin3", reward: { id: 3 } },
      { id: 34, t: "Grenades", p: 4, r: 6, c: "coin2", reward: reward("nade", { a: 3 }) },
      { id: 35, t: "AWP", p: 40, r: 1, c: "coin1", reward: reward("awp", { tier: 5, w: 1 }) },
      { id: 36, t: "Yellowsuit", p: 9, r: 1, c: "coin3", reward: { id: 7 } },
    ] },
  lab: { task: "pumpShop", event: "pumpShop", buy: "pumpShopBuy", balance: {},
    offers: [
      { id: 41, t: "Serum", p: 10, r: "2/5", r2: 1, reward: reward("medkit", { a: 2 }) },
      { id: 42, t: "Armour", p: 40, r: "0/1", r2: 0, reward: reward("chest1", { w: 1 }) },
      { id: 43, t: "Dodger", p: 80, r: "1/1", r2: 1, reward: { id: 2 } },
    ] },
};
const TIMER_S = 2 * 86400 + 5 * 3600 + 33;
const TICKET_GOLD = 10;

class Session {
  constructor(socket, items, config) {
    this.socket = socket;
    this.items = items;  // the item world's session of this connection, or null
    this.config = config;
    this.credits = config.credits ?? 480;
    this.gold = config.gold ?? 1500;
    this.zn = config.zn ?? 12;
    this.shops = Object.fromEntries(Object.entries(SHOPS).map(([k, s]) => [k,
      { ...s, balance: { ...s.balance }, offers: structuredClone(config[k] ?? s.offers) }]));
    this.timers = [];
  }

  // The item world's trade state of this connection, written into its own config copy.
  trade(changes) {
    if (!this.items) return;
    this.items.config = { ...this.items.config, ...changes };
    this.items.send(true);
  }

  admitted() {
    const later = (ms, f) => { if (ms !== undefined) this.timers.push(setTimeout(f, ms)); };
    later(this.config.invite, () => this.socket.emit("tradeInvitation", { nickname: "Walker 1" }));
    later(this.config.converter, () => this.znConv());
    later(this.config.store, () => this.eventShop("lab"));
  }

  firstEmpty() {
    const cells = this.items ? this.items.ensure().inventory : [];
    return cells.findIndex((c) => c.t === "empty");
  }

  give(record) {
    const k = this.firstEmpty();
    if (k >= 0) this.items.ensure().inventory[k] = { ...EMPTY, ...record };
  }

  shop(withItems) {
    this.socket.emit("shop", withItems ? { cr: this.credits, items: GOODS } : { cr: this.credits });
  }

  znConv() {
    this.socket.emit("znConv", { gold: this.gold, zn: this.zn });
  }

  eventShop(key) {
    const s = this.shops[key];
    this.socket.emit(s.event, { ...s.balance, ...(key === "lab" ? {} : { t: TIMER_S }),
      l: s.offers });
  }

  buyOffer(type, id) {
    const key = Object.keys(this.shops).find((k) => this.shops[k].buy === type);
    if (!key) return;
    const s = this.shops[key];
    const o = s.offers.find((x) => x.id === id);
    if (!o || "r2" in o && key !== "lab" || o.r === 0) return;
    const coin = key === "arena" ? { coin1: "c1", coin2: "c2", coin3: "c3" }[o.c] : "m";
    if (coin && s.balance[coin] !== undefined) {
      if (s.balance[coin] < o.p) return;
      s.balance[coin] -= o.p;
    }
    if (typeof o.r === "number") o.r -= 1;
    if (this.items && "t" in o.reward) this.give(o.reward);
    this.eventShop(key);
  }

  task(name) {
    switch (name) {
      case "acceptTradeInvite": return this.trade({ at: 1, l1: 0, l2: 0, tn: "Walker 1", tr: 12 });
      case "tradeReady": return this.trade({ l1: 1, l2: 1 });
      case "tradeNotReady": return this.trade({ l1: 0, l2: 0 });
      case "tradeCancel": return this.trade({ at: 0, l1: 0, l2: 0 });
      case "tradeComplete": {
        if (!this.items || this.items.config.l1 !== 1 || this.items.config.l2 !== 1) return;
        const s = this.items.ensure();
        [s.trade, s.partner] = [s.partner.map((v) => ({ ...v })), s.trade.map(() => ({ ...EMPTY }))];
        return this.trade({ at: 2, l1: 0, l2: 0 });
      }
      case "shop": return this.shop(true);
      case "offerView": return this.socket.emit("offerV", OFFER);
      case "offerBuy":
        for (const r of OFFER.items) this.give(r);
        return this.items?.send(false);
      default: {
        const key = Object.keys(this.shops).find((k) => this.shops[k].task === name);
        if (key) this.eventShop(key);
      }
    }
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    switch (event) {
      case "t": return typeof body.t === "string" && this.task(body.t);
      case "taskV": return this.buyOffer(body.type, Number(body.id));
      case "sendTradeInvite":
        return this.socket.emit("tradeInvitation", { nickname: `Player ${Number(body.id)}` });
      case "buyNpc": {
        const good = GOODS[Number(body.s) - 1];
        if (!good || this.credits < good.price) return;
        this.credits -= good.price;
        this.give(item(good.item.t, { a: good.item.a, s: 1 }));
        this.items?.send(false);
        return this.shop(false);
      }
      case "gcp": {
        const c = this.items?.get(body.s);
        return this.socket.emit("gcp", { p: c ? (BUYS[c.t] ?? 0) * c.a : 0 });
      }
      case "sell": {
        const c = this.items?.get(body.s);
        const price = c ? (BUYS[c.t] ?? 0) * c.a : 0;
        if (!price) return;
        this.credits += price;
        this.items.set(body.s, { ...EMPTY });
        this.items.send(false);
        return this.shop(false);
      }
      case "znToGold": case "goldToZn": {
        const n = Number(body.s);
        if (!Number.isInteger(n) || n <= 0) return;
        const toGold = event === "znToGold";
        if (toGold ? this.zn < n : this.gold < n * TICKET_GOLD) return;
        this.zn += toGold ? -n : n;
        this.gold += toGold ? n * TICKET_GOLD : -n * TICKET_GOLD;
        return this.znConv();
      }
      case "newPlayer": return this.admitted();
      default:
    }
  }
}

export class Shops {
  constructor(config) {
    this.config = config ?? {};
  }

  // The hooks of one connection; `items`: the item world's hooks of the same connection.
  connect(socket, items) {
    const session = new Session(socket, items?.session ?? null, this.config);
    socket.on("disconnect", () => session.timers.forEach((t) => clearTimeout(t)));
    return { received: (event, data) => session.received(event, data) };
  }
}
