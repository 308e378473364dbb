// The lobby's account model: accounts with an access key, maybe a login and password, and an
// e-mail binding, answering the menu's account requests as a lobby would. A test stand-in: codes
// are fixed by the scenario, no mail is sent, and state lives as long as the server process.
//
// After "login" the client gets "profile" {"id", "login"} and "mail" (its binding state); the
// requests of the account and e-mail panels answer with "profile", "mail" and "popup"
// {"EN", "RU"[, "recover"]}, each refusal a "popup". An event the scenario names in its own
// "lobby.events" is answered by the scenario only.

import crypto from "node:crypto";

const defaults = {
  // Seeded accounts: {"id", "key", "login", "pass", "mail", "address", "delay", "changeAgo",
  // "resetMail"}; the times are seconds from the server's start.
  accounts: [],
  firstId: 1000001,
  confirmCode: "123456",
  resetCode: "654321",
  waitSeconds: 3 * 24 * 3600,  // after a confirmation
  unlinkSeconds: 30 * 24 * 3600,
  newKey: null,  // the key a reset gives; a random one when null
};

const texts = {
  wrongPassword: { EN: "Wrong login or password.", RU: "Неверный логин или пароль." },
  loginTaken: { EN: "This login is already taken.", RU: "Этот логин уже занят." },
  badLogin: { EN: "The login or password is too short.", RU: "Логин или пароль слишком короткий." },
  badAddress: { EN: "This is not an e-mail address.", RU: "Это не адрес электронной почты." },
  wrongCode: { EN: "Wrong code.", RU: "Неверный код." },
  unknownAddress: {
    EN: "No account is bound to this e-mail address.",
    RU: "К этому адресу не привязан ни один аккаунт.",
  },
  keySent: { EN: "The access key has been sent to your e-mail.", RU: "Ключ доступа отправлен на вашу почту." },
  newKeySent: {
    EN: "The new access key has been sent to your e-mail.",
    RU: "Новый ключ доступа отправлен на вашу почту.",
  },
};

const isText = (v) => typeof v === "string";

export class Accounts {
  // config: the scenario's "lobby.account" object; scenarioEvents: the events the scenario's own
  // "lobby.events" names (their answers are the scenario's).
  constructor(config = {}, scenarioEvents = []) {
    this.config = { ...defaults, ...config };
    this.skip = new Set(scenarioEvents);
    this.nextId = this.config.firstId;
    const now = Date.now();
    const at = (seconds) => (typeof seconds === "number" ? now + seconds * 1000 : 0);
    this.accounts = this.config.accounts.map((a) => ({
      id: a.id ?? this.nextId++,
      key: a.key,
      login: a.login ?? "",
      pass: a.pass ?? "",
      mail: a.mail ?? 0,
      address: a.address ?? "",
      delayUntil: at(a.delay),
      resetUntil: at(a.resetMail),
      keyChangedAt: typeof a.changeAgo === "number" ? now - a.changeAgo * 1000 : 0,
    }));
  }

  // The hooks of one client connection (the server calls received() for each event).
  connect(socket) {
    let current = null;  // the account this connection logged in to
    const send = (name, data) => setImmediate(() => socket.emit(name, data));
    const popup = (text, extra = {}) => send("popup", { ...text, ...extra });
    const profile = (a, withKey = false) =>
      send("profile", withKey ? { id: a.id, login: a.login, token: a.key } : { id: a.id, login: a.login });
    const mail = (a) => send("mail", this.mailState(a));
    const handlers = {
      login: (d) => {
        if (!isText(d?.token) || d.token === "") return;
        current = this.accounts.find((a) => a.key === d.token) ?? this.create(d.token);
        profile(current);
        mail(current);
      },
      login2: (d) => {
        const a = this.accounts.find((x) => x.login !== "" && x.login === d?.login);
        if (!a || a.pass !== d?.pass) return popup(texts.wrongPassword);
        profile(a, true);  // the client switches to the account's key and logs in again
      },
      register: (d, a) => {
        if (!isText(d?.login) || !isText(d?.pass) || d.login.length < 5 || d.pass.length < 5) {
          return popup(texts.badLogin);
        }
        if (this.accounts.some((x) => x !== a && x.login === d.login)) return popup(texts.loginTaken);
        a.login = d.login;
        a.pass = d.pass;
        profile(a);
      },
      saveMail: (d, a) => {
        if (!isText(d?.mail) || !/^[^@\s]+@[^@\s]+$/.test(d.mail)) return popup(texts.badAddress);
        if (a.mail !== 0) return mail(a);
        a.address = d.mail;
        a.mail = 1;
        mail(a);
      },
      confirmMail: (d, a) => {
        if (a.mail !== 1) return mail(a);
        if (d?.code !== this.config.confirmCode) return popup(texts.wrongCode);
        a.mail = 2;
        a.delayUntil = Date.now() + this.config.waitSeconds * 1000;
        mail(a);
        // When the waiting period is over the client hears of it.
        setTimeout(() => socket.connected && mail(a), this.config.waitSeconds * 1000 + 100).unref();
      },
      confirmCancel: (d, a) => {
        if (a.mail === 1 || this.waiting(a)) {
          a.mail = 0;
          a.address = "";
          a.delayUntil = 0;
        }
        mail(a);
      },
      resetKey: (d, a) => {
        if (a.mail === 2 && !this.waiting(a)) a.mail = 3;
        mail(a);
      },
      resetConfirm: (d, a) => {
        if (a.mail !== 3) return mail(a);
        if (d?.code !== this.config.resetCode) return popup(texts.wrongCode);
        a.key = this.config.newKey ?? crypto.randomBytes(16).toString("hex").toUpperCase();
        a.keyChangedAt = Date.now();
        a.mail = 2;
        popup(texts.newKeySent);
        mail(a);
      },
      resetCancel: (d, a) => {
        if (a.mail === 3) a.mail = 2;
        mail(a);
      },
      resetMail: (d, a) => {
        if (a.mail === 2 && !this.waiting(a)) {
          a.resetUntil = Date.now() + this.config.unlinkSeconds * 1000;
        }
        mail(a);
      },
      resetMailCancel: (d, a) => {
        a.resetUntil = 0;
        mail(a);
      },
      syncMail: (d, a) => mail(a),
      recoverKey: (d) => {
        const a = this.accounts.find((x) => x.address !== "" && x.address === d?.mail && x.mail >= 2);
        if (!a || this.waiting(a)) return popup(texts.unknownAddress);
        popup(texts.keySent, { recover: 1 });
      },
    };
    return {
      received: (event, data) => {
        const handler = handlers[event];
        if (!handler || this.skip.has(event)) return;
        // Only login, login2 and recoverKey make sense before a login.
        if (!current && !["login", "login2", "recoverKey"].includes(event)) return;
        handler(data, current);
      },
    };
  }

  create(key) {
    const a = { id: this.nextId++, key, login: "", pass: "", mail: 0, address: "", delayUntil: 0,
                resetUntil: 0, keyChangedAt: 0 };
    this.accounts.push(a);
    return a;
  }

  waiting(a) {
    return a.delayUntil > Date.now();
  }

  // The "mail" event of an account: its state, the waiting period with the address, the age of
  // the last key change, the unlink process; an unlink that has run its course unbinds.
  mailState(a) {
    const now = Date.now();
    if (a.resetUntil && a.resetUntil <= now) {
      Object.assign(a, { mail: 0, address: "", resetUntil: 0 });
    }
    const state = { mail: a.mail };
    if (this.waiting(a)) {
      state.delay = Math.ceil((a.delayUntil - now) / 1000);
      state.address = a.address;
    }
    if (a.mail === 2 && a.keyChangedAt) state.changeAgo = Math.floor((now - a.keyChangedAt) / 1000);
    if (a.resetUntil) state.resetMail = Math.ceil((a.resetUntil - now) / 1000);
    return state;
  }
}
