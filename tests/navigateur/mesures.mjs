// Measures published pages in headless Chromium: the page's weight, its load (navigation to
// DOMContentLoaded, to load, to the first frame drawn after load) and the time a wheel zoom
// takes to its next frame, for generated documents of each kind and size.
//
//   node tests/navigateur/mesures.mjs [TAILLE...]     (1000 10000 100000 by default)
//
// ORV_OUTIL names orvanne-outil and ORV_GENERER the generator (build/ by default); ORV_SORTES
// chooses the kinds (abf,dge,lgm).
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { adresse, dossierTemporaire, fautesDe, lancerNavigateur, nouvellePage, publier } from './commun.mjs';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const SOURCES = path.resolve(ICI, '../..');
const OUTIL = process.env.ORV_OUTIL || path.join(SOURCES, 'build/orvanne-outil');
const GENERER = process.env.ORV_GENERER || path.join(SOURCES, 'build/tests/orvanne-generer-essai');
const tailles = process.argv.slice(2).map(Number).filter((n) => n > 0);
if (!tailles.length) tailles.push(1000, 10000, 100000);
const sortes = (process.env.ORV_SORTES || 'abf,dge,lgm').split(',');

const mo = (o) => (o / 1048576).toFixed(1) + ' Mo';
const median = (l) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];

const navigateur = await lancerNavigateur();
const lignes = [];
try {
  for (const sorte of sortes) {
    for (const n of tailles) {
      const dossier = dossierTemporaire('orv-mesure-');
      const sortie = dossierTemporaire('orv-mesure-site-');
      try {
        const nom = `g${n}.${sorte}`;
        execFileSync(GENERER, [sorte, String(n), path.join(dossier, nom)]);
        const t0 = Date.now();
        const r = publier(OUTIL, dossier, sortie);
        const publication = Date.now() - t0;
        if (r.statut !== 0) throw new Error(`publier : ${r.statut} ${r.erreurs}`);
        const page = await nouvellePage(navigateur);
        await page.evaluateOnNewDocument(() => {
          window.__premiereImage = new Promise((resoudre) => {
            window.addEventListener('load', () => requestAnimationFrame(() => requestAnimationFrame(() => resoudre(performance.now()))));
          });
        });
        const poidsPage = fs.statSync(path.join(sortie, `${nom}.html`)).size;
        const poidsIndex = fs.statSync(path.join(sortie, 'orvanne', 'recherche.js')).size;
        console.log(`${sorte} ${n} : page ${mo(poidsPage)}, index de recherche ${mo(poidsIndex)}, publiée en ${publication} ms`);
        try {
          await page.goto(adresse(sortie, `${nom}.html`), { waitUntil: 'load', timeout: 300000 });
        } catch (e) {
          // A page too heavy to load within five minutes is a figure too.
          lignes.push({ sorte, n, publication: `${publication} ms`, page: mo(poidsPage), recherche: mo(poidsIndex), load: `> 300 s (${e.name})` });
          console.log(JSON.stringify(lignes[lignes.length - 1]));
          await page.close().catch(() => {});
          continue;
        }
        const chargement = await page.evaluate(async () => {
          const nav = performance.getEntriesByType('navigation')[0];
          const peinture = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
          return {
            dom: nav.domContentLoadedEventEnd, load: nav.loadEventEnd || performance.now(),
            fcp: peinture ? peinture.startTime : NaN, image: await window.__premiereImage,
            elements: document.querySelectorAll('svg.orv-dessin *').length,
            zones: document.querySelectorAll('.orv-zone').length,
          };
        });
        // Wheel zooms at the middle of the view, in and out, each timed to the frame after it.
        const zooms = [];
        for (let i = 0; i < 8; ++i) {
          zooms.push(await page.evaluate(async (i) => {
            const vue = document.querySelector('.orv-vue');
            const d = document.querySelector('.orv-defilement').getBoundingClientRect();
            const t0 = performance.now();
            vue.dispatchEvent(new WheelEvent('wheel', { deltaY: i % 4 < 2 ? -120 : 120, clientX: d.left + d.width / 2,
              clientY: d.top + d.height / 2, bubbles: true, cancelable: true }));
            await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
            return performance.now() - t0;
          }, i));
        }
        const fautes = await fautesDe(page);
        await page.close();
        lignes.push({
          sorte, n, publication: `${publication} ms`, page: mo(poidsPage), recherche: mo(poidsIndex),
          dom: Math.round(chargement.dom), load: Math.round(chargement.load), fcp: Math.round(chargement.fcp),
          image: Math.round(chargement.image), elements: chargement.elements, zones: chargement.zones,
          zoom_median: Math.round(median(zooms)), zoom_max: Math.round(Math.max(...zooms)), fautes: fautes.length,
        });
        console.log(JSON.stringify(lignes[lignes.length - 1]));
      } finally {
        fs.rmSync(dossier, { recursive: true, force: true });
        fs.rmSync(sortie, { recursive: true, force: true });
      }
    }
  }
} finally {
  await navigateur.close();
}
console.table(lignes);
