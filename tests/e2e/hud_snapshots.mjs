// Scripted "HUD" snapshots of the end-to-end test and the README's HUD pictures, for the dev
// server's world of objects (devserver/objects.mjs: 5063 is a tree, 5077 the zombie, 5078 the
// wolf).
export const HUD_ON = {
  y: 1, CH: 1, as: 3725, tp: 4, roll: 2, fch: 3, exp: 40, sBike: 1, spell6: 12, spell7: 0, kP: 1,
  plT: 97509, bpR: 1, em: 1, lo: 1, tr: 1, mute: 1, camp: 1, capt: 1, d: 1, rod: 1, pL: 1, ed: 1,
  ns: 42, pump: 125, sale: 3599, p: "2,5,7", pR: "0,2,0", T: "Wolf", tH: 60, tM: 100, Ta: 5,
  Td: 12, ti: 5078, tt: "o", sO: 5078, cd: 3, a: 1, sR: 3, sB: 2, aT: 95, sT: 5, dia: "Trader",
  shop: 1, wish: 1, d1: 1, tn: { t: 1, c: 1, p: 1 }, df: 1, ns0: 1,
};
export const HUD_BUILD = {
  y: 1, CH: 1, ps: 1, edit: 1, ed: 1, j: 1, exp: 80, sO: 5063, tut: "craft", bed: 1, b2: 1,
};
export const HUD_MODES = { y: 1, CH: 1, camX: 2, camY: -1, bmT: 300, fish: 2, fbite: 1 };
export const HUD_QUIET = { y: 1 };

export const HUD_SNAPSHOTS = [HUD_ON, HUD_BUILD, HUD_MODES];
