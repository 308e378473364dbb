// The game server's skills pages and combat switches: a test stand-in, not the game's rules.
//
//   task "skills"                  -> "sl" {"s", "rp", "l"}: the points, the reset price, the
//                                     learnt skills' lines
//   task "skillsUp"                -> "so" {"sp", "l"}: the points and three offered skills
//   "skup" {"s"}                   the offered skill s is learnt (a point spent), then "so"
//   task "discard"                 the next three offers, then "so"
//   task "skres"                   every learnt skill forgotten, its points back, then "sl"
//   tasks "tickTrade", "untickTrade", "tickClan", "untickClan", "tickParty", "untickParty"
//                                  -> "HUD" {"tn": {"t", "c", "p"}} with the invitations allowed
//                                     (a snapshot of that key alone: the others read as absent)
//   "pvpSwitch", "pveSwitch", "runSwitch"
//                                  -> "pocket" {"aa", "aM", "aR"}, the switched option flipped
//
// The scenario's "game": {"skills": {...}} changes the start; false turns it off:
//   points, resetPrice, learnt (lines), offers ([{name, desc, rarity}, ...], three at a time),
//   each text one text or [English, Russian] (the login's "lang" picks),
//   invitations ({"t", "c", "p"}), autoattack ({"aa", "aM", "aR"}).
// A task the scenario's "tasks" names is answered by the scenario alone.

// Texts are one text or [English, Russian]; "newPlayer"'s "lang" picks ("EN": English).
const OFFERS = [
  { name: ["Iron skin", "Железная кожа"],
    desc: ["+10% armour against bullets.", "+10% брони от пуль."], rarity: 1 },
  { name: ["Quick hands", "Быстрые руки"],
    desc: ["Reloads 15% faster.", "Перезарядка на 15% быстрее."], rarity: 2 },
  { name: ["Long breath", "Долгое дыхание"],
    desc: ["+20% stamina while running.", "+20% выносливости на бегу."], rarity: 3 },
  { name: ["Scavenger", "Добытчик"],
    desc: ["Finds 10% more loot in crates.", "На 10% больше добычи в ящиках."], rarity: 2 },
  { name: ["Marksman", "Меткий стрелок"],
    desc: ["+5% damage at long range.", "+5% урона на дальней дистанции."], rarity: 1 },
  { name: ["Thick blood", "Густая кровь"],
    desc: ["Bleeding lasts half as long.", "Кровотечение вдвое короче."], rarity: 3 },
];

const DEFAULTS = {
  points: 4,
  resetPrice: 250,
  learnt: [["Sharp eye: +5% critical chance", "Зоркий глаз: +5% к шансу крита"],
    ["Runner: +10% speed", "Бегун: +10% к скорости"]],
  offers: OFFERS,
  invitations: { t: 1, c: 1, p: 0 },
  autoattack: { aa: 1, aM: 0, aR: 0 },
};

// Text k (0 English, 1 Russian) of one text or [English, Russian].
export const inLanguage = (t, k) => (Array.isArray(t) ? t[k] ?? t[0] : t);

// Whether a "newPlayer" login text asks for English; null when it names no language.
export function loginIsEnglish(data) {
  try {
    const login = typeof data === "string" ? JSON.parse(data) : data;
    return typeof login?.lang === "string" ? login.lang === "EN" : null;
  } catch {
    return null;  // not a login text
  }
}

// A connection's language: English until the login text names another.
export class LanguageSession {
  constructor() {
    this.english = true;
  }

  text(t) {
    return inLanguage(t, this.english ? 0 : 1);
  }

  login(data) {
    this.english = loginIsEnglish(data) ?? this.english;
  }
}

const INVITATIONS = { Trade: "t", Clan: "c", Party: "p" };
const SWITCHES = { pvpSwitch: "aa", pveSwitch: "aM", runSwitch: "aR" };

class Session extends LanguageSession {
  constructor(socket, options, scenarioTasks) {
    super();
    this.socket = socket;
    this.points = options.points;
    this.resetPrice = options.resetPrice;
    this.learnt = [...options.learnt];
    this.offers = options.offers;
    this.first = 0;  // the first of the three offers shown
    this.invitations = { ...options.invitations };
    this.autoattack = { ...options.autoattack };
    this.scenarioTasks = scenarioTasks;
  }

  offered() {
    const n = this.offers.length;
    return n === 0 ? [] : [0, 1, 2].map((k) => this.offers[(this.first + k) % n]);
  }

  sl() {
    const l = this.learnt.map((t) => this.text(t));
    this.socket.emit("sl", { s: this.points, rp: this.resetPrice, l });
  }

  so() {
    const l = this.offered().map((o) => ({ ...o, name: this.text(o.name), desc: this.text(o.desc) }));
    this.socket.emit("so", { sp: this.points, l });
  }

  task(name) {
    if (this.scenarioTasks.has(name)) return;
    if (name === "skills") return this.sl();
    if (name === "skillsUp") return this.so();
    if (name === "discard") {
      this.first += 3;
      return this.so();
    }
    if (name === "skres") {
      this.points += this.learnt.length;
      this.learnt = [];
      return this.sl();
    }
    const m = /^(un)?tick(Trade|Clan|Party)$/.exec(name);
    if (m) {
      this.invitations[INVITATIONS[m[2]]] = m[1] ? 0 : 1;
      this.socket.emit("HUD", { tn: { ...this.invitations } });
    }
  }

  received(event, data) {
    if (event === "newPlayer") return this.login(data);
    if (event === "t" && typeof data?.t === "string") return this.task(data.t);
    if (event === "skup") {
      const skill = this.offered()[Number(data?.s)];
      if (!skill || this.points < 1) return;
      this.points -= 1;
      this.learnt.push([0, 1].map((k) => `${inLanguage(skill.name, k)}: ${inLanguage(skill.desc, k)}`));
      this.first += 3;
      return this.so();
    }
    const key = SWITCHES[event];
    if (key) {
      this.autoattack[key] = this.autoattack[key] === 1 ? 0 : 1;
      this.socket.emit("pocket", { ...this.autoattack });
    }
  }
}

// A model of the game server that gives each connection a Session(socket, options,
// scenarioTasks); scenarioTasks are the task names the scenario answers itself.
export function sessionModel(defaults, Session) {
  return class {
    constructor(options = {}, scenarioTasks = []) {
      this.options = { ...defaults, ...options };
      this.scenarioTasks = new Set(scenarioTasks);
    }

    // The hooks of one connection.
    connect(socket) {
      const session = new Session(socket, this.options, this.scenarioTasks);
      return { received: (event, data) => session.received(event, data) };
    }
  };
}

export const Skills = sessionModel(DEFAULTS, Session);
