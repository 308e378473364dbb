// The game server's quests, tutorial and pet: a test stand-in, not the game's rules. Every change
// is answered with the whole state, as the real server does.
//
//   "sector"                  -> "qD" (the running quests and the target) and the first "tut"
//   "tut" {"id": stage}       the stage is done: the next "tut", after the last {"s": -1}
//   "interact" {}             -> "newQuest": the character's dialog, with its quest on offer
//   task "naccept"            the offered quest joins the list, then "qD"
//   task "nreward"            a finished quest's reward: the quest leaves the list, then "qD"
//                             and "newQuest" again (no reward left)
//   "taskV" {"id": q, "type": "qDt"}
//                             -> "quest": the quest's window, with a button while it is done
//   task "questButton"        the quest of the last window is handed in, then "qD"
//   tasks "openPet", "buyPet", "callPet", "updatePet1".."updatePet3", "sPet" {"id"}
//                             -> "pet" (opened by "openPet" and "buyPet"); a level costs nothing
//
// On only when the scenario's "game" has "quests": {...} (true or {} for the defaults), which
// changes the start:
//   quests ([{t, d, n, i?, q?}], texts one text or [English, Russian]), target ({x, y}),
//   tutorial ([text, ...] stages), pet ({bought, s, up1, up2, up3}).
// A task the scenario's "tasks" names is answered by the scenario alone.

import { inLanguage, LanguageSession, sessionModel } from "./skills.mjs";

const pair = (t) => ({ EN: inLanguage(t, 0), RU: inLanguage(t, 1) });

const DEFAULTS = {
  quests: [
    { t: ["Chop 5 logs", "Наруби 5 брёвен"], d: 2, n: 5, i: "log" },
    { t: ["Talk to the informant", "Поговори с информатором"], d: 1, n: 1, q: 2 },
    { t: ["Craft an axe", "Создай топор"], d: 0, n: 1, i: "axe", q: 3 },
  ],
  target: { x: 24, y: 36 },
  tutorial: [
    ["Welcome, survivor!<br>Tap \\\"Next\\\" to go on.", "Привет, выживший!<br>Нажми \\\"Далее\\\"."],
    ["Walk with the left stick.", "Ходи левым джойстиком."],
  ],
  offer: {
    name: ["Informant", "Информатор"],
    text: ["The woods are full of wolves. Bring me five wolf hides and I will pay you well.<br>Deal?",
      "В лесу полно волков. Принеси пять волчьих шкур, и я хорошо заплачу.<br>Договорились?"],
    task: ["Task: 5 wolf hides", "Задание: 5 волчьих шкур"],
    quest: { t: ["Bring 5 wolf hides", "Принеси 5 волчьих шкур"], d: 0, n: 5, i: "leather", q: 4 },
    award: [{ t: "coin", tier: 0, s: 1, a: 150, w: 0, p: 0, f: 0, b: 0 },
      { t: "medkit", tier: 1, s: 1, a: 2, w: 1, p: 0, f: 0, b: 0 }],
  },
  pet: { bought: 0, s: 1, up1: 1, up2: 0, up3: 2 },
};

const LOOKS = [{ n: ["Shepherd", "Овчарка"], i: 1 }, { n: ["Predator", "Хищник"], i: 2 },
  { n: ["Caracal", "Каракал"], i: 3 }];

class Session extends LanguageSession {
  constructor(socket, options, scenarioTasks) {
    super();
    this.socket = socket;
    this.options = options;
    this.quests = options.quests.map((q) => ({ ...q }));
    this.stage = 0;
    this.offered = true;   // the character's quest is still on offer
    this.lastWindow = null;
    this.pet = { ...options.pet, called: false };
    this.scenarioTasks = scenarioTasks;
  }

  qD() {
    const l = this.quests.map((q) => ({ ...q, t: this.text(q.t) }));
    const target = this.options.target;
    this.socket.emit("qD", target ? { qt: { ...target }, l } : { l });
  }

  tut() {
    const stages = this.options.tutorial;
    const s = this.stage < stages.length ? this.stage : -1;
    this.socket.emit("tut", { t: s === -1 ? "" : this.text(stages[s]), s });
  }

  newQuest() {
    const o = this.options.offer;
    const d = { id: this.offered ? 0 : 1, hi: 1, name: pair(o.name) };
    if (this.offered) Object.assign(d, { award: o.award, text: pair(o.text), task: pair(o.task), accept: 1 });
    else d.text = pair(["Good hunting!", "Удачной охоты!"]);
    const done = this.quests.find((q) => q.q === o.quest.q && q.d >= q.n);
    if (done) d.reward = 1;
    this.socket.emit("newQuest", d);
  }

  questWindow(q) {
    const quest = this.quests.find((e) => e.q === q);
    if (!quest) return;
    this.lastWindow = q;
    const w = {
      title: pair(quest.t),
      content: pair([`Progress: ${quest.d} of ${quest.n}.<br>Come back when it is done.`,
        `Прогресс: ${quest.d} из ${quest.n}.<br>Возвращайся, когда закончишь.`]),
    };
    if (quest.d >= quest.n) w.button = pair(["Hand in", "Сдать"]);
    this.socket.emit("quest", w);
  }

  sendPet(open) {
    const p = this.pet;
    const d = { l: LOOKS.map((e) => ({ n: this.text(e.n), i: e.i })), open: open ? 1 : 0, bought: p.bought };
    if (p.bought) {
      Object.assign(d, { s: p.s, hp: 40 + 10 * p.up1, maxhp: 40 + 10 * p.up1, dmg: 5 + 3 * p.up2,
        regen: String(0.5 + 0.25 * p.up3), up1: p.up1, up2: p.up2, up3: p.up3 });
    }
    this.socket.emit("pet", d);
  }

  task(name) {
    if (this.scenarioTasks.has(name)) return;
    const p = this.pet;
    switch (name) {
      case "naccept":
        if (!this.offered) return;
        this.offered = false;
        this.quests.push({ ...this.options.offer.quest });
        return this.qD();
      case "nreward": {
        const k = this.quests.findIndex((q) => q.q === this.options.offer.quest.q && q.d >= q.n);
        if (k < 0) return;
        this.quests.splice(k, 1);
        this.qD();
        return this.newQuest();
      }
      case "questButton": {
        const k = this.quests.findIndex((q) => q.q === this.lastWindow && q.d >= q.n);
        if (k < 0) return;
        this.quests.splice(k, 1);
        return this.qD();
      }
      case "openPet":
        return this.sendPet(true);
      case "buyPet":
        p.bought = 1;
        return this.sendPet(true);
      case "callPet":
        p.called = !p.called;
        return;
      case "updatePet1": case "updatePet2": case "updatePet3":
        if (!p.bought) return;
        p[`up${name.at(-1)}`] += 1;
        return this.sendPet(false);
      default:
    }
  }

  received(event, data) {
    if (event === "newPlayer") return this.login(data);
    if (event === "sector") {
      this.qD();
      return this.tut();
    }
    if (event === "tut") {
      if (Number(data?.id) === this.stage) this.stage += 1;
      return this.tut();
    }
    if (event === "interact") return this.newQuest();
    if (event === "taskV" && data?.type === "qDt") return this.questWindow(Number(data.id));
    if (event === "sPet") {
      const look = LOOKS.find((e) => e.i === Number(data?.id));
      if (!look || !this.pet.bought) return;
      this.pet.s = look.i;
      return this.sendPet(false);
    }
    if (event === "t" && typeof data?.t === "string") this.task(data.t);
  }
}

export const Quests = sessionModel(DEFAULTS, Session);
