// The server list in the real client against the dev lobby: server 3 and the region EU chosen by
// clicks, the lobby's record holding the requests in order, the Play request naming both; real
// pings on loopback; an address that is no number fails its ping and leaves the rest working.
import assert from "node:assert/strict";
import { runScenario, unavailableReason, SKIP } from "./run_scenario.mjs";
import { serversFlow } from "./servers_flows.mjs";

const why = unavailableReason();
if (why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

const good = await runScenario(serversFlow());
const bad = await runScenario(serversFlow({ scenario: { lobby: { servers: {
  regions: { RU: "127.0.0.1", EU: "eu.rotlan.localhost", SEA: 5 }, views: { 3: null } } } } }));

const requests = (run) => run.records
  .filter((r) => r.server === "lobby" && r.type === "event" &&
    ["getRatings", "playerView", "connectToTheServer"].includes(r.event))
  .map((r) => `${r.event} ${JSON.stringify(r.data)}`);

for (const [label, run] of [["good", good], ["bad", bad]]) {
  assert.equal(run.timedOut, false, `${label}: the client did not quit`);
  assert.equal(run.exitCode, 0, `${label}: ${run.stderr}`);
  assert.ok(!/\[error\]/.test(run.log), `${label}: errors in the log:\n${run.log}`);
  const sent = requests(run);
  // "loggedIn" asks the current server and every normal one; choosing 3 asks the ratings and
  // every view again; the region asks the ratings; Play names server and region.
  const afterLogin = sent.slice(sent.indexOf('playerView {"id":2}'));
  assert.deepEqual(afterLogin.slice(0, 4), ['playerView {"id":2}', 'playerView {"id":1}',
    'playerView {"id":2}', 'playerView {"id":3}'], `${label}: ${sent.join("\n")}`);
  const choose = sent.indexOf('getRatings {"id":3}');
  assert.ok(choose > 0, `${label}: no ratings for server 3: ${sent.join("\n")}`);
  assert.deepEqual(sent.slice(choose, choose + 6), ['getRatings {"id":3}', 'playerView {"id":1}',
    'playerView {"id":2}', 'playerView {"id":3}', 'playerView {"id":3}', 'getRatings {"id":3}'],
  `${label}: ${sent.join("\n")}`);
  assert.equal(sent.at(-1), 'connectToTheServer {"id":3,"r":"EU"}', `${label}: ${sent.join("\n")}`);
}
assert.ok(!/no ping answer/.test(good.log), `a loopback ping failed:\n${good.log}`);
assert.ok(/no ping answer from region EU/.test(bad.log), `the unusable address:\n${bad.log}`);
assert.ok(!/no ping answer from region RU/.test(bad.log), bad.log);
assert.ok(/the address of region SEA is no text/.test(bad.log), bad.log);
console.log("servers end to end: ok");
