// The game server's clans: a test stand-in, not the game's rules. Every change is answered with
// the whole window again, as the real server does.
//
//   "clanData" {}                 -> "clanData": the own clan's page, or the list of clans to join
//   "joinClan" {"id"}, "createClan" {"name"}, "invitationClanAccept" {}
//                                 the player becomes a member (the leader of a new clan), then
//                                 the page
//   "saveDescription" {"description"}, "setAlliance" {"s1", "s2", "s3"}, "tCA" {} (access
//   open / closed), "setRegion" {} (the next region), task "addMoneyToClan500" (+500 balance),
//   "setLeaderClanMember" {"id"} (a change of leader in 3 days), "setLeaderCancel" {}
//                                 -> the page
//   "cMems" {}, "upClanMember" / "downClanMember" {"id"} (role 2 / 0), "removeClanMember" {"id"}
//                                 -> "cMems"; removing oneself leaves the clan (-> the list)
//   "sendToClan" {"message"}      -> "cChat" with the message last
//   "clanInvite" {"id"}, "invitationClanDecline" {}, task "clanAdvise": only recorded
//
// The scenario's "game": {"clans": {...}} changes the start; false turns it off:
//   member (true: the player is in the clan "Night Owls"), leader (true: the player leads it),
//   own (the player's id, 1 by default). Set the world's "ownClan" to the clan id (12) too, or
//   the own record closes the page.

const CLANS = [
  { id: 12, r: 6, n: "Night Owls", o: 4 },
  { id: 31, r: 1, n: "Wolves", o: 0 },
  { id: 44, r: 14, n: "Iron Ravens", o: 9 },
  { id: 58, r: 3, n: "Dust Walkers", o: 1 },
];
const REGIONS = ["EU", "RU", "US", "SEA"];
const TASKS = [
  { t: "kill", i: "z", a: 500, d: 320, g: 0, tu: 86000, r: { t: "bullets", a: 200 } },
  { t: "do", i: "f", a: 40, d: 40, g: 1, tu: 86000, r: { t: "medkit", a: 3 } },
  { t: "kill", i: "boss", a: 5, d: 1, g: 0, tu: 40000, r: { t: "metal", a: 50 } },
  { t: "do", i: "h", a: 100, d: 12, g: 0, tu: 40000 },
];

const DEFAULTS = { member: true, leader: true, own: 1 };

class Session {
  constructor(socket, options) {
    this.socket = socket;
    this.own = Number(options.own);
    this.member = Boolean(options.member);
    this.clan = {
      name: "Night Owls", balance: 12500, lvl: 6, nexp: 21000, open: 1, region: 0,
      description: "We hunt at night. Camps at the old mill.", alliance: [1, 2, 3], newL: 0,
      next: "",
    };
    this.leader = options.leader ? this.own : 2;
    // [badge, nickname, id, role, option, second number, portrait, seconds since seen]
    this.members = [
      [34, "Me", this.own, this.leader === this.own ? 1 : 0, 1, 120, 0, 0],
      [28, "Raven", 2, this.leader === 2 ? 1 : 2, 1, 95, 3, 40],
      [15, "", 3, 0, 1, 12, 5, 4000],
      [9, "Moss", 4, 0, 1, 4, 2, 200000],
    ];
    this.chat = [
      ["Raven", "Camp at the mill tonight?", 4000],
      ["Moss", "I bring the fuel.", 600],
      ["Raven", "Ok, 9 pm.", 20],
    ];
  }

  page() {
    if (!this.member) return { newClans: CLANS };
    const c = this.clan;
    const page = {
      name: c.name,
      objs: { m: c.balance, mems: this.members.length, r: REGIONS[c.region], q: TASKS },
      newL: c.newL, raided: 2, pvp: 41, pve: 1380, l: this.leader, o: c.open, lvl: c.lvl,
      nexp: c.nexp, d: c.description,
      a0: c.alliance[0], a1: c.alliance[1], a2: c.alliance[2],
    };
    if (c.newL > 0) page.objs.newL = { n: c.next };
    return page;
  }

  sendPage() {
    this.socket.emit("clanData", this.page());
  }

  sendMembers() {
    const role = (m) => (m[2] === this.leader ? 1 : m[3] === 1 ? 0 : m[3]);
    this.socket.emit("cMems", { m: 30, l: this.members.map((m) => [...m.slice(0, 3), role(m),
      ...m.slice(4)]) });
  }

  member_(id) {
    return this.members.find((m) => m[2] === Number(id));
  }

  received(event, data) {
    const c = this.clan;
    switch (event) {
      case "clanData": return this.sendPage();
      case "joinClan": {
        const clan = CLANS.find((k) => k.id === Number(data?.id));
        if (!clan) return undefined;
        this.member = true;
        c.name = clan.n;
        return this.sendPage();
      }
      case "createClan":
        if (typeof data?.name !== "string" || data.name === "") return undefined;
        this.member = true;
        this.leader = this.own;
        c.name = data.name;
        return this.sendPage();
      case "invitationClanAccept":
        this.member = true;
        return this.sendPage();
      case "saveDescription":
        if (typeof data?.description === "string") c.description = data.description;
        return this.sendPage();
      case "setAlliance":
        c.alliance = ["s1", "s2", "s3"].map((k) => Number(data?.[k]) || 0);
        return this.sendPage();
      case "tCA":
        c.open = c.open === 1 ? 0 : 1;
        return this.sendPage();
      case "setRegion":
        c.region = (c.region + 1) % REGIONS.length;
        return this.sendPage();
      case "setLeaderClanMember": {
        const m = this.member_(data?.id);
        if (!m) return undefined;
        c.newL = 259200;
        c.next = m[1];
        return this.sendPage();
      }
      case "setLeaderCancel":
        c.newL = 0;
        return this.sendPage();
      case "cMems": return this.sendMembers();
      case "upClanMember":
      case "downClanMember": {
        const m = this.member_(data?.id);
        if (m) m[3] = event === "upClanMember" ? 2 : 0;
        return this.sendMembers();
      }
      case "removeClanMember":
        if (Number(data?.id) === this.own) {
          this.member = false;
          return this.sendPage();
        }
        this.members = this.members.filter((m) => m[2] !== Number(data?.id));
        return this.sendMembers();
      case "sendToClan":
        if (typeof data?.message !== "string" || data.message === "") return undefined;
        this.chat.push(["Me", data.message, 0]);
        return this.socket.emit("cChat", { l: this.chat });
      case "newPlayer":
        return this.socket.emit("cChat", { l: this.chat });
      case "t":
        if (data?.t === "addMoneyToClan500") {
          c.balance += 500;
          this.sendPage();
        }
        return undefined;
      default:
        return undefined;
    }
  }
}

export class Clans {
  constructor(options = {}) {
    this.options = { ...DEFAULTS, ...options };
  }

  // The hooks of one connection.
  connect(socket) {
    const session = new Session(socket, this.options);
    return { received: (event, data) => session.received(event, data) };
  }
}
