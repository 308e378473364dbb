// Writes the README's pictures of the quests, the tutorial and the pet into docs/screenshots/
// (not a test), in English and Russian, from the real client against the dev server's quest
// model: the quest list with the tutorial dialog, a quest's window, the informant's dialog with
// its rewards, and the pet window.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/quests_screenshots.mjs
import path from "node:path";
import { gameSceneArgs, reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const world = { walkers: 0, hudSequence: { everyMs: 1500, snapshots: [{ dia: "Informant" }] } };
const quests = { pet: { bought: 1, s: 2, up1: 3, up2: 1, up3: 2 } };

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const names = ["quests", "quest-window", "npc-quest", "pet"].map(file);
  jobs.push([names, runScenario({
    scenario: { game: { world, quests } },
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000" }),
    inputScript: [
      "0.5 click Sector3Button",
      `3.5 shot ${names[0]}`,
      "4 click QuestListContent/0/QuestElemButton",
      `4.8 shot ${names[1]}`,
      "5.2 click questCloseButton",
      "5.7 click InteractButton",
      "6.2 click nQCloseButton",
      `6.8 shot ${names[2]}`,
      "7.2 click nQCloseButton",
      "7.7 click menuOpenButton",
      "8.2 click PetButton",
      `9.2 shot ${names[3]}`,
      "10 quit",
    ].join("\n") + "\n",
    timeoutMs: 60000,
  })]);
}
await reportScreenshots(jobs);
