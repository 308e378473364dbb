// Writes the README's pictures of the HUD into docs/screenshots/ (not a test), in English and
// Russian, from the real client against the dev server's world of objects and its scripted "HUD"
// snapshots: the HUD with most of its elements on (timers, badges, target, arena score, trader,
// group strip, dark tiles, the highlighted object, bubbles of hidden messages); build mode with
// its frames and the aim stick; the battle camera with the fishing screen.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/hud_screenshots.mjs
import path from "node:path";
import { reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";
import { HUD_SNAPSHOTS } from "./hud_snapshots.mjs";

const out = screenshotFolder();
const names = ["hud", "hud-build", "hud-modes"];

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  // Admitted at about 0.7 s; the snapshots change every 2.5 s; chat bubbles show from the walkers'
  // second full records, 5 s after admission.
  const world = { walkers: 3, objects: true, hudSequence: { everyMs: 2500, snapshots: HUD_SNAPSHOTS } };
  jobs.push([names.map(file), runScenario({
    scenario: { game: { world } },
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", "30"],
    inputScript: ["0.5 click Sector3Button", `9.4 shot ${file(names[0])}`,
      `11.9 shot ${file(names[1])}`, `14.4 shot ${file(names[2])}`, "15 quit"].join("\n") + "\n",
    timeoutMs: 60000,
  })]);
}
await reportScreenshots(jobs);
