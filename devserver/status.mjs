// What the game server keeps telling an admitted player besides the world's records, for the
// windows that show it, and the players who stand still. All of it is off unless the scenario's
// "world" asks for it:
//   "pocket":   the "pocket" snapshot, sent at admission and every 5 s
//   "hud":      the "HUD" snapshot (the security tips' "sec", the moderation rank "root", the
//               build chooser "ps" ...), sent every second; a task "securityEnd" from the client
//               takes "sec" out of it, as a real server does once the tips were read
//   "notices":  [{"after": MS, "emit": EVENT, "data": {...}}, ...], each sent once, MS after
//               admission ("notify", "alertObj", "showAlert", "showOk", "snd" ...)
//   "standing": [{"dx": DX, "dy": DY, "name": NAME}, ...], players standing that far (world
//               units) from the start, with ids 2001, 2002 ...
const POCKET_MS = 5000;
const HUD_MS = 1000;

export const statusDefaults = { pocket: null, hud: null, notices: [], standing: [] };

// The standing players, in the walkers' shape: a full state made by `stateOf(k, id, name)` (the
// walkers' own), placed DX, DY from the start, and a move that keeps it where it is.
export function standingPlayers(list, start, stateOf) {
  return (list ?? []).map((s, k) => {
    const id = 2001 + k;
    const state = { ...stateOf(k + 3, id, s.name ?? `Stander ${k + 1}`), msg: "", lW: 2 };
    Object.assign(state, { x: start.x + (s.dx ?? 0), y: start.y + (s.dy ?? 0) });
    return { id, state, turned: false, event: false, move() {} };
  });
}

// Starts the snapshots and notices of one admitted player; the timers go into `timers`.
export function startStatus(socket, options, timers) {
  const hud = options.hud ? { ...options.hud } : null;
  const every = (ms, send) => {
    send();
    const t = setInterval(send, ms);
    timers.push({ stop: () => clearInterval(t) });
  };
  if (options.pocket) every(POCKET_MS, () => socket.emit("pocket", options.pocket));
  if (hud) every(HUD_MS, () => socket.emit("HUD", hud));
  for (const notice of options.notices ?? []) {
    const t = setTimeout(() => socket.emit(notice.emit, notice.data ?? {}), notice.after ?? 0);
    timers.push({ stop: () => clearTimeout(t) });
  }
  return {
    received(event, data) {
      if (hud && event === "t" && data?.t === "securityEnd") delete hud.sec;
    },
  };
}
