// Writes the README's pictures into docs/screenshots/ (not a test): the sectors panel, the menu's
// main page after login, the account's pages, e-mail panels, saved keys and confirm window, the
// game scene among the dev server's walking players and the player's windows (window_shots.mjs),
// in English and Russian, from the real client against the local servers.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/screenshots.mjs
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { loginFlow, mailFlow, savedListFlow, savedKeysFile, KEYS } from "./account_flows.mjs";
import { repoRoot, runScenario, screenshotFolder } from "./run_scenario.mjs";
import { windowShots } from "./window_shots.mjs";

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
// The account, along the flows of the end-to-end tests; each picture is listed as it is taken.
for (const lang of ["EN", "RU"]) {
  const taken = [];
  const shot = (name) => {
    const file = path.join(out, `${name}-${lang.toLowerCase()}.png`);
    taken.push(file);
    return file;
  };
  const listDir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-shots-keys-"));
  fs.mkdirSync(path.join(listDir, "saved-games"), { mode: 0o700 });
  fs.writeFileSync(savedKeysFile(listDir), `${KEYS.savedA},${KEYS.current},12345,`, { mode: 0o600 });
  for (const makeFlow of [loginFlow, mailFlow]) {
    const flow = makeFlow({ lang, shot });
    shots.push([taken.splice(0), runScenario(flow)]);
  }
  const list = savedListFlow({ lang, shot });
  shots.push([taken.splice(0), runScenario({ ...list, dataDir: listDir })
    .finally(() => fs.rmSync(listDir, { recursive: true, force: true }))]);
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
shots.push(...windowShots(out));
let failed = false;
for (const [fileOrFiles, run] of shots) {
  const result = await run;
  for (const file of [fileOrFiles].flat()) {
    const ok = result.exitCode === 0 && fs.existsSync(file);
    failed ||= !ok;
    console.log(`${ok ? "wrote" : "FAILED"} ${path.relative(repoRoot, file)}`);
    if (!ok) console.error(result.stderr);
  }
}
process.exit(failed ? 1 : 0);
