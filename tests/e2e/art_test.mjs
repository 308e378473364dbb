// Every item and world object type the dev server sends has a picture, and every sprite name the
// mapping covers is drawn from its picture: the real client runs the menu, the sectors panel, the
// world among walkers and objects under HUD snapshots, and the inventory (normal, classic, a trade),
// taking screenshots (only those frames are drawn headless); at its end the client logs how many
// placeholders it drew and for which names. No mapped name may be among them; names with no
// mapping are listed.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { repoRoot, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
const mapFile = path.join(repoRoot, "assets/sprite-map.txt");
const sprites = path.join(repoRoot, "assets/sprites");
if (why || !fs.existsSync(path.join(sprites, ".stamp"))) {
  console.log(`SKIPPED: ${why || "assets/sprites is not built: run scripts/install-deps.sh"}`);
  process.exit(SKIP);
}

const mapped = new Set(fs.readFileSync(mapFile, "utf8").split("\n")
  .map((l) => l.trim()).filter((l) => l && !l.startsWith("#")).map((l) => l.split(/\s+/)[0]));

// Every item type the dev server's item world sends (both modes, a trade with both offers) has a
// picture; "empty" cells draw none, and emote items draw the emote pictures.
const { ItemWorld } = await import(path.join(repoRoot, "devserver/items.mjs"));
const sentTypes = new Set();
const collect = (v) => {
  if (Array.isArray(v)) v.forEach(collect);
  else if (v && typeof v === "object") {
    if (typeof v.t === "string") sentTypes.add(v.t);
    Object.values(v).forEach(collect);
  }
};
for (const mode of ["normal", "classic"]) {
  const hooks = new ItemWorld({ mode, offer: true, partner: true })
    .connect({ emit: (event, data) => collect(data) });
  hooks.received("t", { t: "getInventory" });
}
assert.ok(sentTypes.size > 10, `only ${sentTypes.size} item types seen`);
const unpictured = [...sentTypes].filter((t) => t !== "empty" && !/^em\d+$/.test(t) && !mapped.has(t));
assert.deepEqual(unpictured, [], "item types the dev server sends without a picture");

// Every world object type the dev server's world sends has a picture, but "crate", the type it
// sends because no client knows it (drawn as "bag").
const { ObjectFeed } = await import(path.join(repoRoot, "devserver/objects.mjs"));
const objectTypes = new Set(new ObjectFeed({}, { objects: true, start: { x: 100, y: 100 } })
  .objects.map((o) => o.type));
assert.ok(objectTypes.size > 20, `only ${objectTypes.size} object types seen`);
assert.deepEqual([...objectTypes].filter((t) => t !== "crate" && !mapped.has(t)), [],
  "object types the dev server sends without a picture");

const game = (lang, lines, scenario, quitAfter = 20) => runScenario({
  scenario,
  args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
    ...["urlSrv={gameUrl}", "userToken=00000000000000000000000000000000", "ip=127.0.0.1",
      "port={gamePort}", `lang=${lang}`].flatMap((s) => ["--set", s]),
    "--input-script", "{inputScript}", "--quit-after", String(quitAfter)],
  inputScript: lines.join("\n") + "\n",
  timeoutMs: 60000,
});

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-art-"));
const shot = (n) => `shot ${path.join(dir, n + ".png")}`;
const runs = {
  menu: runScenario({
    args: ["--headless", "--data-dir", "{dataDir}", "--set", "lang=RU",
      "--input-script", "{inputScript}", "--quit-after", "12"],
    inputScript: `1.5 click policyAccept\n2.5 ${shot("menu1")}\n5 ${shot("menu2")}\n5.5 quit\n`,
    timeoutMs: 40000,
  }),
  world: game("EN", ["0.3 " + shot("sectors"), "0.5 click Sector3Button", "1.5 " + shot("load"),
    "3 key W down", "4 key W up", "5 " + shot("world1"), "6 " + shot("world2"),
    "6.5 click OpenInventoryBagButton", "7.5 " + shot("inventory"),
    "8 click InventoryList/1", "8.5 " + shot("selected"), "9 quit"],
  { game: { world: { walkers: 8, objects: true, hudSequence: { everyMs: 1500 } } } }),
  classic: game("RU", ["0.5 click Sector3Button", "4 " + shot("classic"),
    "4.5 click OpenInventoryBagButton", "5.5 " + shot("classic-inv"), "6 quit"],
  { game: { world: { walkers: 4 }, playerAdded: { classic: 1 } } }),
  trade: game("EN", ["0.5 click Sector3Button", "4 click OpenInventoryBagButton",
    "5 " + shot("trade"), "5.5 quit"],
  { game: { world: { walkers: 0 }, items: { at: 1, l1: 1, offer: true, partner: true } } }),
};

let failed = false;
const unmapped = new Set();
for (const [name, job] of Object.entries(runs)) {
  const run = await job;
  assert.equal(run.timedOut, false, `${name}: the client hung`);
  assert.equal(run.exitCode, 0, `${name}: exit ${run.exitCode}\n${run.stderr}`);
  const line = run.log.split("\n").find((l) => l.includes(" placeholder drawings, "));
  assert.ok(line, `${name}: no placeholder count in the log`);
  const [, count, names] = line.match(/render: (\d+) placeholder drawings, \d+ names:(.*)$/);
  const drawn = names.trim().split(/\s+/).filter(Boolean);
  const wrong = drawn.filter((n) => mapped.has(n));
  if (wrong.length) {
    failed = true;
    console.error(`${name}: mapped names drawn as placeholders: ${wrong.join(" ")}`);
  }
  drawn.filter((n) => !mapped.has(n)).forEach((n) => unmapped.add(n));
  console.log(`${name}: ${count} placeholder drawings, ${drawn.length} names`);
}
if (unmapped.size) console.log(`names with no mapping: ${[...unmapped].sort().join(" ")}`);
// ART_KEEP=1 keeps the screenshots.
if (process.env.ART_KEEP) console.log(`screenshots in ${dir}`);
else fs.rmSync(dir, { recursive: true, force: true });
assert.equal(failed, false);
