// Writes the README's pictures of the clan windows into docs/screenshots/ (not a test), in
// English and Russian, from the real client against the dev server's clans: the leader's clan
// page, the member list, the clan chat, the statistics page, the alliance switches, the list
// of clans to join and the name window of a new clan.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/clans_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();

function run(lang, clans, ownClan, lines) {
  return gameScenePictures(lang, { world: { walkers: 0, ownClan }, clans },
    ["4 click menuOpenButton", "4.6 click clanButton", ...lines]);
}

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const names = ["clan-page", "clan-members", "clan-chat", "clan-statistics", "clan-alliance"];
  jobs.push([names.map(file), run(lang, { member: true, leader: true }, 12, [
    `5.6 shot ${file("clan-page")}`,
    "6 click cWMembers",
    `6.8 shot ${file("clan-members")}`,
    "7.2 click clanMembersClose",
    "7.6 click clanChatPanelOpen",
    `8.2 shot ${file("clan-chat")}`,
    "8.6 click clanChatPanelOpen",
    "9 click cWStatus",
    `9.6 shot ${file("clan-statistics")}`,
    "10 click clanWindowPanelClose",
    "10.4 click AllianceButton",
    `11 shot ${file("clan-alliance")}`,
    "12 quit",
  ])]);
  jobs.push([[file("clan-list"), file("clan-create")], run(lang, { member: false }, -1, [
    `5.8 shot ${file("clan-list")}`,
    "6.2 click recentClansCreateClanButton",
    `6.8 shot ${file("clan-create")}`,
    "7.5 quit",
  ])]);
}
await reportScreenshots(jobs);
