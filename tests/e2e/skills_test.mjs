// The skills pages and combat buttons against the local game server: the opener asks for the
// list, the list's button for the offers, both pages are drawn from the answers; a tap on an
// offer, roll, an auto-attack tick and "all possible skills" reach the server, roll as the task
// "gd" and then "rolling".
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { countDifferent, readPng } from "./png.mjs";
import { gameSceneArgs, repoRoot, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const TOKEN = "0123456789abcdef0123456789ABCDEF";
const scenario = JSON.parse(
  fs.readFileSync(path.join(repoRoot, "devserver/scenarios/game-skills.json"), "utf8"));

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rotlan-e2e-skills-"));
try {
  const shot = (name) => path.join(dataDir, `${name}.png`);
  const script = [
    "0.5 click Sector3Button",
    "3.5 click menuOpenButton",
    "3.8 click openSkills",
    `4.6 shot ${shot("list")}`,
    "4.8 click allPossibleSkills",
    "5 click skillsUp",
    `5.8 shot ${shot("choice")}`,
    "6 click skup2",
    "6.5 click newInterfaceClose",
    "6.7 click rollingButton",
    "7 click AttackSettingsOpen",
    "7.3 click tickButtonAm",
    "8 quit",
  ].join("\n") + "\n";
  const r = await runScenario({
    scenario, dataDir, inputScript: script, timeoutMs: 40000,
    args: gameSceneArgs({ token: TOKEN, quitAfter: 14 }),
  });
  assert.equal(r.timedOut, false, "the client hung");
  assert.equal(r.exitCode, 0, r.stderr);
  assert.ok(!/\[error\]/.test(r.log), `errors in the log:\n${r.log}`);
  assert.ok(!/\[skills\]/.test(r.log), `the server's pages were refused:\n${r.log}`);
  assert.ok(!r.log.includes(TOKEN), "the access key reached the log");

  const sent = r.records.filter((x) => x.server === "game" && x.type === "event");
  const task = (name) => sent.filter((x) => x.event === "t" && x.data?.t === name);
  assert.equal(task("skills").length, 1, "the opener asks for the list once");
  assert.equal(task("skillsUp").length, 1, "the list's button asks for the offers once");
  assert.equal(task("allSkillsList").length, 1, "all possible skills asked once");
  const skup = sent.filter((x) => x.event === "skup");
  assert.deepEqual(skup.map((x) => x.data), [{ s: 1 }], "the second offer's tap learns index 1");
  const rolling = sent.findIndex((x) => x.event === "rolling");
  assert.ok(rolling > 0, "roll sent \"rolling\"");
  assert.deepEqual(sent[rolling].data, {});
  assert.deepEqual(sent[rolling - 1], { ...sent[rolling - 1], event: "t", data: { t: "gd" } },
    "the task \"gd\" goes just before \"rolling\"");
  assert.equal(sent.filter((x) => x.event === "pveSwitch").length, 1, "the monsters tick asks");

  // Both pages were drawn: the panel's area differs between them, and the choice page shows the
  // offers' rarity colours.
  const list = readPng(fs.readFileSync(shot("list")));
  const choice = readPng(fs.readFileSync(shot("choice")));
  const panel = { x0: 0.1, y0: 0.1, x1: 0.9, y1: 0.9 };
  const changed = countDifferent(list, choice, panel);
  assert.ok(changed > 20000, `the two pages look alike (${changed} pixels differ)`);
  const near = (img, [r0, g0, b0], box) => {
    let n = 0;
    for (let y = Math.floor(box.y0 * img.height); y < Math.floor(box.y1 * img.height); y++)
      for (let x = Math.floor(box.x0 * img.width); x < Math.floor(box.x1 * img.width); x++) {
        const p = (y * img.width + x) * img.channels;
        if (Math.abs(img.pixels[p] - r0) < 30 && Math.abs(img.pixels[p + 1] - g0) < 30 &&
            Math.abs(img.pixels[p + 2] - b0) < 30) n++;
      }
    return n;
  };
  // The rows' colours at alpha 200 over the panel: red, green, blue.
  for (const [name, colour] of [["rare", [90, 29, 31]], ["uncommon", [28, 93, 47]],
    ["common", [28, 46, 93]]]) {
    const n = near(choice, colour, panel);
    assert.ok(n > 2000, `the ${name} row's colour is not drawn (${n} pixels)`);
  }
  console.log(`skills pages: ${changed} pixels differ; requests as expected`);
} finally {
  fs.rmSync(dataDir, { recursive: true, force: true });
}
