// Writes the README's pictures of shots into docs/screenshots/ (not a test), in English and
// Russian: the player holds the shoot stick to the right at the dev server's zombie, so the aim
// point, the range dots and a tracer show; the walkers' bullets fly; the lines lead to the
// selected walker and to the quest target.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/shots_screenshots.mjs
import fs from "node:fs";
import path from "node:path";
import { gameSceneArgs, repoRoot, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
// A short cooldown and frequent walkers' shots, so a tracer and a bullet are in flight whenever
// the picture is taken.
const world = {
  walkers: 3,
  hud: { j: 1, w: "AK47", di: 6, sCd: 0.18, bu: 99, s: 0, ti: 1002, tt: "p" },
  shots: { everyMs: 100, target: { dx: 5, dy: 0.7 }, quest: { dx: -5, dy: 4 } },
};
const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = path.join(out, `shots-${lang.toLowerCase()}.png`);
  jobs.push(runScenario({
    scenario: { game: { world } },
    args: gameSceneArgs({ lang, token: "00000000000000000000000000000000" }),
    inputScript: ["0.5 click Sector3Button", "2.5 pointer down at variableJoystickShooter",
      "2.6 pointer move at variableJoystickShooter 70 5",
      "2.7 pointer move at variableJoystickShooter 140 10", `4.55 shot ${file}`, "5 quit"]
      .join("\n") + "\n",
    timeoutMs: 60000,
  }).then((result) => [result, file]));
}
let failed = false;
for (const job of jobs) {
  const [result, f] = await job;
  const ok = result.exitCode === 0 && fs.existsSync(f);
  failed ||= !ok;
  console.log(`${ok ? "wrote" : "FAILED"} ${path.relative(repoRoot, f)}`);
  if (result.exitCode !== 0) console.error(result.stderr);
}
process.exit(failed ? 1 : 0);
