// Writes the README's pictures of the non-player characters into docs/screenshots/ (not a test),
// in English and Russian, from the real client against the dev server's six NPC objects: the shop
// with its quest mark, the institute and the four characters under their captions, and the trader
// panel of the informant with its talk button.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/npc_screenshots.mjs
import path from "node:path";
import { gameSceneArgs, reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = path.join(out, `npc-${lang.toLowerCase()}.png`);
  // The server names the character in the player's language.
  const dia = lang === "EN" ? "Informant" : "Информатор";
  const world = { walkers: 0, npcs: true, hudSequence: { everyMs: 1500, snapshots: [{ dia }] } };
  jobs.push([[file], runScenario({
    scenario: { game: { world } },
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000", quitAfter: 20 }),
    inputScript: ["0.5 click Sector3Button", `3 shot ${file}`, "3.5 quit"].join("\n") + "\n",
    timeoutMs: 40000,
  })]);
}
await reportScreenshots(jobs);
