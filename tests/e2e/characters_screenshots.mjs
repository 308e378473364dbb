// Writes the README's pictures of the characters window, the contracts and the laboratory into
// docs/screenshots/ (not a test), in English and Russian, from the real client against the dev
// server's characters: the survivors list, a character's page, the contracts panel, five cards
// turned over, the laboratory and its squad picker.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/characters_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, lines) {
  return gameScenePictures(lang, { world: { walkers: 0, hud: { pL: 1 } } }, lines);
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("survivors"), file("survivor-page")], run(lang, [
    "4 click menuOpenButton",
    "4.5 click openCharButton",
    `5.5 shot ${file("survivors")}`,
    "6 click newCharsElemFighter",
    `7 shot ${file("survivor-page")}`,
    "7.5 quit",
  ])]);
  jobs.push([[file("contracts"), file("contract-cards")], run(lang, [
    "4 click menuOpenButton",
    "4.5 click menuButtonOpenChars",
    "5 click openContractChances",
    `5.5 shot ${file("contracts")}`,
    "6 click openContract5Button",
    `12 shot ${file("contract-cards")}`,
    "12.5 quit",
  ])]);
  jobs.push([[file("lab"), file("lab-squad")], run(lang, [
    "4.5 click pumpOpenLab",
    `5.5 shot ${file("lab")}`,
    "6 click squadCharChange3",
    `7 shot ${file("lab-squad")}`,
    "7.5 quit",
  ])]);
}
await reportScreenshots(jobs);
