// Trade, the trader, the limited offer, the converter and the event shops against the local game
// server's shops (devserver/shops.mjs), by scripted taps and drags on the real client: each main
// button's request reaches the server, and the server's answer draws the next step.
import assert from "node:assert/strict";
import {
  finishedRuns, gameSceneArgs, runScenario, sentToGame, unavailableReason, SKIP,
} from "./run_scenario.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

// At the trader, with the offer's countdown running.
const world = {
  walkers: 0,
  hud: { dia: "Trader", shop: 1, sale: 300 },
  pocket: { l: 0, of: 3725 },
};

function play(shops, lines) {
  return runScenario({
    scenario: { game: { world, items: {}, shops } },
    args: gameSceneArgs({ quitAfter: 25 }),
    inputScript: ["0.5 click Sector3Button", ...lines].join("\n") + "\n",
    timeoutMs: 50000,
  });
}

// The item world's backpack (items.mjs): 1 medkit x7, 2 ak47, 3 bullets, 4 axe, 5 metal x12.
const runs = {
  trade: play({ invite: 1500 }, [
    "4 click newTradeNotificationButton",
    "4.7 click TradeConfirmWindowAcceptButton",
    "6 drag InventoryList/0 InventoryTradeSlots/0 0.4",
    "7.5 click InventoryTradeReadyButtonObj",
    "8.5 click InventoryTradeCompleteButtonObj",
    "9.5 quit",
  ]),
  trader: play({}, [
    "4 click npcShop",
    "5 click listOfShopItems/Viewport/Content/1/shopBuyButton",
    "6 click newInterfaceClose",
    "6.5 click OpenInventoryBagButton",
    "7.5 click InventoryList/4",
    "8.5 click sellToNpc",
    "9.5 quit",
  ]),
  offer: play({ converter: 1500 }, [
    "4 click ticketConvertInput",
    "4.3 text 3",
    "4.8 click ticketConvertZnToGold",
    "5.5 click ticketConvertClose",
    "6 click OfferDealButtonObj",
    "7 click OfferDealBuy",
    "8 quit",
  ]),
  events: play({ store: 7000 }, [
    "4 click menuOpenButton",
    "4.5 click openArenaShop",
    "5.5 click arenaShopList1/0/0/3",
    "6.5 click arenaShopClose",
    "8.5 click pumpShopList/0/0/3",
    "9.5 quit",
  ]),
};

const done = await finishedRuns(runs, /\[(items|trade|shops)\]/);
const sent = sentToGame;
const tasks = (run) => sent(run, "t").map((t) => t.t)
  .filter((t) => !["gd", "getInventory"].includes(t));

assert.deepEqual(tasks(done.trade), ["acceptTradeInvite", "tradeReady", "tradeComplete"]);
assert.deepEqual(sent(done.trade, "stack"), [{ s1: 106, s2: 1 }]);

assert.deepEqual(tasks(done.trader), ["shop"]);
assert.deepEqual(sent(done.trader, "buyNpc"), [{ s: 2 }]);
// The selection asks the price of the metal; every redraw after it clears the selection (-1).
assert.deepEqual(sent(done.trader, "gcp").filter((g) => g.s !== -1), [{ s: 5 }]);
assert.deepEqual(sent(done.trader, "sell"), [{ s: 5 }]);

assert.deepEqual(sent(done.offer, "znToGold"), [{ s: 3 }]);
assert.deepEqual(tasks(done.offer), ["offerView", "offerBuy"]);

assert.deepEqual(tasks(done.events), ["arenaShop"]);
assert.deepEqual(sent(done.events, "taskV"), [{ id: 31, type: "arenaShopBuy" },
  { id: 41, type: "pumpShopBuy" }]);
console.log("trade, trader, offer, converter and event shops end to end: ok");
