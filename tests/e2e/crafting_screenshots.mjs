// Writes the README's pictures of the craft panel and the server list into docs/screenshots/
// (not a test), in English and Russian, from the real client against the dev servers: the craft
// panel with a recipe's details and its confirmation; the servers tab with the region pings, the
// region chooser and the character tab with the preview.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/crafting_screenshots.mjs
import path from "node:path";
import { reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";
import { serversFlow } from "./servers_flows.mjs";

const out = screenshotFolder();

function craft(lang, file) {
  return runScenario({
    scenario: { game: { world: { walkers: 0 } } },
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", "20"],
    inputScript: [
      "0.5 click Sector3Button",
      "4 click craftButton",
      "5 click CraftList/1",
      `6 shot ${file("craft")}`,
      "6.5 click craftAmountInputField",
      "6.7 text 2",
      "7 click CraftCreateButton",
      `7.5 shot ${file("craft-confirm")}`,
      "8 quit",
    ].join("\n") + "\n",
    timeoutMs: 60000,
  });
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("craft"), file("craft-confirm")], craft(lang, file)]);
  jobs.push([[file("servers"), file("regions"), file("character")],
    runScenario(serversFlow({ lang, shot: (name) => (name === "character-3" ? file("character")
      : ["servers", "regions"].includes(name) ? file(name) : null) }))]);
}
await reportScreenshots(jobs);
