// The game server's characters, contracts and laboratory: a test stand-in, not the game's rules.
// Every change is answered with the window's whole state, as the real server does.
//
//   task "chars"                 -> "chars" {"l"}: the eight characters with levels and experience
//   "openChar" {"id"}            -> "chars": that character's page (description, daily task,
//                                   bonuses, level rewards, "sk" the active character)
//   "selectChar" {"id"}          an owned character becomes the active one, then its page again
//   tasks "openCard1", "openCard5" -> "openCards" {"l"}: one or five cards, the characters in a
//                                   fixed turn; each card adds 5 experience to its character
//                                   (a level at 20) and its coins to the lab balance
//   task "openLab"               -> "lab": the stage, balance, energy, refill, squad and enemies
//   "editCharS" {"s"}            -> "squad" {"s", "sks", "sk"}: the owned characters for slot s
//   "selectChar" {"id", "s"}     squad slot s takes the character (-1 empties it), then "lab"
//   task "startLab"              the start's energy is spent, the next stage comes, the reward
//                                joins the balance, then "labClose" (the battle is over)
//
// The scenario's "game": {"characters": {...}} changes the start; false turns it off: levels
// ([8 numbers]), active (an id), squad ([6 ids or -1]), stage, balance, energy. Texts follow the
// login's "lang".

import { inLanguage, loginIsEnglish } from "./skills.mjs";

const NAMES = [["Fighter", "Боец"], ["Shaman", "Шаман"], ["Dodger", "Ловкач"],
  ["Soldier", "Солдат"], ["Technos", "Технос"], ["Kibela", "Кибела"],
  ["Greencoat", "Зелёный плащ"], ["Yellowsuit", "Жёлтый костюм"]];
const DESCRIPTIONS = [
  ["A brawler who hits harder up close.<br>Shrugs off the first blow of a fight.",
    "Драчун, что бьёт сильнее вблизи.<br>Не замечает первого удара в бою."],
  ["Knows the old ways.<br>Heals the squad between waves.",
    "Знает старые пути.<br>Лечит отряд между волнами."],
];
const BONUSES = [
  { pre: "+", v: 5, post: "%", n: ["damage", "урона"] },
  { pre: "+", v: 10, post: "", n: ["health", "здоровья"] },
  { no: 1, n: ["Night vision", "Ночное зрение"] },
];
const REWARDS = [
  { l: 1, n: ["Skin", "Облик"], d: ["The survivor's own look.", "Собственный облик персонажа."] },
  { l: 3, n: ["Bonus", "Бонус"], d: ["+5% damage.", "+5% урона."] },
  { l: 5, n: ["Weapon", "Оружие"], d: ["A pistol of their own.", "Собственный пистолет."] },
  { l: 10, n: ["Aura", "Аура"], d: ["A glow around the survivor.", "Сияние вокруг персонажа."] },
];
const ENEMIES = [{ t: "z", a: 12 }, { t: "w", a: 4 }, { t: "s", a: 2 }, { t: "b", a: 1 }];
const CARD_TURN = [4, 0, 1, 6, 3, 7, 2, 5];
const MAX_LEVEL = 10;
const EXP_PER_LEVEL = 20;
const START_COST = 6;

const DEFAULTS = {
  levels: [3, 1, 0, 2, 0, 10, 0, 1],
  exp: [12, 5, 0, 19, 0, 0, 0, 8],
  active: 0,
  squad: [0, 1, -1, 3, -1, -1],
  stage: 4,
  balance: 320,
  energy: 42,
};

const validId = (id) => Number.isInteger(id) && id >= 0 && id < NAMES.length;

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.levels = [...options.levels];
    this.exp = [...options.exp];
    this.active = options.active;
    this.squad = [...options.squad];
    this.stage = options.stage;
    this.balance = options.balance;
    this.energy = options.energy;
    this.cardsOpened = 0;
    this.english = true;
  }

  text(t) {
    return inLanguage(t, this.english ? 0 : 1);
  }

  login(data) {
    this.english = loginIsEnglish(data) ?? this.english;
  }

  list() {
    const l = NAMES.map((n, id) => ({ id, name: this.text(n), lvl: this.levels[id], exp: this.exp[id] }));
    this.socket.emit("chars", { l });
  }

  page(id) {
    if (!validId(id)) return;
    const lvl = this.levels[id];
    const page = {
      id, name: this.text(NAMES[id]), lvl, exp: this.exp[id], sk: this.active,
      desc: this.text(DESCRIPTIONS[id % DESCRIPTIONS.length]),
      s: REWARDS.map((r) => ({ l: r.l, n: this.text(r.n), d: this.text(r.d) })),
    };
    if (lvl > 0) {
      page.b = BONUSES.slice(0, Math.min(BONUSES.length, lvl))
        .map((b) => ({ ...b, n: this.text(b.n) }));
      page.task = id % 2 === 0
        ? { t: 0, title: this.text(["Kill 30 zombies", "Убейте 30 зомби"]),
          reward: this.text(["+5 experience", "+5 опыта"]), a: 12, n: 30 }
        : { t: 5400 };
    }
    this.socket.emit("chars", page);
  }

  select(id) {
    if (!validId(id) || this.levels[id] < 1) return;
    this.active = id;
    this.page(id);
  }

  gainExp(id, amount) {
    this.exp[id] += amount;
    while (this.exp[id] >= EXP_PER_LEVEL && this.levels[id] < MAX_LEVEL) {
      this.exp[id] -= EXP_PER_LEVEL;
      this.levels[id] += 1;
    }
  }

  openCards(n) {
    const l = [];
    for (let k = 0; k < n; k += 1) {
      const id = CARD_TURN[this.cardsOpened % CARD_TURN.length];
      const m = 10 * (1 + (this.cardsOpened % 3));
      this.cardsOpened += 1;
      this.gainExp(id, 5);
      this.balance += m;
      l.push({ id, n: this.text(NAMES[id]), m });
    }
    this.socket.emit("openCards", { l });
  }

  lab() {
    const s = Object.fromEntries(this.squad.map((id, k) => [String(k + 1), id]));
    this.socket.emit("lab", {
      pump: { lv: this.stage, m: this.balance, e: this.energy, s },
      title: this.text(["Winter season", "Зимний сезон"]),
      timeLeft: 5 * 86400 + 3 * 3600,
      ...(this.energy < 72 ? { refill: 1800 } : {}),
      e: ENEMIES.map((e) => ({ ...e, a: e.a + this.stage })),
      startCost: START_COST,
      aw: 40 + 10 * this.stage,
    });
  }

  editSlot(s) {
    const slot = Number(s);
    if (!Number.isInteger(slot) || slot < 1 || slot > this.squad.length) return;
    const sks = this.levels.flatMap((lvl, i) => (lvl > 0 ? [{ i }] : []));
    this.socket.emit("squad", { s: slot, sks, sk: this.squad[slot - 1] });
  }

  putInSlot(id, s) {
    const slot = Number(s);
    if (!Number.isInteger(slot) || slot < 1 || slot > this.squad.length) return;
    if (id !== -1 && !(validId(id) && this.levels[id] > 0)) return;
    this.squad[slot - 1] = id;
    this.lab();
  }

  startLab() {
    if (this.energy < START_COST) return;
    this.energy -= START_COST;
    this.balance += 40 + 10 * this.stage;
    this.stage += 1;
    this.socket.emit("labClose", { win: 1 });
  }

  task(name) {
    if (name === "chars") return this.list();
    if (name === "openCard1") return this.openCards(1);
    if (name === "openCard5") return this.openCards(5);
    if (name === "openLab") return this.lab();
    if (name === "startLab") return this.startLab();
  }

  received(event, data) {
    if (event === "newPlayer") return this.login(data);
    if (event === "t" && typeof data?.t === "string") return this.task(data.t);
    if (event === "openChar") return this.page(Number(data?.id));
    if (event === "editCharS") return this.editSlot(data?.s);
    if (event === "selectChar") {
      // The character sheet's own choice ("i") belongs to the item world.
      if (data?.i !== undefined) return;
      if (data?.s !== undefined) return this.putInSlot(Number(data?.id), data.s);
      return this.select(Number(data?.id));
    }
  }
}

export class Characters {
  constructor(options = {}) {
    this.options = { ...DEFAULTS, ...options };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.options);
    return { received: (event, data) => session.received(event, data) };
  }
}
