// Writes the README's pictures of the player's windows into docs/screenshots/ (not a test): the
// HUD with the pocket (normal, and classic with notifications), the notice box, the clan
// invitation popup, the player actions window and the security tips, in English and Russian, from
// the real client against the local servers.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/window_screenshots.mjs
import fs from "node:fs";
import path from "node:path";
import { repoRoot, runScenario, unavailableReason } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.error(why);
  process.exit(1);
}
const out = path.join(repoRoot, "docs/screenshots");
fs.mkdirSync(out, { recursive: true });
const scenario = (name) =>
  JSON.parse(fs.readFileSync(path.join(repoRoot, "devserver/scenarios", name), "utf8"));

// One client run: the scenario, then the script's lines ("{name}" becomes that picture's file).
function shoot(lang, scenarioName, lines, seconds) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const names = [...lines.join("\n").matchAll(/\{([\w-]+)\}/g)].map((m) => m[1]);
  const script = lines.map((l) => l.replace(/\{([\w-]+)\}/g, (_, n) => file(n))).join("\n");
  return runScenario({
    scenario: scenario(scenarioName),
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", String(seconds)],
    inputScript: script + "\n",
    timeoutMs: (seconds + 20) * 1000,
  }).then((r) => names.map((n) => [file(n), r]));
}

const runs = [];
for (const lang of ["EN", "RU"]) {
  // Admitted at about 0.7 s; the admission cover is gone by 3.3 s; the notices come 3 s (the
  // box) and 5 s (the invitation) after admission; the standing player is tapped at 8 s.
  runs.push(shoot(lang, "game-windows.json", [
    "0.5 click Sector3Button", "3.4 shot {pocket}", "5 shot {notice-box}",
    "6.3 shot {clan-invitation}", "8 pointer down 380 425", "8.1 pointer up 380 425",
    "9 shot {player-actions}", "9.5 quit"], 14));
  runs.push(shoot(lang, "game-windows-classic.json", [
    "0.5 click Sector3Button", "4.2 shot {pocket-classic}", "4.7 quit"], 10));
  runs.push(shoot(lang, "game-windows-tips.json", [
    "0.5 click Sector3Button", "3.6 shot {security-tips}", "4 quit"], 10));
}
let failed = false;
for (const shots of await Promise.all(runs)) {
  for (const [file, result] of shots) {
    const ok = result.exitCode === 0 && fs.existsSync(file);
    failed ||= !ok;
    console.log(`${ok ? "wrote" : "FAILED"} ${path.relative(repoRoot, file)}`);
    if (!ok) console.error(result.stderr);
  }
}
process.exit(failed ? 1 : 0);
