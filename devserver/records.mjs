// Compact player records: the mask says which keys of the fixed key list the values fill, one
// digit per key triple ("1" all three, "2" first, "3" second, "4" third, "5" first+second,
// "6" first+third, "7" second+third, others none); a leading 9 marks a full record.
export const PLAYER_KEYS =
  "id,x,y,w,aa,sm,a1,a2,a3,sk,msg,name,ct,clan,aw,r,s1,s2,s3,team,lW,st,em,c,iR,isHp,isS,hp,h,ap"
    .split(",");

const PICKS = { 1: [0, 1, 2], 2: [0], 3: [1], 4: [2], 5: [0, 1], 6: [0, 2], 7: [1, 2] };

// The keys a mask selects, in order.
export function maskKeys(mask, keys = PLAYER_KEYS) {
  const digits = mask.startsWith("9") ? mask.slice(1) : mask;
  return [...digits].flatMap((d, i) => (PICKS[d] ?? []).map((j) => {
    const key = keys[3 * i + j];
    if (key === undefined) throw new Error(`mask ${mask} selects past the key list`);
    return key;
  }));
}

// The values of `state` that `mask` selects; every selected key must be in `state`.
export function recordValues(mask, state, keys = PLAYER_KEYS) {
  return maskKeys(mask, keys).map((key) => {
    if (!(key in state)) throw new Error(`record without "${key}" for mask ${mask}`);
    return state[key];
  });
}
