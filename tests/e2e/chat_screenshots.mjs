// Writes the README's pictures of the chat, smiles, mailbox and popup windows into
// docs/screenshots/ (not a test), in English and Russian, from the real client against the dev
// server: the send confirmation, the smiles panel, the mail window with its offer, the parcels
// page, the tips, the wishes, the raffle reel and its result, and the quiz.
//   ROTLAN_BINARY=build/asan/app/rotlan node tests/e2e/chat_screenshots.mjs
import path from "node:path";
import { gameSceneArgs, reportScreenshots, runScenario, screenshotFolder } from "./run_scenario.mjs";

const out = screenshotFolder();
const names = ["chat-confirm", "smiles", "mailbox", "mail-parcels", "tips", "wishes", "raffle",
  "quiz", "raffle-result"];

function run(lang) {
  const file = (name) => path.join(out, `${name}-${lang.toLowerCase()}.png`);
  const world = {
    walkers: 0,
    hud: { em: 1, mute: 1, lo: 1, dia: lang === "EN" ? "Old man" : "Старик", wish: 1, plT: 3600 },
    pocket: { mail: 12, m: 1520, g: 40, t: "empty" },
    notices: [
      { after: 11000, emit: "raffle", data: { t: "rpg", a: 1 } },
      { after: 15000, emit: "captcha", data: { 1: 4, 2: 7, 3: 12, 4: 30, i: { t: "metal", a: 7 } } },
    ],
  };
  const job = runScenario({
    scenario: { game: { world } },
    args: [...gameSceneArgs({ lang, token: "00000000000000000000000000000000", quitAfter: 40 }),
      "--set", "chatRules=yes"],
    inputScript: [
      "0.5 click Sector3Button",
      "4 click chatMessageInput",
      `4.2 text ${lang === "EN" ? "Anyone selling metal?" : "Кто продаёт металл?"}`,
      "4.5 click sendChatMessageButton",
      `5 shot ${file("chat-confirm")}`,
      "5.3 click confirmChatSendNo",
      "5.6 click openSmilesButton",
      `6.3 shot ${file("smiles")}`,
      "6.5 click openSmilesClose",
      "7 click MailButton",
      `7.7 shot ${file("mailbox")}`,
      "8 click MailButtonOpen",
      `8.5 shot ${file("mail-parcels")}`,
      "8.8 click MailButtonClose",
      "9.1 click MailCloseButton",
      "9.5 click AdviseOpen",
      `10.2 shot ${file("tips")}`,
      // Beside the window.
      "10.4 pointer down at AdvisePanelCloseBackground 0 -250",
      "10.5 pointer up at AdvisePanelCloseBackground 0 -250",
      "10.8 click wishesOpen",
      `11.5 shot ${file("wishes")}`,
      "11.8 click wishesCloseButton",
      `14 shot ${file("raffle")}`,
      `17.5 shot ${file("quiz")}`,
      "18 click newCaptchaButton3",
      `31 shot ${file("raffle-result")}`,
      "32 quit",
    ].join("\n") + "\n",
    timeoutMs: 90000,
  });
  return [names.map(file), job];
}

await reportScreenshots([run("EN"), run("RU")]);
