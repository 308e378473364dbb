// The input format of the scene fuzz targets (fuzz/support/scene_input.h), written from events and
// datagrams: one step a line, each event or datagram followed by a frame.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";

// "e NAME JSON", or "e NAME" for an event without data.
export function eventLine(name, data) {
  return data === null || data === undefined ? `e ${name} ` : `e ${name} ${JSON.stringify(data)}`;
}

// A datagram text as "d TYPE JSON" ("T" last) or "D TYPE JSON" ("T" elsewhere, or "title").
export function datagramLine(text) {
  let v;
  try {
    v = JSON.parse(text);
  } catch {
    return null;
  }
  if (!v || typeof v !== "object" || Array.isArray(v)) return null;
  const keys = Object.keys(v);
  const typeKey = "T" in v ? "T" : "title";
  const type = v[typeKey];
  if (typeof type !== "string") return null;
  const last = typeKey === "T" && keys[keys.length - 1] === "T";
  delete v[typeKey];
  return `${last ? "d" : "D"} ${type} ${JSON.stringify(v)}`;
}

// Steps with a frame after each, and a few frames at the end.
export function script(lines) {
  return lines.flatMap((l) => [l, "s 1"]).concat(["s 5"]).join("\n") + "\n";
}

// Writes text to DIR under its SHA-1, as libFuzzer names corpus files.
export function saveSeed(dir, text) {
  fs.mkdirSync(dir, { recursive: true });
  const name = crypto.createHash("sha1").update(text).digest("hex");
  fs.writeFileSync(path.join(dir, name), text);
}
