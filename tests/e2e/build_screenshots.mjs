// Writes the README's pictures of build mode and the builds list into docs/screenshots/ (not a
// test), in English and Russian, from the real client against the dev server's stand-in
// (devserver/build.mjs): the chooser with the frames up and one frame selected, and the list of
// three buildings.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/build_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const buildings = ["wwall", "fp", "bed"];

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const game = (build) => ({ world: { walkers: 0 }, map: false, build: { buildings, ...build } });
  jobs.push([[file("build-mode")], gameScenePictures(lang, game({ chooser: true, mode: 1 }), [
    "4.5 click selectFrame1",
    `5.5 shot ${file("build-mode")}`,
    "6 quit",
  ])]);
  jobs.push([[file("builds-list")], gameScenePictures(lang, game({}), [
    "4.5 click buildEditButton",
    `5.5 shot ${file("builds-list")}`,
    "6 quit",
  ])]);
}
await reportScreenshots(jobs);
