// What each server does by default: the least of a lobby and of a game server that lets the client
// log in, pick a game server, choose a sector and be admitted. A scenario replaces any of it.
//
// Values written "$name" are filled in when the action runs (see resolve() in server.mjs):
// "$data.KEY" from the triggering payload, "$gamePort" and "$gameHost" from the listeners.

const welcome = [{ emit: "welcome", data: {} }];
const pong = [{ emit: "pong1", data: {} }];

export const lobbyFlow = {
  connection: welcome,
  events: {
    ping1: pong,
    login: [{ emit: "loggedIn", data: {} }],
    // An up-to-date client gets no answer; scenarios send "updateRequired" here.
    checkUpdates: [],
    // The menu handles no answer to it; it is only recorded.
    getRatings: [],
    // Names the local game server for both routes: "ip" and "port" for the direct route, "host"
    // for the domain route (the game server's wss:// listener).
    connectToTheServer: [
      { emit: "srvRdy", data: { ip: "127.0.0.1", port: "$gamePort", host: "$gameHost" } },
    ],
  },
  udp: [],
};

// The five sectors of the sectors panel; the client shows the panel whatever the payload holds.
const sectors = { sectors: [0, 1, 2, 3, 4].map((id) => ({ id })) };

// extra: keys a scenario adds to (or overrides in) "playerAdded", e.g. {"classic": 1}.
export function gameFlow(extra = {}) {
  const playerAdded = {
    unit_id: 1,
    sector: "$data.id",
    minX: 50,
    minY: 50,
    maxX: 10000,
    maxY: 10000,
    ...extra,
  };
  return {
    connection: welcome,
    events: {
      ping1: pong,
      newPlayer: [{ emit: "sectors", data: sectors }],
      sector: [{ emit: "playerAdded", data: playerAdded }],
    },
    udp: [],
    // The walking players of walkers.mjs, started by "playerAdded": {} keeps their defaults,
    // false turns them off.
    world: {},
    // The player's items (items.mjs): {} keeps their defaults, false turns them off.
    items: {},
  };
}
