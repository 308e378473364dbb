// Writes the README's pictures of the world map, fishing and the house tile into
// docs/screenshots/ (not a test), in English and Russian, from the real client against the dev
// server's stand-in (devserver/map.mjs): the map with every kind of marker, a catch running, the
// fish catalogue, and a house tile from outside and from inside.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/map_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, map, lines, world = { walkers: 0 }) {
  return gameScenePictures(lang, { world, map }, lines);
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("map")], run(lang, { travel: true }, [
    "4 click MapButton",
    `5.5 shot ${file("map")}`,
    "6.5 quit",
  ])]);
  jobs.push([[file("fishing"), file("fish-catalogue")], run(lang, { rod: true, caught: [0, 2, 3] }, [
    "4 click fishingButton",
    "5.5 click fishingStartProcessButton",
    "5.6 pointer down at fishingHoldButton",
    `7 shot ${file("fishing")}`,
    "7.2 pointer up at fishingHoldButton",
    "7.5 click fishingClose",
    "8.5 click OpenInventoryBagButton",
    "9 click inventoryStatsOpen",
    "9.5 click playerStatFishOpen",
    `10.5 shot ${file("fish-catalogue")}`,
    "11.5 quit",
  ])]);
  const objects = { walkers: 0, objects: true };
  jobs.push([[file("house")], run(lang, {}, [`6 shot ${file("house")}`, "7 quit"], objects)]);
  jobs.push([[file("house-inside")], run(lang, { inside: true }, [
    `6 shot ${file("house-inside")}`, "7 quit"], objects)]);
}
await reportScreenshots(jobs);
