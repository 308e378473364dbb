// Writes the README's pictures of the group windows into docs/screenshots/ (not a test), in
// English and Russian, from the real client against the dev server's groups: the invitation on
// the game screen, and the leader's group window with four members, the chat and the preview.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/group_screenshots.mjs
import path from "node:path";
import { gameScenePictures, reportScreenshots, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const leading = {
  invite: null,
  members: [
    { id: 1, s: 1, r: 12, n: "Me" }, { id: 3101, s: 5, r: 17, n: "Kira", b: 1 },
    { id: 3102, s: 2, r: 29, n: "Ann", b: 3 }, { id: 3103, s: 7, r: 35, n: "Bo" },
  ],
};

const jobs = [];
for (const lang of ["EN", "RU"]) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  jobs.push([[file("group-invite")], gameScenePictures(lang,
    { world: { walkers: 0 }, group: { inviteAfterMs: 1000 } },
    [`4.5 shot ${file("group-invite")}`, "5 quit"])]);
  jobs.push([[file("group-window")], gameScenePictures(lang, { world: { walkers: 0 }, group: leading },
    ["4 click partyPanelOpen", `5 shot ${file("group-window")}`, "5.5 quit"])]);
}
await reportScreenshots(jobs);
