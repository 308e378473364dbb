// Writes the README's pictures of the trade and shop windows into docs/screenshots/ (not a test),
// in English and Russian, from the real client against the dev server's shops: the trade
// invitation, the trader's shop with the sell block, the limited offer, the converter, and the
// four event shops.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/shops_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const world = { walkers: 0, hud: { dia: "Trader", shop: 1, sale: 300 }, pocket: { l: 0, of: 3725 } };

function run(lang, shops, lines) {
  return gameScenePictures(lang, { world, items: {}, shops }, lines);
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("trade-invitation")], run(lang, { invite: 1500 }, [
    "4 click newTradeNotificationButton",
    `4.8 shot ${file("trade-invitation")}`,
    "5.5 quit",
  ])]);
  jobs.push([[file("shop"), file("shop-sell")], run(lang, {}, [
    "4 click npcShop",
    `5 shot ${file("shop")}`,
    "5.5 click newInterfaceClose",
    "6 click OpenInventoryBagButton",
    "7 click InventoryList/4",
    `8 shot ${file("shop-sell")}`,
    "8.5 quit",
  ])]);
  jobs.push([[file("converter"), file("offer")], run(lang, { converter: 1500 }, [
    "4 click ticketConvertInput",
    "4.3 text 25",
    `4.8 shot ${file("converter")}`,
    "5.2 click ticketConvertClose",
    "5.7 click OfferDealButtonObj",
    `6.7 shot ${file("offer")}`,
    "7.2 quit",
  ])]);
  const shops = [["mileage", "mileageShopOpen"], ["pumpkin-shop", "pumpkinEventShopOpen"],
    ["arena-shop", "openArenaShop"]];
  jobs.push([shops.map(([name]) => file(name)), run(lang, {}, shops.flatMap(([name, button], k) => {
    const t = 4 + 2.5 * k;
    return [...(k === 0 ? [`${t} click menuOpenButton`] : []), `${t + 0.5} click ${button}`,
      `${t + 1.5} shot ${file(name)}`,
      `${t + 2} click ${name === "mileage" ? "mileageShopClose"
        : name === "arena-shop" ? "arenaShopClose" : "pumpkinEventShopClose1"}`];
  }).concat(["12 quit"]))]);
  // The laboratory store opens from the laboratory window; here the server sends it.
  jobs.push([[file("lab-store")], run(lang, { store: 1500 }, [
    `4 shot ${file("lab-store")}`,
    "4.5 quit",
  ])]);
}
await reportScreenshots(jobs);
