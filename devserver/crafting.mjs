// The game server's recipes: a test stand-in for the craft panel, not the game's rules. Creating
// spends the resources the item world holds and adds the result to it; taking adds the result for
// the price (no balance is kept). Every change is answered with the whole "inventory".
//
//   "getCraft" {}                  -> "craftList" of every recipe, the categories interleaved
//   "craftItemDetails" {"id"}      -> the recipe's "craftItemDetails"; "have" counts the backpack
//   "craftItem" {"id", "a"}        a times the result, when the backpack holds the resources
//   "buyItem" {"id", "a"}          a times the result, for a recipe with a price
//
// The scenario's "game": {"crafting": {...}} changes the start; false turns the recipes off:
//   recipes (the list, each {cat, type, title, content, resources: [[type, amount]...],
//   price, gem}).

const RECIPES = [
  { cat: "main", type: "axe", title: ["Axe", "Топор"], content: ["Chops wood.<br>Lasts long.",
    "Рубит лес.<br>Служит долго."], resources: [["metal", 2], ["bullets", 10]], price: 250 },
  { cat: "build", type: "wall1", title: ["Wooden wall", "Деревянная стена"],
    content: ["Keeps the zombies out.", "Не пускает зомби."], resources: [["metal", 4]] },
  { cat: "main", type: "medkit", title: ["Medkit", "Аптечка"], content: ["Heals 50 hp.",
    "Лечит 50 здоровья."], resources: [["bandage", 2], ["gold", 1], ["nail", 1]], price: 12,
    gem: true },
  { cat: "main", type: "bullets", title: ["Bullets", "Патроны"], content: ["For any gun.",
    "Для любого оружия."], resources: [["metal", 1]] },
  { cat: "build", type: "campfire", title: ["Campfire", "Костёр"], content: ["Cooks food.",
    "Готовит еду."], resources: [["metal", 1], ["nail", 2]], price: 0 },
];

const EMPTY = { t: "empty", tier: 0, s: 0, a: 0, w: 0, p: 0, f: 0, b: 0 };

class Session {
  constructor(socket, items, recipes) {
    this.socket = socket;
    this.items = items;  // the item world's session of this connection, or null
    this.recipes = recipes;
  }

  recipe(id) {
    const n = Number(id);
    return Number.isInteger(n) && n >= 1 && n <= this.recipes.length ? this.recipes[n - 1] : null;
  }

  cells() {
    return this.items ? this.items.ensure().inventory : [];
  }

  have(type) {
    return this.cells().filter((c) => c.t === type).reduce((sum, c) => sum + c.a, 0);
  }

  take(type, amount) {
    let left = amount;
    for (const c of this.cells()) {
      if (left <= 0) break;
      if (c.t !== type) continue;
      const used = Math.min(c.a, left);
      c.a -= used;
      left -= used;
      if (c.a === 0) Object.assign(c, EMPTY);
    }
  }

  give(type, amount) {
    const cells = this.cells();
    const same = cells.find((c) => c.t === type);
    if (same) {
      same.a += amount;
      return;
    }
    const free = cells.findIndex((c) => c.t === "empty");
    if (free >= 0) cells[free] = { ...EMPTY, t: type, a: amount, s: 1, w: 1 };
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    const amount = Number.isInteger(body.a) && body.a >= 1 && body.a <= 99 ? body.a : 1;
    if (event === "getCraft") {
      this.socket.emit("craftList", { list: this.recipes.map((r) => ({ cat: r.cat, type: r.type })) });
    } else if (event === "craftItemDetails") {
      const r = this.recipe(body.id);
      if (!r) return;
      const d = {
        type: r.type,
        details: { title: { EN: r.title[0], RU: r.title[1] },
          content: { EN: r.content[0], RU: r.content[1] } },
        resources: r.resources.map(([type, need]) => ({ type, have: this.have(type), amount: need })),
      };
      if (r.price !== undefined) d.price = r.price;
      if (r.gem) d.gem = 1;
      this.socket.emit("craftItemDetails", d);
    } else if (event === "craftItem") {
      const r = this.recipe(body.id);
      if (!r || !r.resources.every(([type, need]) => this.have(type) >= need * amount)) return;
      for (const [type, need] of r.resources) this.take(type, need * amount);
      this.give(r.type, amount);
      this.items?.send(false);
    } else if (event === "buyItem") {
      const r = this.recipe(body.id);
      if (!r || !(r.price >= 1)) return;
      this.give(r.type, amount);
      this.items?.send(false);
    }
  }
}

export class Crafting {
  constructor(config = {}) {
    this.recipes = config.recipes ?? RECIPES;
  }

  // The hooks of one connection; `items`: the item world's hooks of the same connection.
  connect(socket, items) {
    const session = new Session(socket, items?.session ?? null, this.recipes);
    return { received: (event, data) => session.received(event, data) };
  }
}
