// Writes the README's pictures of the character sheet and the containers into docs/screenshots/
// (not a test), in English and Russian, from the real client against the dev server's item
// world: the sheet with its statistics open, the storage, the sleeping bag with its extension
// offer, the campfire with its history, and the workbench.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/containers_screenshots.mjs
import path from "node:path";
import { gameSceneArgs, reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, items, lines, classic = false) {
  const game = { world: { walkers: 0 }, items };
  if (classic) game.playerAdded = { classic: 1 };
  return runScenario({
    scenario: { game },
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000" }),
    inputScript: ["0.5 click Sector3Button", "4 click OpenInventoryBagButton", ...lines]
      .join("\n") + "\n",
    timeoutMs: 60000,
  });
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  // The storage, then back to the sheet with its statistics unfolded.
  jobs.push([[file("storage"), file("sheet")], run(lang, { container: "storage" }, [
    `5.5 shot ${file("storage")}`,
    "6 click backToChar",
    "6.5 click inventoryStatsOpen",
    `7 shot ${file("sheet")}`,
    "8 quit",
  ])]);
  jobs.push([[file("sleeping-bag")], run(lang, { container: "bed" }, [
    "5 click openBedButton",
    `5.5 shot ${file("sleeping-bag")}`,
    "6.5 quit",
  ], true)]);
  jobs.push([[file("campfire")], run(lang, { container: "fire" }, [
    `5.5 shot ${file("campfire")}`,
    "6.5 quit",
  ])]);
  jobs.push([[file("workbench")], run(lang, { container: "bench" }, [
    `5.5 shot ${file("workbench")}`,
    "6.5 quit",
  ])]);
}
await reportScreenshots(jobs);
