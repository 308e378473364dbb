// The player's windows against the local game server: the pocket and the notices are drawn, the
// security tips are read through to "securityEnd", and a tap on a standing player opens the
// actions window, whose trade button then names that player.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { countDifferent, readPng } from "./png.mjs";
import { gameSceneArgs, repoRoot, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const scenarioFile = (name) =>
  JSON.parse(fs.readFileSync(path.join(repoRoot, "devserver/scenarios", name), "utf8"));
// The standing player of game-windows.json is drawn here (window pixels), inside the movement
// stick's corner of the screen.
const STANDER_AT = "380 425";

async function run(name, scenario, lines, seconds) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), `rotlan-e2e-windows-${name}-`));
  const shot = path.join(dataDir, "shot.png");
  const script = lines.map((l) => l.replace("{shot}", shot)).join("\n") + "\n";
  const result = await runScenario({
    scenario, dataDir, inputScript: script, timeoutMs: (seconds + 20) * 1000,
    args: gameSceneArgs({ token: TOKEN, quitAfter: seconds }),
  });
  const picture = fs.existsSync(shot) ? readPng(fs.readFileSync(shot)) : null;
  fs.rmSync(dataDir, { recursive: true, force: true });
  return { ...result, picture, name };
}

const sent = (r, event) =>
  r.records.filter((x) => x.server === "game" && x.type === "event" && x.event === event);

// The world of a scenario without what the windows show: the control pictures.
const bare = (scenario) => {
  const world = { ...scenario.game.world };
  for (const key of ["pocket", "hud", "notices"]) delete world[key];
  return { ...scenario, game: { ...scenario.game, world } };
};

const windows = scenarioFile("game-windows.json");
const classic = scenarioFile("game-windows-classic.json");
// Nine "Next" taps, each once the button has unlocked (6 s after opening, then 5.25 s apart).
const tips = ["0.5 click Sector3Button"];
for (let k = 0; k < 9; ++k) tips.push(`${(8 + 5.6 * k).toFixed(1)} click securityNextButton`);
tips.push("56 quit");

const [normal, normalBare, classicRun, classicBare, tipsRun] = await Promise.all([
  run("normal", windows, ["0.5 click Sector3Button", "4.5 shot {shot}",
    `6.5 pointer down ${STANDER_AT}`, `6.6 pointer up ${STANDER_AT}`,
    "8 click InteractWindowTradeInviteButton", "9 quit"], 12),
  run("normal-bare", bare(windows), ["0.5 click Sector3Button", "4.5 shot {shot}", "5 quit"], 8),
  run("classic", classic, ["0.5 click Sector3Button", "4 shot {shot}", "4.5 quit"], 8),
  run("classic-bare", bare(classic), ["0.5 click Sector3Button", "4 shot {shot}", "4.5 quit"], 8),
  run("tips", scenarioFile("game-windows-tips.json"), tips, 60),
]);

for (const r of [normal, normalBare, classicRun, classicBare, tipsRun]) {
  assert.equal(r.timedOut, false, `${r.name}: the client hung`);
  assert.equal(r.signal, null, `${r.name}: the client died of ${r.signal}\n${r.stderr}`);
  assert.equal(r.exitCode, 0, `${r.name}: ${r.stderr}`);
  assert.ok(!/\[error\]/.test(r.log), `${r.name}: errors in the log:\n${r.log}`);
  assert.ok(!r.log.includes(TOKEN), `${r.name}: the access key reached the log`);
}
for (const r of [normal, normalBare, classicRun, classicBare]) {
  assert.ok(r.picture, `${r.name}: no screenshot`);
}

// (a) The pocket and the notices are drawn: against the same world without them, the balance
// bar, the offer button, the notice box and (in classic mode) the notification rows change.
const regions = {
  balance: { x0: 0.58, y0: 0.01, x1: 0.9, y1: 0.07 },
  offer: { x0: 0.01, y0: 0.11, x1: 0.12, y1: 0.21 },
  noticeBox: { x0: 0.25, y0: 0.3, x1: 0.75, y1: 0.44 },
};
for (const [label, box] of Object.entries(regions)) {
  const n = countDifferent(normal.picture, normalBare.picture, box);
  assert.ok(n > 300, `${label}: only ${n} pixels differ with the pocket and notices`);
}
const rows = countDifferent(classicRun.picture, classicBare.picture,
  { x0: 0.66, y0: 0.15, x1: 0.99, y1: 0.42 });
assert.ok(rows > 1000, `the notification rows: only ${rows} pixels differ`);

// (b) A tap on the standing player opened the actions window on that player.
const invites = sent(normal, "sendTradeInvite");
assert.equal(invites.length, 1, "the actions window did not open on the standing player");
assert.deepEqual(invites[0].data, { id: 2001 });

// (c) The tips were read through: the last "Next" sends "securityEnd", once.
const ends = sent(tipsRun, "t").filter((x) => x.data?.t === "securityEnd");
assert.equal(ends.length, 1, `"securityEnd" sent ${ends.length} times`);

console.log(`window tests passed (notification rows: ${rows} pixels)`);
