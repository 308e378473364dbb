// The README's pictures of the player's windows (screenshots.mjs writes them): the HUD with the
// pocket (normal, and classic with notifications), the notice box, the clan invitation popup, the
// player actions window and the security tips, in English and Russian.
import fs from "node:fs";
import path from "node:path";
import { repoRoot, runScenario } from "./run_scenario.mjs";

const scenario = (name) =>
  JSON.parse(fs.readFileSync(path.join(repoRoot, "devserver/scenarios", name), "utf8"));

// One client run: the scenario, then the script's lines ("{name}" becomes that picture's file);
// one [file, run] pair per picture.
function shoot(out, lang, scenarioName, lines, seconds) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const names = [...lines.join("\n").matchAll(/\{([\w-]+)\}/g)].map((m) => m[1]);
  const script = lines.map((l) => l.replace(/\{([\w-]+)\}/g, (_, n) => file(n))).join("\n");
  const run = runScenario({
    scenario: scenario(scenarioName),
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", String(seconds)],
    inputScript: script + "\n",
    timeoutMs: (seconds + 20) * 1000,
  });
  return names.map((n) => [file(n), run]);
}

export function windowShots(out) {
  const shots = [];
  for (const lang of ["EN", "RU"]) {
    // Admitted at about 0.7 s; the admission cover is gone by 3.3 s; the notices come 3 s (the
    // box) and 5 s (the invitation) after admission; the standing player is tapped at 8 s.
    shots.push(...shoot(out, lang, "game-windows.json", [
      "0.5 click Sector3Button", "3.4 shot {pocket}", "5 shot {notice-box}",
      "6.3 shot {clan-invitation}", "8 pointer down 380 425", "8.1 pointer up 380 425",
      "9 shot {player-actions}", "9.5 quit"], 14));
    shots.push(...shoot(out, lang, "game-windows-classic.json", [
      "0.5 click Sector3Button", "4.2 shot {pocket-classic}", "4.7 quit"], 10));
    shots.push(...shoot(out, lang, "game-windows-tips.json", [
      "0.5 click Sector3Button", "3.6 shot {security-tips}", "4 quit"], 10));
    // The settings window with a few options ticked.
    shots.push(...shoot(out, lang, "game-windows.json", [
      "0.5 click Sector3Button", "3.5 click AttackSettingsOpen", "3.7 click tickButtonHideChat",
      "3.9 click tickButtonCoords", "4.1 click tickButtonOldRanks", "4.6 shot {settings}",
      "5 quit"], 10));
    // Classic mode's animated figures, one weapon code each.
    shots.push(...shoot(out, lang, "game-classic-figures.json", [
      "0.5 click Sector3Button", "7.4 shot {classic-figures}", "7.8 quit"], 12));
  }
  return shots;
}
