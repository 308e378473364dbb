// Build mode and the builds list against the local game server's stand-in (devserver/build.mjs),
// by scripted taps on the real client: a chooser pick and its build button put the frames up, a
// frame and OK send "build" with that cell, the edit entry opens the builds list, a row's move
// button and a frame tap send "moveBuildMode" and "moveBuild", and the destroy button's confirm
// sends "destroyBuild".
import assert from "node:assert/strict";
import { gameSceneArgs, runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const run = await runScenario({
  scenario: {
    game: {
      world: { walkers: 0 }, map: false,
      build: { entry: true, chooser: true, buildings: ["wwall", "fp"] },
    },
  },
  args: gameSceneArgs({ quitAfter: 30 }),
  inputScript: [
    "0.5 click Sector3Button",
    "4 click buildSwitch3",
    "4.5 click psAccept",
    "5.5 click selectFrame1",
    "6 click buildEditOkButton",
    "7 click buildEditButton",
    "8 click buildElemMove1",
    "9 click selectFrame0",
    "10 click buildEditButton",
    "11 click buildElemDestroy0",
    "12 click ConfirmWindowYesButton",
    "13 quit",
  ].join("\n") + "\n",
  timeoutMs: 60000,
});
assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[build\]/.test(run.log), `payloads refused:\n${run.log}`);

const names = ["buildSwitch", "build", "moveBuildMode", "moveBuild", "destroyBuild"];
const game = run.records.filter((r) => r.server === "game" && r.type === "event");
const sent = game.filter((r) => names.includes(r.event) ||
  (r.event === "t" && ["psAccept", "eBuild"].includes(r.data.t)))
  .map((r) => (r.event === "t" ? r.data.t : r.event));
assert.deepEqual(sent, ["buildSwitch", "psAccept", "build", "eBuild", "moveBuildMode", "moveBuild",
  "eBuild", "destroyBuild"], sent.join(", "));
const body = (event) => game.find((r) => r.event === event).data;
assert.deepEqual(body("buildSwitch"), { id: 3 });
assert.deepEqual(body("moveBuildMode"), { obj: "fp" });
assert.deepEqual(body("destroyBuild"), { obj: "wwall" });
// The cells are whole cells of the grid; y is on the server's scale.
for (const event of ["build", "moveBuild"]) {
  const { x, y } = body(event);
  for (const cells of [x / 2.56, y / 1.5 / 2.56])
    assert.ok(Math.abs(cells - Math.round(cells)) < 1e-3, `${event} ${JSON.stringify(body(event))}`);
}
// Frame 1 lies one cell right of frame 0's.
assert.ok(Math.abs(body("build").x - body("moveBuild").x - 2.56) < 1e-3,
  `${JSON.stringify(body("build"))} ${JSON.stringify(body("moveBuild"))}`);
console.log("build mode and the builds list end to end: ok");
