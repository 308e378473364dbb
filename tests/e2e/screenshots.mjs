// Writes the README's pictures into docs/screenshots/ (not a test): the sectors panel, the menu's
// main page after login and the game scene among the dev server's walking players, in English and
// Russian, from the real client against the local servers.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/screenshots.mjs
import fs from "node:fs";
import path from "node:path";
import { repoRoot, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

const shots = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  // The game scene once "sectors" has arrived.
  shots.push([file("sectors"), runScenario({
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", `lang=${lang}`, "--input-script", "{inputScript}", "--quit-after", "10"],
    inputScript: `2 shot ${file("sectors")}\n3 quit\n`,
  })]);
  // The menu logged in over the domain route, with the privacy policy accepted.
  shots.push([file("menu"), runScenario({
    tls: true,
    args: ["--headless", "--data-dir", "{dataDir}", "--set", `lang=${lang}`,
      "--build", "lobbyHost=127.0.0.1:{lobbyTlsPort}", "--ca-file", "{caFile}",
      "--input-script", "{inputScript}", "--quit-after", "10"],
    inputScript: `1.5 click policyAccept\n2.5 shot ${file("menu")}\n3.5 quit\n`,
  })]);
}
// Admitted to a sector among the walkers, once the admission cover has faded (2.5 s), in both
// languages.
for (const lang of ["EN", "RU"]) {
  const crowd = path.join(out, `crowd-${lang.toLowerCase()}.png`);
  shots.push([crowd, runScenario({
    scenario: { game: { world: { walkers: 8 } } },
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", "12"],
    inputScript: `0.5 click Sector3Button\n5.5 shot ${crowd}\n6.5 quit\n`,
  })]);
}
let failed = false;
for (const [file, run] of shots) {
  const result = await run;
  const ok = result.exitCode === 0 && fs.existsSync(file);
  failed ||= !ok;
  console.log(`${ok ? "wrote" : "FAILED"} ${path.relative(repoRoot, file)}`);
  if (!ok) console.error(result.stderr);
}
process.exit(failed ? 1 : 0);
