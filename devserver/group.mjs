// The game server's groups: a test stand-in, not the game's rules. Every change is answered with
// "party" (the group window's content) and the next "HUD" snapshot carries the preview:
//
//   after "newPlayer"              -> "party" {"p", "s", "n"}: the invitation (if the scenario
//                                     has one), then every second "HUD" with "pI" while it waits
//                                     and "p" / "pR" while the player is in a group
//   task "partyAccept"             the player joins the inviter's group -> "party" with the group
//   task "partyDecline"            the invitation goes -> "party" {}
//   task "party"                   -> "party" with "o" 1 (a player in no group forms one alone)
//   "partyInvite" {"id"}           the invited player joins a second later (the player leads a
//                                     group it forms)
//   "leaderMember" {"id"}          the leader hands the group over -> "party"
//   "kickMember" {"id"}            the leader removes a member, or the player leaves (its own
//                                     id) -> "party" {} and snapshots without "p"
//   "sendPartyMessage" {"message"} the message comes last in the chat -> "party"
//
// The scenario's "game": {"group": {...}} turns it on: own (the player's id, 1 by default),
// invite ({"id", "s", "n", "r"}: who invites, or null), inviteAfterMs, members (the group the
// player is in at the start, led by the first, or []), chat ([{"n", "m", "t"}]).
// The world's own "hud" snapshots carry no "p" and would close the window: leave them out.

const HUD_MS = 1000;
const DEFAULTS = {
  own: 1,
  invite: { id: 3101, s: 5, r: 17, n: "Kira" },
  inviteAfterMs: 1500,
  members: [],
  chat: [
    { n: "Kira", m: "Meet at the gas station", t: 3700 },
    { n: "Ann", m: "On my way", t: 95 },
    { n: "Kira", m: "Bring bandages", t: -1 },
  ],
};
// The players who join the groups of this stand-in, with their badge numbers on the preview.
const OTHERS = [
  { id: 3102, s: 2, r: 29, n: "Ann", b: 2 },
  { id: 3103, s: 7, r: 35, n: "Bo", b: 0 },
];

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.options = options;
    this.me = { id: options.own, s: 1, r: 12, n: "Me", b: 0 };
    this.members = options.members.map((m) => ({ b: 0, ...m }));
    this.leader = this.members[0]?.id ?? -1;
    if (this.members.length && !this.members.some((m) => m.id === this.me.id))
      this.members.push(this.me);
    this.chat = options.chat.map((c) => ({ ...c }));
    this.invitation = null;
    this.timers = [];
    socket.on("disconnect", () => this.timers.forEach((t) => clearTimeout(t)));
  }

  start() {
    if (this.timers.length) return;
    if (this.options.invite) {
      this.timers.push(setTimeout(() => {
        this.invitation = this.options.invite;
        const { s, n } = this.invitation;
        this.socket.emit("party", { p: 1, s, n });
      }, this.options.inviteAfterMs));
    }
    this.timers.push(setInterval(() => this.hud(), HUD_MS));
  }

  inGroup() {
    return this.members.length > 0;
  }

  hud() {
    const d = {};
    if (this.invitation) d.pI = 1;
    if (this.inGroup()) {
      d.p = this.members.map((m) => m.s).join(",");
      d.pR = this.members.map((m) => m.b ?? 0).join(",");
    }
    this.socket.emit("HUD", d);
  }

  party(open) {
    const body = { l: this.leader, m: this.members.map(({ id, s, r, n }) => ({ id, s, r, n })),
      chat: this.chat };
    if (open) body.o = 1;
    this.socket.emit("party", body);
    this.hud();
  }

  formAlone() {
    this.members = [this.me];
    this.leader = this.me.id;
  }

  received(event, data) {
    const body = data && typeof data === "object" ? data : {};
    const task = event === "t" ? body.t : undefined;
    if (event === "newPlayer") return this.start();
    if (task === "partyAccept" && this.invitation) {
      const inviter = { b: 1, ...this.invitation };
      this.invitation = null;
      this.members = [inviter, this.me, { ...OTHERS[0] }];
      this.leader = inviter.id;
      return this.party(false);
    }
    if (task === "partyDecline") {
      this.invitation = null;
      this.socket.emit("party", {});
      return this.hud();
    }
    if (task === "party") {
      if (!this.inGroup()) this.formAlone();
      return this.party(true);
    }
    if (event === "partyInvite" && Number.isInteger(body.id)) {
      if (!this.inGroup()) this.formAlone();
      const joining = OTHERS.find((o) => !this.members.some((m) => m.id === o.id));
      if (!joining || this.members.length >= 4) return;
      this.timers.push(setTimeout(() => {
        this.members.push({ ...joining, id: body.id });
        this.party(false);
      }, 1000));
      return;
    }
    const member = this.members.find((m) => m.id === body.id);
    if (event === "leaderMember" && member && this.leader === this.me.id) {
      this.leader = member.id;
      return this.party(false);
    }
    if (event === "kickMember" && member) {
      if (member.id === this.me.id) {
        this.members = [];
        this.leader = -1;
        this.socket.emit("party", {});
        return this.hud();
      }
      if (this.leader !== this.me.id) return;
      this.members = this.members.filter((m) => m !== member);
      return this.party(false);
    }
    if (event === "sendPartyMessage" && typeof body.message === "string" && this.inGroup()) {
      this.chat.push({ n: this.me.n, m: body.message, t: 0 });
      return this.party(false);
    }
  }
}

export class Group {
  constructor(options = {}) {
    this.options = { ...DEFAULTS, ...options };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.options);
    return { received: (event, data) => session.received(event, data) };
  }
}
