// Seed inputs of the scene fuzz targets from the events the scene tests inject: run the tests with
// ROTLAN_CAPTURE_EVENTS=FILE (each scripted socket appends its events to FILE), then
//
//   node fuzz/tools/scene_seeds.mjs FILE OUT
//
// writes one script per socket under OUT/game_scene/ or OUT/menu_scene/ (by what the socket
// registered), and one script per scene that sends every registered event once with "{}". Use the
// files through a corpus merge (build/fuzz/fuzz/NAME/fuzz_NAME -merge=1 fuzz/NAME/corpus OUT/NAME).
import fs from "node:fs";
import path from "node:path";
import { eventLine, saveSeed, script } from "./scene_script.mjs";

const [file, out] = process.argv.slice(2);
if (!file || !out) {
  console.error("usage: scene_seeds.mjs FILE OUT");
  process.exit(2);
}

// The scene a socket belonged to, told by an event only that scene registers.
function sceneOf(registrations) {
  if (registrations.includes("playerAdded")) return "game_scene";
  if (registrations.includes("loggedIn")) return "menu_scene";
  return null;
}

const everyEvent = new Map();
let count = 0;
for (const line of fs.readFileSync(file, "utf8").split("\n")) {
  if (!line.trim()) continue;
  const { registrations, events } = JSON.parse(line);
  const scene = sceneOf(registrations);
  if (!scene) continue;
  everyEvent.set(scene, registrations);
  saveSeed(path.join(out, scene), script(events.map(([name, data]) => eventLine(name, data))));
  ++count;
}
for (const [scene, registrations] of everyEvent)
  saveSeed(path.join(out, scene), script(registrations.map((name) => eventLine(name, {}))));
console.log(`${count} scripts from ${file}`);
