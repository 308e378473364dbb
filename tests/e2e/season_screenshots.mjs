// Writes the README's pictures of the events window and the season pass into docs/screenshots/
// (not a test), in English and Russian, from the real client against the dev server's season
// model: the daily tasks with the chest, the monster hunt's track, the reward track and the
// daily missions.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/season_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, lines) {
  return gameScenePictures(lang, { world: { walkers: 0 } }, lines);
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const names = ["events", "events-track", "season-pass", "season-pass-missions"];
  jobs.push([names.map(file), run(lang, [
    "4 click SeasonButton",
    `5 shot ${file("events")}`,
    "5.5 click newEventTopMenuList/0",
    `6.5 shot ${file("events-track")}`,
    "7 click newEventsClose",
    "7.5 click bpOpen",
    `8.5 shot ${file("season-pass")}`,
    "9 click bpOpenDaily",
    `10 shot ${file("season-pass-missions")}`,
    "10.5 quit",
  ])]);
}
await reportScreenshots(jobs);
