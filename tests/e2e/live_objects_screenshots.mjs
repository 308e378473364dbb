// Writes the README's pictures of the living world objects into docs/screenshots/ (not a test),
// in English and Russian, from the real client against the dev server's living objects: walking
// creatures and pets with hp bars and names, damage numbers, the turret turned and attacking,
// walls (the one by the own avatar faded), the damage area and the grid area.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/live_objects_screenshots.mjs
import path from "node:path";
import { reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = path.join(out, `live-objects-${lang.toLowerCase()}.png`);
  jobs.push([[file], runScenario({
    scenario: { game: { world: { walkers: 0, objects: "live" } } },
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", "20"],
    inputScript: ["0.5 click Sector3Button", `3.3 shot ${file}`, "4 quit"].join("\n") + "\n",
    timeoutMs: 60000,
  })]);
}
await reportScreenshots(jobs);
