// The lobby's servers and regions: a test stand-in for the menu's server list. After "loggedIn"
// the lobby names the regions to ping ("regions"); "playerView" {"id"} answers with the account's
// character on that server, a player state record.
//
// The scenario's "lobby": {"servers": {...}} changes it; false turns it off:
//   regions ({"RU": address, ...}: the default is 127.0.0.1 to 127.0.0.4, all loopback),
//   views ({"1": record, ...}: a server's record; null: that server has none).

const LOOKS = { sk: 0, s1: 3, s2: 2, s3: 1, w: "AK47", aa: 1, lW: 1 };

const defaults = {
  regions: { RU: "127.0.0.1", US: "127.0.0.2", EU: "127.0.0.3", SEA: "127.0.0.4" },
  views: {
    1: { s: 1, r: 12, name: "Walker", ...LOOKS },
    2: { s: 2, r: 5, name: "Hunter", ...LOOKS, sk: 2, s1: 5 },
    3: { s: 3, r: 31, name: "Nomad", ...LOOKS, sk: 3, s1: 7, w: "P" },
    4: { s: 4, r: 2, name: "", ...LOOKS, sk: 1 },
  },
};

export class LobbyServers {
  constructor(config = {}) {
    this.regions = config.regions ?? defaults.regions;
    this.views = { ...defaults.views, ...(config.views ?? {}) };
  }

  connect(socket) {
    return {
      received: (event, data) => {
        if (event === "login") {
          // Just after the flow's "loggedIn".
          setImmediate(() => socket.emit("regions", this.regions));
        } else if (event === "playerView") {
          const view = this.views[String(data?.id)];
          if (view) socket.emit("playerView", view);
        }
      },
    };
  }
}
