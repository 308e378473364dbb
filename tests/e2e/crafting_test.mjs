// The craft panel against the dev server's recipes, in the real client: the craft button opens it
// with the first recipe's details, a tap on another recipe shows its details, Create sends at
// once, an amount of 12 asks first and the confirmation sends it, Take buys; the server's answers
// change the inventory.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const run = await runScenario({
  scenario: { game: { world: { walkers: 0 } } },
  args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
    "--set", "urlSrv={gameUrl}", "--set", "userToken=0123456789abcdef0123456789ABCDEF",
    "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", "lang=EN",
    "--input-script", "{inputScript}", "--quit-after", "20"],
  inputScript: [
    "0.5 click Sector3Button",
    "4 click craftButton",
    // The recipes of "main": axe (1), medkit (3), bullets (4); the bullets need one metal.
    "5 click CraftList/2",
    "6 click CraftCreateButton",
    "7 click craftButton",
    "8 click CraftList/1",
    "8.5 click craftAmountInputField",
    "8.7 text 2",
    "9 click CraftTakeButton",
    "10 click ConfirmWindowYesButton",
    "11 click craftButton",
    "12 click CraftCat2Obj",
    "13 click CraftPanelCloseButton",
    "14 quit",
  ].join("\n") + "\n",
  timeoutMs: 40000,
});

assert.equal(run.timedOut, false, "the client hung");
assert.equal(run.exitCode, 0, run.stderr);
assert.ok(!/\[error\]/.test(run.log), `errors in the log:\n${run.log}`);
assert.ok(!/\[craft\]/.test(run.log), `craft events refused:\n${run.log}`);

const sent = (name) => run.records
  .filter((r) => r.server === "game" && r.type === "event" && r.event === name)
  .map((r) => r.data);

assert.deepEqual(sent("getCraft"), [{}, {}, {}, {}], "the button twice and a tab");
// The first recipe's details, asked by the list and by its selection, then the tapped ones.
const details = sent("craftItemDetails").map((d) => d.id);
assert.deepEqual(details.slice(0, 3), [1, 1, 4], JSON.stringify(details));
assert.ok(details.includes(3), JSON.stringify(details));
assert.ok(details.includes(2), "the build tab's first recipe, number 2, was not asked");
assert.deepEqual(sent("craftItem"), [{ id: 4, a: 1 }]);
assert.deepEqual(sent("buyItem"), [{ id: 3, a: 12 }]);
console.log("crafting end to end: ok");
