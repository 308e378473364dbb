// Writes the README's pictures of the arena lobby into docs/screenshots/ (not a test), in English
// and Russian, from the real client against the dev server's arena: the lobby with a selected room
// the player has joined, and the score of a running match.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/arena_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("arena-lobby")], gameScenePictures(lang,
    { world: { walkers: 0 }, arena: { enter: 1500 }, playerAdded: { arenaSub: 1, arenaLvl: 1 } }, [
      "4 click ArenaRoom1",
      "5 click ArenaJoinRedTeam",
      `6 shot ${file("arena-lobby")}`,
      "6.5 quit",
    ])]);
  jobs.push([[file("arena-match")], gameScenePictures(lang,
    { world: { walkers: 1, hud: { a: 1, sR: 7, sB: 12, aT: 185 } }, arena: { enter: 1500 } }, [
      `5 shot ${file("arena-match")}`,
      "5.5 quit",
    ])]);
}
await reportScreenshots(jobs);
