// Writes the README's pictures of the skills pages into docs/screenshots/ (not a test), in
// English and Russian, from the real client against the dev server's skills
// (devserver/scenarios/game-skills.json): the list of learnt skills and the three offers.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/skills_screenshots.mjs
import fs from "node:fs";
import path from "node:path";
import { gameSceneArgs, reportScreenshots, repoRoot, runScenario, screenshotFolder }
  from "./run_scenario.mjs";

const out = screenshotFolder();
const scenario = JSON.parse(
  fs.readFileSync(path.join(repoRoot, "devserver/scenarios/game-skills.json"), "utf8"));

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("skills-list"), file("skills-choice")], runScenario({
    scenario,
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000", quitAfter: 14 }),
    inputScript: [
      "0.5 click Sector3Button",
      "3.5 click menuOpenButton",
      "3.8 click openSkills",
      `4.6 shot ${file("skills-list")}`,
      "5 click skillsUp",
      `5.8 shot ${file("skills-choice")}`,
      "6.2 quit",
    ].join("\n") + "\n",
    timeoutMs: 40000,
  })]);
}
await reportScreenshots(jobs);
