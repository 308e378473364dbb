// The game server's events window and season pass: a test stand-in, not the game's rules.
//
//   task "dailyTask"               -> "season": the chest page (three short tasks, the chest)
//   task "recruitWay"              -> "season": the long tasks, three rewards each
//   tasks "monsterSlay", "fishing" -> "season": a linear track ("huntCollect", "fishCollect")
//   task "openChest"               the chest opens when its count is full (the count restarts),
//                                  then the chest page again
//   "yellowButton" {"id", "name"}  "daily": that short task is collected and its place waits for
//                                  a new one, the chest counts one more; "season": the long task
//                                  is done; "huntCollect" / "fishCollect": the step is done; then
//                                  the same page again
//   tasks "bp", "bpD", "bpS"       -> "bp": the reward track, the daily or the season missions
//   "taskV" {"id", "type"}         "bpF" / "bpP": tier id's free or paid reward is claimed (the
//                                  paid one only with the pass), then the track; "dailyBpCollect"
//                                  / "seasonalBpCollect": the mission is collected and its
//                                  experience counted (levels rise at 100), then its page
//
// The scenario's "game": {"season": {...}} changes the start; false turns it off:
//   level, exp, pass (true: the paid track is held), hunted (the hunt track's count).
// Every page carries both menus and the renewal countdown. Texts are [English, Russian]; the
// login's "lang" picks.

const DEFAULTS = { level: 3, exp: 40, pass: false, hunted: 12 };
const LEVEL_EXP = 100;

const t = (en, ru) => [en, ru];
const item = (type, a, tier = 0) => ({ t: type, tier, a, s: 0, w: 0, p: 0, f: 0, b: 0 });

function shortTasks() {
  return [
    { id: 11, desc: t("Kill 20 zombies<br>anywhere", "Убейте 20 зомби<br>где угодно"), d: 20, a: 20,
      reward: item("medkit", 2) },
    { id: 12, desc: t("Craft 3 items", "Создайте 3 предмета"), d: 1, a: 3, reward: item("bullets", 60) },
    { id: 13, desc: t("Chop 50 wood", "Нарубите 50 дерева"), d: 0, a: 50, reward: item("metal", 30) },
  ].map((x) => ({ ...x, status: "open", timer: 0 }));
}

function longTasks() {
  return [
    { id: 21, desc: t("Invite a friend who reaches rank 5", "Пригласите друга, который достигнет 5 ранга"),
      d: 1, a: 1, rewards: [item("gift1", 1), item("bullets", 120), item("medkit", 5)] },
    { id: 22, desc: t("Invite three friends", "Пригласите трёх друзей"), d: 1, a: 3,
      rewards: [item("gift3", 1), item("leather", 20), item("metal", 40)] },
  ].map((x) => ({ ...x, status: "open" }));
}

function trackSteps(first) {
  return [5, 10, 20, 40].map((a, k) => ({ id: first + k, a, status: "open",
    reward: item(["bullets", "medkit", "gift1", "gift4"][k], [50, 3, 1, 1][k]) }));
}

function tiers() {
  const rewards = [
    [item("leather", 15), item("gift1", 1)], [item("bullets", 100), { char: 5, a: 1 }],
    [item("medkit", 3), item("gift3", 2)], [item("fabric", 20), item("gift4", 1)],
    [item("nail", 40), { char: 1, a: 1 }], [item("medkit", 5), item("gift7", 1)],
    [item("gold", 3), item("gift1", 3)], [item("bullets", 400), item("gift4", 2)],
  ];
  return rewards.map(([f, p]) => ({ f: { r: f, c: 0 }, p: { r: p, c: 0 } }));
}

function missions(first, texts) {
  return texts.map(([text, d, a, r], k) => ({ id: first + k, t: text, d, a, r, c: 0 }));
}

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.english = true;
    this.short = shortTasks();
    this.long = longTasks();
    this.chest = { c: 1, m: 3 };
    this.tracks = {
      monsterSlay: { m: options.hunted, title: "huntCollect", steps: trackSteps(31),
        desc: t("Kill monsters to climb the track.<br>Every step gives a reward.",
          "Убивайте монстров, чтобы подниматься по лестнице.<br>Каждая ступень даёт награду.") },
      fishing: { m: 3, title: "fishCollect", steps: trackSteps(41),
        desc: t("Catch fish to climb the track.", "Ловите рыбу, чтобы подниматься по лестнице.") },
    };
    this.page = "dailyTask";
    this.level = options.level;
    this.exp = options.exp;
    this.pass = options.pass;
    this.tiers = tiers();
    this.daily = missions(51, [
      [t("Kill 30 zombies", "Убейте 30 зомби"), 30, 30, 40],
      [t("Open 2 crates<br>in the city", "Откройте 2 ящика<br>в городе"), 1, 2, 25],
      [t("Catch a fish", "Поймайте рыбу"), 0, 1, 20],
    ]);
    this.seasonal = missions(61, [
      [t("Reach rank 10", "Достигните 10 ранга"), 7, 10, 200],
      [t("Win 5 arena matches", "Победите в 5 матчах арены"), 5, 5, 150],
    ]);
  }

  text(x) {
    return Array.isArray(x) ? x[this.english ? 0 : 1] : x;
  }

  login(data) {
    try {
      const login = typeof data === "string" ? JSON.parse(data) : data;
      if (typeof login?.lang === "string") this.english = login.lang === "EN";
    } catch {
      // Not a login text: the language stays.
    }
  }

  menus() {
    const row = (en, ru, a, id) => ({ t: this.text(t(en, ru)), a, id });
    const open = this.short.filter((x) => x.status !== "done" && x.d >= x.a).length;
    return {
      menu: [row("Daily tasks", "Ежедневные задания", open, "dailyTask"),
        row("Recruits", "Рекруты", 0, "recruitWay")],
      menu2: [row("Monster hunt", "Охота на монстров", 1, "monsterSlay"),
        row("Fishing", "Рыбалка", 0, "fishing")],
      timer: 5 * 3600 + 17 * 60 + 9,
    };
  }

  season() {
    const base = { ...this.menus() };
    const localise = (x) => ({ ...x, desc: this.text(x.desc) });
    if (this.page === "dailyTask") {
      Object.assign(base, { t: this.text(t("Daily Tasks", "Ежедневные Задания")), shortWithChest: 1,
        items: this.short.map(localise), ...this.chest });
    } else if (this.page === "recruitWay") {
      Object.assign(base, { t: this.text(t("Recruits", "Рекруты")), long: 1,
        items: this.long.map(localise) });
    } else {
      const track = this.tracks[this.page];
      Object.assign(base, { t: this.text(t("Events", "События")), linear: 1, items: track.steps,
        desc: this.text(track.desc), m: track.m, rewardTitle: track.title });
    }
    this.socket.emit("season", base);
  }

  bp(page) {
    const claimable = (track) => this.tiers.filter((x, k) => k < this.level &&
      (track === "f" || this.pass) && x[track].c === 0).length;
    const due = (list) => list.filter((m) => m.c !== 1 && m.d >= m.a).length;
    const d = { n: this.text(t("Frost", "Мороз")), se: 4, esT: this.text(t("Ends on 1 March", "Конец 1 марта")),
      t: 12 * 86400 + 5 * 3600, l: this.level, e: this.exp, me: LEVEL_EXP };
    if (this.pass) d.p = 1;
    const rR = claimable("f") + claimable("p");
    if (rR) d.rR = rR;
    if (due(this.daily)) d.dR = due(this.daily);
    if (due(this.seasonal)) d.sR = due(this.seasonal);
    if (page === "bp") {
      d.rewards = this.tiers.map((x) => ({ f: x.f,
        p: { r: x.p.r, c: this.pass ? x.p.c : (x.p.c === 0 ? 2 : x.p.c) } }));
    } else {
      const list = page === "bpD" ? this.daily : this.seasonal;
      d[page === "bpD" ? "daily" : "seasonal"] = list.map((m) => ({ ...m, t: this.text(m.t) }));
    }
    this.socket.emit("bp", d);
  }

  collect(body) {
    const id = Number(body?.id);
    if (body?.name === "daily") {
      const x = this.short.find((s) => s.id === id && s.status !== "done" && s.d >= s.a);
      if (!x) return;
      Object.assign(x, { status: "done", timer: 3600 });
      this.chest.c += 1;
    } else if (body?.name === "season") {
      const x = this.long.find((s) => s.id === id && s.d >= s.a);
      if (x) x.status = "done";
    } else {
      const track = Object.values(this.tracks).find((k) => k.title === body?.name);
      const step = track?.steps.find((s) => s.id === id && s.a <= track.m);
      if (step) step.status = "done";
    }
    this.season();
  }

  taskValue(body) {
    const id = Number(body?.id);
    const type = body?.type;
    if (type === "bpF" || type === "bpP") {
      const x = this.tiers[id - 1];
      const track = type === "bpF" ? "f" : "p";
      if (x && id <= this.level && (track === "f" || this.pass) && x[track].c === 0) x[track].c = 1;
      return this.bp("bp");
    }
    const list = type === "dailyBpCollect" ? this.daily : type === "seasonalBpCollect" ? this.seasonal : null;
    if (!list) return;
    const m = list.find((x) => x.id === id && x.c !== 1 && x.d >= x.a);
    if (m) {
      m.c = 1;
      this.exp += m.r;
      while (this.exp >= LEVEL_EXP) {
        this.exp -= LEVEL_EXP;
        this.level += 1;
      }
    }
    this.bp(type === "dailyBpCollect" ? "bpD" : "bpS");
  }

  task(name) {
    if (name in this.tracks || name === "dailyTask" || name === "recruitWay") {
      this.page = name;
      return this.season();
    }
    if (name === "openChest") {
      if (this.chest.c >= this.chest.m) this.chest.c = 0;
      this.page = "dailyTask";
      return this.season();
    }
    if (name === "bp" || name === "bpD" || name === "bpS") this.bp(name);
  }

  received(event, data) {
    if (event === "newPlayer") return this.login(data);
    if (event === "t" && typeof data?.t === "string") return this.task(data.t);
    if (event === "yellowButton") return this.collect(data);
    if (event === "taskV") return this.taskValue(data);
  }
}

export class Season {
  constructor(options = {}) {
    this.options = { ...DEFAULTS, ...options };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.options);
    return { received: (event, data) => session.received(event, data) };
  }
}
