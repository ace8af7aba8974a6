// The published site in headless Chromium: the site's script and style sheet on a hand-made
// site (zoom, pan, the pane, menus, going to an element, search, sorting), then sites that the
// real `orvanne-outil publier` writes from the samples, from generated documents and from
// hostile ones, each opened from the disk and from a static server on 127.0.0.1.
//
// ORV_OUTIL names the built orvanne-outil, ORV_GENERER the generator of documents and
// ORV_SOURCES the source tree (CTest sets the three).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { adresse, dossierTemporaire, fautesDe, lancerNavigateur, nouvellePage, publier, servir } from './commun.mjs';
import { ecrireHostiles, FANION, TEXTES_HOSTILES } from './hostiles.mjs';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const SOURCES = process.env.ORV_SOURCES || path.resolve(ICI, '../..');
const OUTIL = process.env.ORV_OUTIL || path.join(SOURCES, 'build/orvanne-outil');
const GENERER = process.env.ORV_GENERER || path.join(SOURCES, 'build/tests/orvanne-generer-essai');
const RESSOURCES = path.join(SOURCES, 'src/site/ressources');
const EXEMPLES = path.join(SOURCES, 'exemples');

let navigateur;
const aNettoyer = [];
const serveurs = [];

before(async () => {
  navigateur = await lancerNavigateur();
});
after(async () => {
  if (navigateur) await navigateur.close();
  for (const s of serveurs) await s.fermer();
  for (const d of aNettoyer) fs.rmSync(d, { recursive: true, force: true });
});

function temporaire(prefixe) {
  const d = dossierTemporaire(prefixe);
  aNettoyer.push(d);
  return d;
}

async function serveur(dossier) {
  const s = await servir(dossier);
  serveurs.push(s);
  return s;
}

// Opens `relatif` of the site at `base`; the page keeps its faults.
async function ouvrir(base, relatif) {
  const page = await nouvellePage(navigateur);
  await page.goto(adresse(base, relatif), { waitUntil: 'load' });
  return page;
}

async function sansFaute(page) {
  assert.deepEqual(await fautesDe(page), [], `des fautes sur ${page.url()}`);
}

// The centre of an element in the window, after scrolling it into the view.
async function centre(page, selecteur) {
  return page.$eval(selecteur, (e) => {
    e.scrollIntoView({ block: 'center', inline: 'center' });
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

// How the view stands: zoom, scroll, sizes of the drawings.
function etatVue(page) {
  return page.evaluate(() => {
    const d = document.querySelector('.orv-defilement');
    const s = document.querySelector('svg.orv-dessin');
    const p = document.querySelector('svg.orv-dessin-panneau');
    const pan = document.querySelector('.orv-panneau');
    return {
      zoom: Number(document.querySelector('.orv-vue').dataset.zoom),
      sl: d.scrollLeft, st: d.scrollTop, cl: d.clientWidth, ch: d.clientHeight,
      l: Number(s.getAttribute('width')), h: Number(s.getAttribute('height')),
      lp: p ? Number(p.getAttribute('width')) : 0, hp: p ? Number(p.getAttribute('height')) : 0,
      stPanneau: pan ? pan.scrollTop : 0,
      gauchePanneau: pan ? pan.getBoundingClientRect().left : 0,
      gaucheDefilement: d.getBoundingClientRect().left,
    };
  });
}

// --- The script on a hand-made site ---------------------------------------------------------------

describe('le script du site sur une maquette', () => {
  let site;
  const bases = [];

  before(async () => {
    site = temporaire('orv-maquette-');
    fs.cpSync(path.join(ICI, 'maquette'), site, { recursive: true });
    for (const f of ['orvanne.js', 'orvanne.css']) fs.copyFileSync(path.join(RESSOURCES, f), path.join(site, 'orvanne', f));
    bases.push(site, (await serveur(site)).base);
  });

  test('la molette zoome autour du pointeur, la vue d\'ensemble ajuste, 100 % revient', async () => {
    const page = await ouvrir(site, 'dossier/Essai.lgm.html');
    const avant = await etatVue(page);
    assert.equal(avant.zoom, 1);
    // The point under the pointer: logical coordinates before and after the wheel.
    const r = await page.$eval('.orv-defilement', (d) => { const b = d.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    const px = r.x + 500, py = r.y + 200;
    await page.mouse.move(px, py);
    const logique = (e) => ({ x: (e.sl + 500) / e.zoom, y: (e.st + 200) / e.zoom });
    const l0 = logique(avant);
    await page.mouse.wheel({ deltaY: -300 });
    await page.waitForFunction(() => Number(document.querySelector('.orv-vue').dataset.zoom) > 1);
    const apres = await etatVue(page);
    assert.ok(apres.zoom > 1.5, `zoom ${apres.zoom}`);
    assert.ok(Math.abs(apres.l - 2400 * apres.zoom) < 1 && Math.abs(apres.h - 600 * apres.zoom) < 1);
    const l1 = logique(apres);
    assert.ok(Math.abs(l1.x - l0.x) < 2 && Math.abs(l1.y - l0.y) < 2, `point sous le pointeur ${JSON.stringify([l0, l1])}`);
    // The pane follows in zoom and stays at the left.
    assert.ok(Math.abs(apres.lp - 100 * apres.zoom) < 1 && Math.abs(apres.hp - apres.h) < 1);
    await page.$eval('.orv-defilement', (d) => { d.scrollLeft = 400; d.scrollTop = 250; d.dispatchEvent(new Event('scroll')); });
    const defile = await etatVue(page);
    assert.equal(defile.stPanneau, defile.st);
    assert.ok(defile.st > 0);
    assert.ok(defile.gauchePanneau < defile.gaucheDefilement);

    await page.click('.orv-ajuster');
    const ensemble = await etatVue(page);
    assert.ok(ensemble.l + ensemble.lp <= ensemble.cl + ensemble.lp + 2 && ensemble.h <= ensemble.ch + 2, JSON.stringify(ensemble));
    assert.ok(ensemble.l >= ensemble.cl - 4 || ensemble.h >= ensemble.ch - 4, `la vue d'ensemble remplit la vue ${JSON.stringify(ensemble)}`);
    await page.click('.orv-cent');
    assert.equal((await etatVue(page)).zoom, 1);
    await sansFaute(page);
    await page.close();
  });

  test('un glisser déplace la vue et ne suit pas le lien où il finit', async () => {
    const page = await ouvrir(site, 'dossier/Essai.lgm.html');
    const { x, y } = await centre(page, '#z-4');
    const avant = await etatVue(page);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 150, y - 40, { steps: 5 });
    await page.mouse.up();
    const apres = await etatVue(page);
    assert.ok(Math.abs(avant.sl - apres.sl - 150) <= 2, `${avant.sl} → ${apres.sl}`);
    // A drag that ends on a link stays on the page.
    const lien = await centre(page, '#z-1');
    const url = page.url();
    await page.mouse.move(lien.x + 120, lien.y);
    await page.mouse.down();
    await page.mouse.move(lien.x, lien.y, { steps: 5 });
    await page.mouse.up();
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(page.url(), url);
    await sansFaute(page);
    await page.close();
  });

  test('survoler ou atteindre au clavier une zone montre son commentaire et son texte d\'état', async () => {
    for (const base of bases) {
      const page = await ouvrir(base, 'dossier/Essai.lgm.html');
      const { x, y } = await centre(page, '#z-3');
      await page.mouse.move(x, y);
      const bulle = await page.$eval('.orv-bulle', (b) => ({ cache: b.hidden, texte: b.textContent, fond: getComputedStyle(b).backgroundColor, haut: b.getBoundingClientRect().top }));
      assert.equal(bulle.cache, false);
      assert.equal(bulle.texte, '"><img src=x onerror="window.__pwned=1"> </svg> \' ` &amp;');
      assert.equal(bulle.fond, 'rgb(255, 255, 192)');
      assert.ok(bulle.haut >= y + 10, 'la bulle est sous le pointeur');
      // Leaving hides it; a zone without comment shows its status only.
      await page.mouse.move(5, 5);
      assert.equal(await page.$eval('.orv-bulle', (b) => b.hidden), true);
      await centre(page, '#z-4');
      await page.$eval('#z-4', (e) => e.focus());
      assert.equal(await page.$eval('.orv-statut', (s) => s.textContent), 'Tâche lointaine');
      assert.equal(await page.$eval('.orv-bulle', (b) => b.hidden), true);
      await page.$eval('#z-1', (e) => e.focus());
      assert.equal(await page.$eval('.orv-statut', (s) => s.textContent), 'Accéder : Arbre voisin');
      assert.equal(await page.$eval('.orv-bulle', (b) => [b.hidden, b.textContent].join('|')), 'false|Commentaire de la tâche 1');
      // The zone in the pane too.
      const acteur = await centre(page, '#z-10');
      await page.mouse.move(acteur.x, acteur.y);
      assert.equal(await page.$eval('.orv-bulle', (b) => b.textContent), 'Rôle de l\'acteur 1');
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      await sansFaute(page);
      await page.close();
    }
  });

  test('le menu d\'un élément à plusieurs références s\'ouvre à la souris et au clavier', async () => {
    const page = await ouvrir(site, 'dossier/Essai.lgm.html');
    const { x, y } = await centre(page, '#z-2');
    await page.mouse.click(x, y);
    const menu = await page.$eval('#m-1', (m) => ({ cache: m.hidden, articles: Array.from(m.querySelectorAll('li')).map((l) => l.textContent) }));
    assert.equal(menu.cache, false);
    assert.deepEqual(menu.articles, ['Arbre voisin', 'Page de l\'intranet', 'javascript:window.__pwned=1']);
    assert.ok(page.url().endsWith('Essai.lgm.html'), 'le menu ne change pas l\'adresse');
    // A click elsewhere closes it.
    await page.mouse.click(5, 400);
    assert.equal(await page.$eval('#m-1', (m) => m.hidden), true);
    // Keyboard: Enter opens and focuses the first item, arrows move, Escape closes and gives the
    // focus back to the element.
    await page.$eval('#z-2', (e) => e.focus());
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#m-1', (m) => m.hidden), false);
    const focus = () => page.evaluate(() => document.activeElement.textContent || document.activeElement.id);
    assert.equal(await focus(), 'Arbre voisin');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focus(), 'Page de l\'intranet');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focus(), 'javascript:window.__pwned=1');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focus(), 'Arbre voisin');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focus(), 'javascript:window.__pwned=1');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#m-1', (m) => m.hidden), true);
    assert.equal(await focus(), 'z-2');
    // Space opens too; Enter on an item follows it.
    await page.keyboard.press('Space');
    assert.equal(await page.$eval('#m-1', (m) => m.hidden), false);
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    assert.ok(decodeURI(page.url()).endsWith('/Autre.abf.html'), page.url());
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    await sansFaute(page);
    await page.close();
  });

  test('l\'adresse #e= montre l\'élément au milieu de la vue et le met en évidence', async () => {
    const page = await ouvrir(site, 'dossier/Essai.lgm.html#e=600,340,160,60');
    const vue = await page.evaluate(() => {
      const h = document.querySelector('.orv-surbrillance');
      const d = document.querySelector('.orv-defilement').getBoundingClientRect();
      const r = h.getBoundingClientRect();
      return { d: { l: d.left, t: d.top, r: d.right, b: d.bottom }, r: { l: r.left, t: r.top, r: r.right, b: r.bottom } };
    });
    assert.ok(vue.r.l >= vue.d.l && vue.r.r <= vue.d.r && vue.r.t >= vue.d.t && vue.r.b <= vue.d.b, JSON.stringify(vue));
    const milieu = (vue.d.l + vue.d.r) / 2;
    assert.ok(Math.abs((vue.r.l + vue.r.r) / 2 - milieu) < 10, 'centré');
    // Near the end of the picture, in the view as near the middle as it can be.
    await page.evaluate(() => { location.hash = '#e=2000,400,160,60'; });
    await page.waitForFunction(() => {
      const d = document.querySelector('.orv-defilement').getBoundingClientRect();
      const r = document.querySelector('.orv-surbrillance').getBoundingClientRect();
      return r.left >= d.left && r.right <= d.right && r.top >= d.top && r.bottom <= d.bottom;
    }, { timeout: 3000 });
    // A new address moves the highlight; the element stays one to hover.
    await page.evaluate(() => { location.hash = '#e=40,40,160,60'; });
    await page.waitForFunction(() => document.querySelector('.orv-surbrillance').getAttribute('x') === '37');
    const { x, y } = await centre(page, '#z-1');
    await page.mouse.move(x, y);
    assert.equal(await page.$eval('.orv-statut', (s) => s.textContent), 'Accéder : Arbre voisin');
    assert.equal(await page.$$eval('.orv-surbrillance', (l) => l.length), 1);
    await sansFaute(page);
    await page.close();
  });

  test('la recherche trouve sans tenir compte des accents ni de la casse et mène à l\'élément', async () => {
    for (const base of bases) {
      const page = await ouvrir(base, 'index.html');
      await page.type('input[name="q"]', 'TACHE');
      await page.waitForSelector('.orv-resultats:not([hidden]) a');
      const resultats = await page.$$eval('.orv-resultats li', (l) => l.map((e) => e.textContent));
      assert.deepEqual(resultats, ['Tâche lointaineTache — Logigramme - Essai']);
      // A hostile label lists as text.
      await page.$eval('input[name="q"]', (c) => { c.value = ''; });
      await page.type('input[name="q"]', '<script');
      await page.waitForFunction(() => document.querySelector('.orv-resultats a .orv-resultat-libelle')?.textContent.includes('script'));
      assert.equal(await page.$eval('.orv-resultat-libelle', (e) => e.textContent), '<script>window.__pwned=1</script>');
      assert.equal(await page.$$eval('.orv-resultats script', (l) => l.length), 0);
      // Nothing found says so; Enter goes to the first match.
      await page.$eval('input[name="q"]', (c) => { c.value = ''; });
      await page.type('input[name="q"]', 'introuvable');
      await page.waitForFunction(() => document.querySelector('.orv-aucun'));
      await page.$eval('input[name="q"]', (c) => { c.value = ''; });
      await page.type('input[name="q"]', 'lointaine');
      await page.waitForSelector('.orv-resultats a');
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
      assert.ok(decodeURI(page.url()).endsWith('dossier/Essai.lgm.html#e=2000,400,160,60'), page.url());
      await page.waitForSelector('.orv-surbrillance');
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      await sansFaute(page);
      await page.close();
    }
  });

  test('les tables de l\'index se trient par colonne, en français et les nombres par valeur', async () => {
    const page = await ouvrir(site, 'index.html');
    const colonne = (i) => page.evaluate((i) =>
      Array.from(document.querySelector('table.orv-documents').tBodies[0].rows).map((r) => r.cells[i].textContent), i);
    const tri = (i) => page.evaluate((i) => document.querySelector('table.orv-documents').tHead.rows[0].cells[i].getAttribute('aria-sort'), i);
    await page.click('table.orv-documents th:nth-child(1) button');
    assert.deepEqual(await colonne(0), ['AF-9', 'AF-10', 'AF-100']);
    assert.equal(await tri(0), 'ascending');
    await page.click('table.orv-documents th:nth-child(1) button');
    assert.deepEqual(await colonne(0), ['AF-100', 'AF-10', 'AF-9']);
    assert.equal(await tri(0), 'descending');
    await page.click('table.orv-documents th:nth-child(3) button');
    assert.deepEqual(await colonne(2), ['arbre des ventes', 'Écrire les commandes', 'Zèbre <script>window.__pwned=1</script>']);
    assert.equal(await tri(0), 'none');
    assert.equal(await tri(2), 'ascending');
    await sansFaute(page);
    await page.close();
  });
});
