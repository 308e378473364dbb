// The game server's side of the public chat, the mailbox and the small popups (tips, wishes): a
// test stand-in, not the game's rules. Every change is answered with the window's whole event, as
// the real server does.
//
//   task "emO"                      -> "em" with the smiles the player owns
//   "sendMessage", "report", "taskV" recorded only (the chat bubbles come with the player records)
//   task "openMail"                 -> "mail" with "open" 1: the first nine parcels, the total, the
//                                      offer
//   "getMailItem" {"s"}             the parcel at that place leaves the list -> "mail", "pocket"
//   "loBuy" {"id"}                  the offer's item becomes a parcel, the offer goes -> "mail",
//                                      "pocket"
//   tasks "getAdvise", "nextAdvise", "backAdvise"   -> "advise" with the current, next or
//                                      previous tip
//   task "wishes"                   -> "wish"; task "fulfill" marks it fulfilled ("c" 1) -> "wish"
//
// The scenario's "game": {"chat": {...}} changes the start; false turns it off: smiles (the
// owned ids), parcels (the list of item records), offer ({"i", "t", "id", "g"} or null), tips (the
// texts), wish (the "wish" event). The raffle, the quiz and "newMail" are sent by the world's
// "notices".

const parcel = (t, a, extra = {}) => ({ t, tier: 0, a, p: 0, s: 0, w: 0, ...extra });

export const chatDefaults = {
  smiles: [1, 2, 3, 5, 8, 13, 22, 25],
  parcels: [
    parcel("coin", 50), parcel("metal", 12), parcel("medkit", 2), parcel("empty", 0),
    parcel("gold", 3), parcel("glue", 9), parcel("rpg", 1, { tier: 2, p: 100 }), parcel("kit", 4),
    parcel("bullets", 60), parcel("head2", 1, { p: 80 }), parcel("rust", 10), parcel("log", 5),
  ],
  offer: { i: parcel("chest3", 1, { p: 100 }), t: 5400, id: 7001, g: 450 },
  tips: [
    "Craft a campfire to cook food.<br>Cooked food heals more.",
    "Zombies hear shots: a knife keeps you quiet.",
    "Parcels wait in your mailbox until you collect them.",
  ],
  wish: { i1: { t: "log", a: 20 }, i2: { t: "metal", a: 5 }, t: 97509, c: 0 },
};

const ROWS = 9;

class Session {
  constructor(socket, config) {
    this.socket = socket;
    this.config = config;
    this.parcels = config.parcels.map((p) => ({ ...p }));
    this.offer = config.offer ? { ...config.offer } : null;
    this.tip = 0;
    this.wish = { ...config.wish };
  }

  mail(open) {
    const body = { mail: this.parcels.slice(0, ROWS), mC: this.parcels.length };
    if (open) body.open = 1;
    if (this.offer) body.lo = this.offer;
    this.socket.emit("mail", body);
    this.socket.emit("pocket", { l: 0, mail: this.parcels.length });
  }

  advise(step) {
    const n = this.config.tips.length;
    if (n === 0) return;
    this.tip = (this.tip + step + n) % n;
    this.socket.emit("advise", { text: this.config.tips[this.tip] });
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    const task = event === "t" ? body.t : undefined;
    if (task === "emO") {
      this.socket.emit("em", Object.fromEntries(this.config.smiles.map((id) => [String(id), 1])));
    } else if (task === "openMail") {
      this.mail(true);
    } else if (event === "getMailItem") {
      const s = body.s;
      if (!Number.isInteger(s) || s < 0 || s >= Math.min(ROWS, this.parcels.length)) return;
      this.parcels.splice(s, 1);
      this.mail(false);
    } else if (event === "loBuy") {
      if (!this.offer || body.id !== this.offer.id) return;
      this.parcels.push({ ...this.offer.i });
      this.offer = null;
      this.mail(false);
    } else if (task === "getAdvise") {
      this.advise(0);
    } else if (task === "nextAdvise") {
      this.advise(1);
    } else if (task === "backAdvise") {
      this.advise(-1);
    } else if (task === "wishes") {
      this.socket.emit("wish", this.wish);
    } else if (task === "fulfill") {
      this.wish = { ...this.wish, c: 1 };
      this.socket.emit("wish", this.wish);
    }
  }
}

export class Chat {
  constructor(config) {
    this.config = { ...chatDefaults, ...(config ?? {}) };
  }

  connect(socket) {
    return new Session(socket, this.config);
  }
}
