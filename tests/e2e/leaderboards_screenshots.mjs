// Writes the README's pictures of the rating panel into docs/screenshots/ (not a test), in
// English and Russian, from the real client against the dev server's leaderboards: a player
// board and the daily clan competition, opened from the main menu.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/leaderboards_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("rating-players"), file("rating-clans")],
    gameScenePictures(lang, { world: { walkers: 0 } }, [
      "4 click menuOpenButton",
      "4.6 click openNewRating",
      `5.6 shot ${file("rating-players")}`,
      "6 click newRatingGetWeekly",
      `7 shot ${file("rating-clans")}`,
      "7.5 quit",
    ])]);
}
await reportScreenshots(jobs);
