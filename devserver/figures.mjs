// Walkers for the classic mode's animated figures: with `"world": {"figures": true}` walker k
// carries FIGURE_WEAPONS[k] (every code the figure tells apart: the five firearms, the five tools,
// a melee weapon without a tool, a bare hand, an unknown code and the boat) and stops now and
// then, so the figures run, stand, shoot and roll in every direction.
export const FIGURE_WEAPONS = ["AK47", "P", "DGL", "PP", "AWP", "AXE", "PICKAXE", "SWORD", "BAT",
  "ROD", "CLUB", "none", "RPG", "boat"];

export const figureDefaults = { figures: false };

// The weapon code of walker k, or undefined to keep the default.
export function figureWeapon(options, k) {
  return options.figures ? FIGURE_WEAPONS[k % FIGURE_WEAPONS.length] : undefined;
}

// The walker's time on its path: with figures on, each walker stands still for 1.5 s of every
// 4 s (its phase shifted by k), so the path's clock stops while it stands.
export function pathTime(options, k, t) {
  if (!options.figures) return t;
  const cycle = 4, walk = 2.5;
  const shifted = t + k * 0.7;
  const laps = Math.floor(shifted / cycle);
  const into = shifted - laps * cycle;
  return laps * walk + Math.min(into, walk);
}
