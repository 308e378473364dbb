// The server list's end-to-end flows: the menu against the dev lobby's regions and player views
// (devserver/lobby_servers.mjs). The test asserts on what the client sent; the README's
// screenshots take pictures at the marked moments of the same flow.
//
// serversFlow({ lang, shot, scenario }) returns { tls, scenario, args, inputScript, timeoutMs };
// shot(name) gives the file of a picture to take there, or null for none.
import { script } from "./account_flows.mjs";

export const KEY = "6A6A6A6A6A6A6A6A6A6A6A6A6A6A6A6A";

export function serversFlow({ lang = "EN", shot = () => null, scenario = {} } = {}) {
  const steps = [
    [1.5, "shot character"],
    [1.6, "click tabServersButton"],
    [2.0, "click tabServersList/2"],
    // The pings of server 3 start within 3 s and answer at once on loopback.
    [6.0, "shot servers"],
    [6.1, "click tabServersList/2/2"],
    [6.6, "shot regions"],
    [6.7, "click regionButton_EU"],
    [7.2, "click popupPanelClose"],
    [7.4, "click tabCharacterButton"],
    [7.8, "shot character-3"],
    [8.0, "click searchButton"],
  ];
  return {
    tls: true,
    scenario,
    args: ["--headless", "--data-dir", "{dataDir}", "--set", `lang=${lang}`,
      "--set", "acceptedPolicy=accepted", "--set", `userToken=${KEY}`, "--set", "server=2",
      "--set", "region=RU",
      "--build", "lobbyHost=127.0.0.1:{lobbyTlsPort}", "--ca-file", "{caFile}",
      "--input-script", "{inputScript}", "--quit-after", "10"],
    inputScript: script(steps, shot),
    timeoutMs: 30000,
  };
}
