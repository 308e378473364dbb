// Writes the client's sprites as SVG files into assets/sprites/ from the mapping file
// assets/sprite-map.txt and two openly licensed icon sets (see assets/ATTRIBUTION.md).
//
//   node scripts/art/build.mjs            writes every sprite, removes ones no longer mapped
//   node scripts/art/build.mjs --check    only checks the mapping (exit 1 on a fault)
//
// A mapping line: NAME SOURCE [TINT] [SHAPE[:COLOUR]]
//   SOURCE  gi:ICON (single-colour icon, painted in TINT with a dark outline), tw:ICON (colour
//           emoji, TINT ignored), or draw:KIND (a shape drawn here: body, head, capsule, shadow,
//           glow, bar, dot, tile, water, sand, wall, grid, spark, tuft, pebble)
//   TINT    #rrggbb or "-" (the icon's own colours; a light grey for gi: icons)
//   SHAPE   a background behind the icon: circle, round, diamond, ring; COLOUR #rrggbb. For a
//           drawn shape a second colour #rrggbb instead (the hair of a head)
// A line starting with "#" is a comment. Every name must be unique and every icon must exist in its set.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const mapFile = path.join(root, "assets/sprite-map.txt");
const outDir = path.join(root, "assets/sprites");
const stampFile = path.join(outDir, ".stamp");
const SIZE = 64;

const readSet = (name) =>
  JSON.parse(fs.readFileSync(path.join(here, "node_modules/@iconify-json", name, "icons.json")));
const sets = { gi: readSet("game-icons"), tw: readSet("twemoji") };

const colour = (c) => /^#[0-9a-fA-F]{6}$/.test(c);
const DRAWN = new Set(["body", "head", "capsule", "shadow", "glow", "bar", "dot", "tile", "water",
  "sand", "wall", "grid", "spark", "tuft", "pebble"]);
const SHAPES = new Set(["circle", "round", "diamond", "ring"]);

export function parseMap(text) {
  const rows = [];
  const faults = [];
  const seen = new Set();
  text.split("\n").forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith("#")) return;
    const [name, source, tint = "-", shapeSpec = ""] = line.split(/\s+/);
    const at = `line ${i + 1}`;
    if (!/^[A-Za-z0-9_.-]+$/.test(name)) faults.push(`${at}: bad name "${name}"`);
    if (seen.has(name)) faults.push(`${at}: "${name}" is mapped twice`);
    seen.add(name);
    const [kind, icon] = (source ?? "").split(":");
    if (kind === "draw") {
      if (!DRAWN.has(icon)) faults.push(`${at}: no drawn shape "${icon}"`);
    } else if (!sets[kind]) {
      faults.push(`${at}: source "${source}" is not gi:, tw: or draw:`);
    } else if (!resolve(sets[kind], icon)) {
      faults.push(`${at}: no icon "${icon}" in ${kind}`);
    }
    if (tint !== "-" && !colour(tint)) faults.push(`${at}: bad tint "${tint}"`);
    // A drawn shape takes a second colour in place of a background.
    const [shape, shapeColour = "#202020"] =
      kind === "draw" ? ["", shapeSpec || "#4a3626"] : shapeSpec.split(":");
    if (shape && !SHAPES.has(shape)) faults.push(`${at}: no background "${shape}"`);
    if (shape && !colour(shapeColour)) faults.push(`${at}: bad colour "${shapeColour}"`);
    rows.push({ name, kind, icon, tint: tint === "-" ? "" : tint, shape, shapeColour });
  });
  return { rows, faults };
}

function resolve(set, name) {
  for (let n = name, hops = 0; n && hops < 4; ++hops) {
    if (set.icons[n]) return { ...set.icons[n], w: set.icons[n].width ?? set.width,
      h: set.icons[n].height ?? set.height };
    n = set.aliases?.[n]?.parent;
  }
  return null;
}

// A stable number from a name, for the drawn patterns.
function seed(name) {
  let h = 2166136261;
  for (const c of name) h = Math.imul(h ^ c.charCodeAt(0), 16777619) >>> 0;
  return () => ((h = Math.imul(h ^ (h >>> 15), 2246822507) >>> 0) / 4294967296);
}

const shade = (hex, f) => "#" + [1, 3, 5].map((i) =>
  Math.max(0, Math.min(255, Math.round(parseInt(hex.slice(i, i + 2), 16) * f)))
    .toString(16).padStart(2, "0")).join("");

function background(shape, fill) {
  const c = SIZE / 2;
  switch (shape) {
    case "circle": return `<circle cx="${c}" cy="${c}" r="${c - 1}" fill="${fill}"/>`;
    case "round": return `<rect x="1" y="1" width="${SIZE - 2}" height="${SIZE - 2}" rx="12" fill="${fill}"/>`;
    case "diamond": return `<path d="M${c} 1L${SIZE - 1} ${c}L${c} ${SIZE - 1}L1 ${c}Z" fill="${fill}"/>`;
    case "ring": return `<circle cx="${c}" cy="${c}" r="${c - 4}" fill="none" stroke="${fill}" stroke-width="6"/>`;
    default: return "";
  }
}

function iconBody(row, inset) {
  const icon = resolve(sets[row.kind], row.icon);
  const span = SIZE - 2 * inset;
  const s = span / Math.max(icon.w, icon.h);
  const ox = inset + (span - icon.w * s) / 2, oy = inset + (span - icon.h * s) / 2;
  let body = icon.body;
  if (row.kind === "gi") {
    const tint = row.tint || "#e6e1d6";
    // A dark edge keeps a light icon readable on any ground.
    const edge = shade(tint, 0.25);
    body = body.replaceAll("currentColor", tint)
      .replace(/<path /g, `<path stroke="${edge}" stroke-width="${(1.6 / s).toFixed(1)}" `);
  }
  return `<g transform="translate(${ox.toFixed(2)} ${oy.toFixed(2)}) scale(${s.toFixed(5)})">${body}</g>`;
}

function drawn(row) {
  const t = row.tint || "#9a9a9a";
  const dark = shade(t, 0.55), light = shade(t, 1.25);
  const r = seed(row.name);
  const c = SIZE / 2;
  switch (row.icon) {
    case "body": // a rounded torso, stretched into arms, body and legs by the drawings
      return `<rect x="3" y="3" width="58" height="58" rx="22" fill="${t}" stroke="${dark}" stroke-width="5"/>` +
        `<rect x="14" y="10" width="36" height="14" rx="7" fill="${light}" fill-opacity="0.5"/>`;
    case "head": { // a face seen from above, with the hair or hat in the background colour
      const hair = row.shapeColour;
      return `<circle cx="${c}" cy="${c}" r="28" fill="${t}" stroke="${dark}" stroke-width="4"/>` +
        `<path d="M6 28C8 10 22 3 32 3S56 10 58 28C48 18 16 18 6 28Z" fill="${hair}"/>` +
        `<circle cx="23" cy="36" r="3.5" fill="#222"/><circle cx="41" cy="36" r="3.5" fill="#222"/>`;
    }
    case "capsule":
      return `<rect x="2" y="14" width="60" height="36" rx="18" fill="${t}" stroke="${dark}" stroke-width="4"/>`;
    case "shadow":
      return `<defs><radialGradient id="g"><stop offset="0" stop-color="#000" stop-opacity="0.9"/>` +
        `<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient></defs>` +
        `<ellipse cx="${c}" cy="${c}" rx="31" ry="31" fill="url(#g)"/>`;
    case "glow":
      return `<defs><radialGradient id="g"><stop offset="0" stop-color="${light}" stop-opacity="1"/>` +
        `<stop offset="0.6" stop-color="${t}" stop-opacity="0.6"/>` +
        `<stop offset="1" stop-color="${t}" stop-opacity="0"/></radialGradient></defs>` +
        `<circle cx="${c}" cy="${c}" r="31" fill="url(#g)"/>`;
    case "bar":
      return `<rect x="1" y="1" width="62" height="62" rx="10" fill="${t}"/>`;
    case "dot":
      return `<circle cx="${c}" cy="${c}" r="26" fill="${t}" stroke="${dark}" stroke-width="5"/>`;
    case "spark":
      return `<path d="M32 2L39 25L62 32L39 39L32 62L25 39L2 32L25 25Z" fill="${light}" stroke="${t}" stroke-width="3"/>`;
    case "tile": case "sand": { // ground: a base with tufts or grains placed by the name
      let s = `<rect width="${SIZE}" height="${SIZE}" fill="${t}"/>`;
      for (let k = 0; k < 14; ++k) {
        const x = (r() * 60 + 2).toFixed(1), y = (r() * 60 + 2).toFixed(1);
        const f = 0.8 + r() * 0.4;
        s += row.icon === "tile"
          ? `<path d="M${x} ${y}l2 -6l2 6" fill="none" stroke="${shade(t, f * 0.8)}" stroke-width="1.5"/>`
          : `<circle cx="${x}" cy="${y}" r="${(0.8 + r()).toFixed(1)}" fill="${shade(t, f)}"/>`;
      }
      return s;
    }
    case "water": {
      let s = `<rect width="${SIZE}" height="${SIZE}" fill="${t}"/>`;
      for (let y = 10; y < SIZE; y += 16)
        s += `<path d="M4 ${y}q7 -5 14 0t14 0t14 0t14 0" fill="none" stroke="${light}" stroke-width="2" stroke-opacity="0.7"/>`;
      return s;
    }
    case "wall": {
      let s = `<rect width="${SIZE}" height="${SIZE}" fill="${dark}"/>`;
      for (let y = 0, k = 0; y < SIZE; y += 16, ++k)
        for (let x = k % 2 ? -16 : 0; x < SIZE; x += 32)
          s += `<rect x="${x + 1}" y="${y + 1}" width="30" height="14" rx="2" fill="${shade(t, 0.9 + r() * 0.2)}"/>`;
      return s;
    }
    case "tuft": // grass blades on nothing: a mark on the ground colour
      return [[20, 60, 12, 18], [32, 62, 32, 6], [44, 60, 54, 16], [26, 62, 22, 28], [38, 62, 44, 26]]
        .map(([x0, y0, x1, y1], k) => `<path d="M${x0} ${y0}Q${(x0 + x1) / 2} ${(y0 + y1) / 2 - 4} ${x1} ${y1}" ` +
          `fill="none" stroke="${k % 2 ? light : dark}" stroke-width="5" stroke-linecap="round"/>`).join("");
    case "pebble":
      return `<ellipse cx="24" cy="40" rx="16" ry="11" fill="${t}" stroke="${dark}" stroke-width="3"/>` +
        `<ellipse cx="44" cy="28" rx="11" ry="8" fill="${light}" stroke="${dark}" stroke-width="3"/>`;
    case "grid":
      return `<rect x="2" y="2" width="60" height="60" fill="none" stroke="${t}" stroke-width="4"/>` +
        `<path d="M22 2V62M42 2V62M2 22H62M2 42H62" stroke="${t}" stroke-width="2" stroke-opacity="0.6"/>`;
    default: return "";
  }
}

export function svgOf(row) {
  let inner;
  if (row.kind === "draw") {
    inner = drawn(row);
  } else {
    inner = background(row.shape, row.shapeColour) + iconBody(row, row.shape ? 9 : 2);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" ` +
    `viewBox="0 0 ${SIZE} ${SIZE}">${inner}</svg>\n`;
}

function main() {
  const { rows, faults } = parseMap(fs.readFileSync(mapFile, "utf8"));
  if (faults.length) {
    console.error(faults.join("\n"));
    process.exit(1);
  }
  if (process.argv.includes("--check")) return;
  fs.mkdirSync(outDir, { recursive: true });
  const before = fs.existsSync(stampFile) ? fs.readFileSync(stampFile, "utf8").split("\n") : [];
  const names = new Set(rows.map((r) => r.name));
  for (const old of before) {
    if (old && !names.has(old)) fs.rmSync(path.join(outDir, `${old}.svg`), { force: true });
  }
  for (const row of rows) fs.writeFileSync(path.join(outDir, `${row.name}.svg`), svgOf(row));
  // Written last: its time tells the scripts the sprites are up to date.
  fs.writeFileSync(stampFile, rows.map((r) => r.name).join("\n") + "\n");
  console.log(`sprites: ${rows.length} written to ${path.relative(root, outDir)}/`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
