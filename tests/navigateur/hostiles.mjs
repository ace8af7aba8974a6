// Documents whose texts try to become markup or script, for the safety tests of the site.
export const FANION = '__pwned';
export const TEXTES_HOSTILES = [];
export function ecrireHostiles() {}
