// Writes the README's pictures of the item windows into docs/screenshots/ (not a test), in
// English and Russian, from the real client against the dev server's item world: the inventory
// (normal, classic with its extension offer, a trade), the item information window in both
// layouts, the split window, the drop confirmation and the destroy panel.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/inventory_screenshots.mjs
import path from "node:path";
import { reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, scenario, lines) {
  return runScenario({
    scenario,
    args: ["--headless", "--data-dir", "{dataDir}", "--scene", "scene11",
      "--set", "urlSrv={gameUrl}", "--set", "userToken=00000000000000000000000000000000",
      "--set", "ip=127.0.0.1", "--set", "port={gamePort}", "--set", `lang=${lang}`,
      "--input-script", "{inputScript}", "--quit-after", "30"],
    inputScript: lines.join("\n") + "\n",
    timeoutMs: 60000,
  });
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const quiet = { world: { walkers: 0 } };
  // Normal mode: the window with a selected item, then each dialog in turn.
  jobs.push([[file("inventory"), file("item-info"), file("split"), file("drop"), file("destroy")],
    run(lang, { game: quiet }, [
      "0.5 click Sector3Button",
      "4 click OpenInventoryBagButton",
      "5 click InventoryList/1",
      `5.5 shot ${file("inventory")}`,
      "6 click InventoryInfoButton",
      `7 shot ${file("item-info")}`,
      "7.5 click ItemDescriptionOkButton",
      "8 click InventoryList/2",
      "8.5 click InventorySplitButton",
      `9 shot ${file("split")}`,
      "9.5 click splitItemCancel",
      "10 click InventoryList/4",
      "10.5 click InventoryDropButton",
      `11 shot ${file("drop")}`,
      "11.5 click InventoryDropConfirmCancelButton",
      "12 click InventoryList/3",
      "12.5 click InventoryDropButton",
      `13 shot ${file("destroy")}`,
      "14 quit",
    ])]);
  // Classic mode with the backpack's extension offer.
  jobs.push([[file("inventory-classic")],
    run(lang, { game: { ...quiet, playerAdded: { classic: 1 } } }, [
      "0.5 click Sector3Button",
      "4 click OpenInventoryBagButton",
      `5.5 shot ${file("inventory-classic")}`,
      "6.5 quit",
    ])]);
  // A trade in progress: the own offer, the partner's, one ready mark; a tap on the partner's
  // first item shows its description in the wide layout.
  jobs.push([[file("inventory-trade"), file("item-info-wide")],
    run(lang, { game: { ...quiet, items: { at: 1, l1: 1, offer: true, partner: true, wide: true } } }, [
      "0.5 click Sector3Button",
      "4 click OpenInventoryBagButton",
      `5.5 shot ${file("inventory-trade")}`,
      "6 click InventoryTradeOtherSlots/0",
      `7 shot ${file("item-info-wide")}`,
      "8 quit",
    ])]);
}
await reportScreenshots(jobs);
