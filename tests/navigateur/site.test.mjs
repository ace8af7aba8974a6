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
import { execFileSync } from 'node:child_process';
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
      // The drawings' sizes on the screen, and the extent that the scrolling gives them.
      l: s.getBoundingClientRect().width, h: s.getBoundingClientRect().height,
      lp: p ? p.getBoundingClientRect().width : 0, hp: p ? p.getBoundingClientRect().height : 0,
      sw: d.scrollWidth, sh: d.scrollHeight,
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
    assert.ok(Math.abs(apres.sw - apres.l) < 2 && Math.abs(apres.sh - apres.h) < 2, 'le défilement couvre le dessin');
    const l1 = logique(apres);
    assert.ok(Math.abs(l1.x - l0.x) < 2 && Math.abs(l1.y - l0.y) < 2, `point sous le pointeur ${JSON.stringify([l0, l1])}`);
    // The pane follows in zoom and stays at the left.
    assert.ok(Math.abs(apres.lp - 100 * apres.zoom) < 1 && Math.abs(apres.hp - apres.h) < 1);
    await page.$eval('.orv-defilement', (d) => { d.scrollLeft = 400; d.scrollTop = 250; d.dispatchEvent(new Event('scroll')); });
    const defile = await etatVue(page);
    assert.equal(defile.stPanneau, defile.st);
    assert.ok(defile.st > 0);
    assert.ok(defile.gauchePanneau < defile.gaucheDefilement);
    // At the far bottom, the pane is still level with the picture (room for the scroll bar).
    const bas = await page.evaluate(async () => {
      const d = document.querySelector('.orv-defilement');
      d.scrollTop = d.scrollHeight;
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return [document.querySelector('svg.orv-dessin-panneau').getBoundingClientRect().bottom,
              document.querySelector('svg.orv-dessin').getBoundingClientRect().bottom, d.offsetHeight - d.clientHeight];
    });
    assert.ok(Math.abs(bas[0] - bas[1]) < 1, `bas du volet et du dessin : ${bas}`);

    await page.click('.orv-ajuster');
    const ensemble = await etatVue(page);
    assert.ok(ensemble.l + ensemble.lp <= ensemble.cl + ensemble.lp + 2 && ensemble.h <= ensemble.ch + 2, JSON.stringify(ensemble));
    assert.ok(ensemble.l >= ensemble.cl - 4 || ensemble.h >= ensemble.ch - 4, `la vue d'ensemble remplit la vue ${JSON.stringify(ensemble)}`);
    assert.ok(ensemble.sw <= ensemble.cl && ensemble.sh <= ensemble.ch, 'rien à faire défiler dans la vue d\'ensemble');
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
      // A refused reference says why on hover, and a click on it goes nowhere.
      const refus = await centre(page, '#z-5');
      await page.mouse.click(refus.x, refus.y);
      await new Promise((r) => setTimeout(r, 200));
      assert.ok(page.url().includes('Essai.lgm.html'), page.url());
      assert.equal(await page.$eval('#z-5', (z) => z.querySelector('title').textContent), 'Programme : non suivi dans le site');
      assert.equal(await page.$eval('.orv-statut', (s) => s.textContent), 'Accéder : outil.exe');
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

// --- Sites written by the publisher ------------------------------------------------------------

// Every document of a folder (the three kinds, any letter case), as paths relative to it.
function documentsDe(dossier) {
  const trouves = [];
  const parcourir = (relatif) => {
    for (const e of fs.readdirSync(path.join(dossier, relatif), { withFileTypes: true })) {
      const r = relatif ? `${relatif}/${e.name}` : e.name;
      if (e.isDirectory()) parcourir(r);
      else if (/\.(abf|dge|lgm)$/i.test(e.name)) trouves.push(r);
    }
  };
  parcourir('');
  return trouves.sort();
}

// Publishes `dossier` into a new folder; returns the folder and its two bases (disk, server).
async function publierSite(dossier, statutAttendu = 0) {
  const sortie = temporaire('orv-site-');
  const r = publier(OUTIL, dossier, sortie);
  assert.equal(r.statut, statutAttendu, `orvanne-outil publier : ${r.erreurs}`);
  return { sortie, bases: [sortie, (await serveur(sortie)).base] };
}

// The documents that the index links to, as paths relative to the site.
async function documentsIndex(page) {
  return page.evaluate(() => {
    const base = new URL('.', location.href).href;
    return Array.from(document.querySelectorAll('table.orv-documents tbody a[href]'))
      .map((a) => decodeURIComponent(a.href.slice(base.length)))
      .sort();
  });
}

// What the markup of a page holds, read with the script off: handlers, styles, scripts, links.
async function examinerBalisage(base, relatif) {
  const page = await navigateur.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(adresse(base, relatif), { waitUntil: 'load' });
  const constat = await page.evaluate(() => {
    const tous = Array.from(document.querySelectorAll('*'));
    const liens = Array.from(document.querySelectorAll('a')).map((a) => a.getAttribute('href') || a.getAttributeNS('http://www.w3.org/1999/xlink', 'href'));
    return {
      gestionnaires: tous.flatMap((e) => Array.from(e.attributes).filter((a) => /^on/i.test(a.name)).map((a) => `${e.tagName} ${a.name}`)),
      styles: tous.filter((e) => e.hasAttribute('style') || e.tagName.toLowerCase() === 'style').map((e) => e.tagName),
      scripts: Array.from(document.scripts).map((s) => s.getAttribute('src')),
      interdits: tous.filter((e) => /^(img|iframe|object|embed|foreignobject|base|form|meta|link)$/i.test(e.tagName) &&
        !(e.tagName === 'META' && e.parentNode === document.head) && !(e.tagName === 'LINK' && e.parentNode === document.head) &&
        !(e.tagName === 'FORM' && e.classList.contains('orv-recherche'))).map((e) => e.tagName),
      liens,
      csp: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.getAttribute('content') || '',
      texte: document.body.textContent,
    };
  });
  await page.close();
  return constat;
}

// A target of the site: a page or a file of the site (relative, not leaving it), a web address
// or a mail address, or the fragment of a menu.
function cibleAdmise(href) {
  if (href === null) return true;  // an anchor without target
  if (/^(https?:\/\/|mailto:)/i.test(href)) return true;
  if (/^#m-\d+$/.test(href)) return true;
  if (/^[a-z][a-z0-9+.-]*:/i.test(href) || href.startsWith('//') || href.startsWith('\\')) return false;
  return true;
}

function verifierBalisage(constat, ou) {
  assert.deepEqual(constat.gestionnaires, [], `gestionnaires dans ${ou}`);
  assert.deepEqual(constat.styles, [], `styles en ligne dans ${ou}`);
  assert.equal(constat.scripts.length, 2, `scripts de ${ou} : ${constat.scripts}`);
  assert.ok(constat.scripts.every((s) => /(^|\/)orvanne\/(orvanne|recherche)\.js$/.test(s || '')), `scripts de ${ou} : ${constat.scripts}`);
  assert.deepEqual(constat.interdits, [], `éléments inattendus dans ${ou}`);
  assert.deepEqual(constat.liens.filter((h) => !cibleAdmise(h)), [], `liens refusables dans ${ou}`);
  assert.match(constat.csp, /default-src 'none'/);
  assert.match(constat.csp, /script-src 'self'/);
}

// Hovers a zone with the pointer, at a point where it lies on top (zones may overlap: a
// reference's text over its element); returns what the comment pop-up and the status line show,
// or null when no point of the zone is on top.
async function survoler(page, zone) {
  const point = await zone.evaluate((e) => {
    e.scrollIntoView({ block: 'center', inline: 'center' });
    const r = e.getBoundingClientRect();
    for (const fy of [0.5, 0.25, 0.75, 0.1, 0.9]) {
      for (const fx of [0.5, 0.25, 0.75, 0.1, 0.9]) {
        const x = r.left + r.width * fx, y = r.top + r.height * fy;
        const dessus = document.elementFromPoint(x, y);
        if (dessus && dessus.closest('.orv-zone') === e) return { x, y };
      }
    }
    return null;
  });
  if (!point) return null;
  await page.mouse.move(point.x, point.y);
  return page.evaluate(() => {
    const b = document.querySelector('.orv-bulle');
    return { bulle: b.hidden ? null : b.textContent, statut: document.querySelector('.orv-statut').textContent };
  });
}

describe('le site publié des exemples', () => {
  let site;
  const attendus = documentsDe(EXEMPLES);

  before(async () => {
    site = await publierSite(EXEMPLES);
  });

  test('l\'index liste chaque document et chaque page se charge sans faute, du disque et du serveur', async () => {
    for (const base of site.bases) {
      const index = await ouvrir(base, 'index.html');
      assert.deepEqual(await documentsIndex(index), attendus.map((d) => `${d}.html`));
      await sansFaute(index);
      await index.close();
      for (const doc of attendus) {
        const page = await ouvrir(base, `${doc}.html`);
        const forme = await page.evaluate(() => ({
          dessin: !!document.querySelector('.orv-defilement svg.orv-dessin'),
          zones: document.querySelectorAll('.orv-zone').length,
          titre: document.querySelector('.orv-titre')?.textContent || '',
        }));
        assert.ok(forme.dessin && forme.zones > 0 && forme.titre, `${doc} : ${JSON.stringify(forme)}`);
        if (/\.lgm$/i.test(doc)) {
          // The actors pane stays at the left and level with the chart, zoomed in and scrolled
          // to the far bottom right.
          assert.ok(await page.$('.orv-panneau svg.orv-dessin-panneau'), `${doc} : volet des acteurs`);
          const d = await page.$eval('.orv-defilement', (e) => { const b = e.getBoundingClientRect(); return { x: b.left + 200, y: b.top + 100 }; });
          await page.mouse.move(d.x, d.y);
          await page.mouse.wheel({ deltaY: -500 });
          await page.waitForFunction(() => Number(document.querySelector('.orv-vue').dataset.zoom) > 2);
          const niveaux = await page.evaluate(async () => {
            const def = document.querySelector('.orv-defilement');
            def.scrollTop = def.scrollHeight;
            def.scrollLeft = def.scrollWidth;
            await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
            const p = document.querySelector('svg.orv-dessin-panneau').getBoundingClientRect();
            const s = document.querySelector('svg.orv-dessin').getBoundingClientRect();
            const v = document.querySelector('.orv-panneau').getBoundingClientRect();
            return { panneau: p.top, dessin: s.top, hp: p.height, hd: s.height, gauche: v.left, st: def.scrollTop };
          });
          assert.ok(niveaux.st > 0 && Math.abs(niveaux.panneau - niveaux.dessin) < 1 && Math.abs(niveaux.hp - niveaux.hd) < 1, `${doc} : ${JSON.stringify(niveaux)}`);
          assert.equal(niveaux.gauche, 0);
        }
        await sansFaute(page);
        await page.close();
      }
    }
  });

  test('le balisage n\'a ni gestionnaire, ni style en ligne, ni lien hors des cibles admises', async () => {
    for (const doc of ['index', ...attendus]) {
      verifierBalisage(await examinerBalisage(site.sortie, doc === 'index' ? 'index.html' : `${doc}.html`), doc);
    }
  });

  test('une référence à un autre document mène à sa page', async () => {
    for (const base of site.bases) {
      const page = await ouvrir(base, 'Gestion des commandes.abf.html');
      const cible = 'commandes/Cycle-commande.lgm.html';
      // The element's own link, or the item of its menu.
      const trouve = await page.evaluate((cible) => {
        // An SVG link's href is no string: resolve its attribute.
        const vise = (a) => decodeURIComponent(new URL(a.getAttribute('href'), location.href).href).endsWith('/' + cible);
        const lien = Array.from(document.querySelectorAll('.orv-zones a.orv-lien')).find(vise);
        if (lien) return { zone: lien.id };
        const article = Array.from(document.querySelectorAll('.orv-menu a[role="menuitem"]')).find(vise);
        if (!article) return null;
        const menu = article.closest('.orv-menu').id;
        const zone = document.querySelector(`.orv-zone[data-menu="${menu}"]`);
        return { zone: zone.id, menu, article: Array.from(article.closest('.orv-menu').querySelectorAll('a')).indexOf(article) };
      }, cible);
      assert.ok(trouve, 'une référence vers le logigramme');
      const { x, y } = await centre(page, `[id="${trouve.zone}"]`);
      if (trouve.menu) {
        await page.mouse.click(x, y);
        await page.waitForSelector(`#${trouve.menu}:not([hidden])`);
        const article = (await page.$$(`#${trouve.menu} a`))[trouve.article];
        await Promise.all([page.waitForNavigation(), article.click()]);
      } else {
        await Promise.all([page.waitForNavigation(), page.mouse.click(x, y)]);
      }
      assert.ok(decodeURIComponent(page.url()).endsWith('/' + cible), page.url());
      assert.ok(await page.$('svg.orv-dessin'));
      await sansFaute(page);
      await page.close();
    }
  });

  test('le survol d\'un élément commenté montre son commentaire', async () => {
    let vus = 0;
    for (const base of site.bases) {
      for (const doc of attendus) {
        const page = await ouvrir(base, `${doc}.html`);
        const zone = await page.$('.orv-zone[data-commentaire]:not([data-commentaire=""])');
        if (zone) {
          const attendu = (await zone.evaluate((z) => z.getAttribute('data-commentaire'))).replace(/\r\n?/g, '\n');
          const vu = await survoler(page, zone);
          assert.ok(vu, `${doc} : zone commentée hors d'atteinte`);
          assert.equal(vu.bulle, attendu, `${doc}`);
          ++vus;
        }
        await sansFaute(page);
        await page.close();
      }
    }
    assert.ok(vus >= 2, 'des éléments commentés dans les exemples');
  });

  test('la recherche trouve un élément et sa page le met en évidence', async () => {
    for (const base of site.bases) {
      const page = await ouvrir(base, 'index.html');
      const entree = await page.evaluate(() => {
        const r = window.ORV_RECHERCHE;
        const i = r.documents.findIndex((d) => d[0].endsWith('Cycle-commande.lgm.html'));
        const e = r.entrees.filter((e) => e[0] === i && e[2].length > 6)[3];
        return { libelle: e[2], cible: `${r.documents[i][0]}#e=${e.slice(3).join(',')}` };
      });
      await page.type('input[name="q"]', entree.libelle.slice(1, -1).toUpperCase());
      await page.waitForSelector('.orv-resultats:not([hidden]) a');
      const lien = await page.evaluateHandle((cible) => Array.from(document.querySelectorAll('.orv-resultats a'))
        .find((a) => decodeURIComponent(a.href).endsWith('/' + cible)), entree.cible);
      assert.ok(await lien.evaluate((a) => !!a), `résultat vers ${entree.cible}`);
      await Promise.all([page.waitForNavigation(), lien.click()]);
      assert.ok(decodeURIComponent(page.url()).endsWith('/' + entree.cible));
      const vue = await page.evaluate(() => {
        const h = document.querySelector('.orv-surbrillance');
        if (!h) return null;
        const d = document.querySelector('.orv-defilement').getBoundingClientRect();
        const r = h.getBoundingClientRect();
        return r.right > d.left && r.left < d.right && r.bottom > d.top && r.top < d.bottom;
      });
      assert.equal(vue, true, 'l\'élément trouvé est en évidence dans la vue');
      await sansFaute(page);
      await page.close();
    }
  });
});

describe('le site publié de documents générés', () => {
  let site, dossier;
  const tailles = { abf: 300, dge: 200, lgm: 200 };

  before(async () => {
    dossier = temporaire('orv-generes-');
    for (const [sorte, n] of Object.entries(tailles)) {
      fs.mkdirSync(path.join(dossier, sorte), { recursive: true });
      execFileSync(GENERER, [sorte, String(n), path.join(dossier, sorte, `Généré ${n}.${sorte.toUpperCase()}`)]);
    }
    site = await publierSite(dossier);
  });

  test('chaque page se charge sans faute, ses zones et ses entrées de recherche sont là', async () => {
    for (const base of site.bases) {
      const index = await ouvrir(base, 'index.html');
      assert.deepEqual(await documentsIndex(index), documentsDe(dossier).map((d) => `${d}.html`));
      // The generated documents reference missing flowcharts: the index lists them.
      assert.ok(await index.$$eval('.orv-liens-casses tbody tr', (l) => l.length) > 0, 'références cassées');
      const nombres = await index.evaluate(() => {
        const r = window.ORV_RECHERCHE;
        return r.documents.map((d, i) => [d[0], r.entrees.filter((e) => e[0] === i).length]);
      });
      for (const [doc, n] of nombres) assert.ok(n >= tailles[doc.split('/')[0]], `${doc} : ${n} entrées`);
      await sansFaute(index);
      await index.close();
      for (const doc of documentsDe(dossier)) {
        const page = await ouvrir(base, `${doc}.html`);
        assert.ok(await page.$$eval('.orv-zone', (l) => l.length) > 0);
        await sansFaute(page);
        await page.close();
      }
    }
  });

  test('une mission d\'une branche profonde se trouve et se montre', async () => {
    const page = await ouvrir(site.bases[1], 'dge/Généré 200.DGE.html');
    await page.type('input[name="q"]', 'mission 2.9.');
    await page.waitForSelector('.orv-resultats:not([hidden]) a');
    const n = await page.$$eval('.orv-resultats a', (l) => l.length);
    assert.ok(n >= 1);
    await Promise.all([page.waitForNavigation(), page.click('.orv-resultats a')]);
    assert.ok(decodeURIComponent(page.url()).includes('abf/Généré 300.ABF.html#e='), page.url());
    await page.waitForSelector('.orv-surbrillance');
    await sansFaute(page);
    await page.close();
  });
});

describe('le site publié de documents hostiles', () => {
  let site, documents;

  before(async () => {
    const dossier = temporaire('orv-hostiles-');
    documents = ecrireHostiles(dossier, GENERER);
    site = await publierSite(dossier);
  });

  test('le balisage de chaque page reste sûr', async () => {
    for (const doc of ['index.html', ...documents.map((d) => `${d}.html`)]) {
      const constat = await examinerBalisage(site.sortie, doc);
      verifierBalisage(constat, doc);
      // The hostile texts show as text.
      assert.ok(constat.texte.includes('<script>window.__pwned=1</script>'), `${doc} montre le texte`);
    }
  });

  test('rien ne s\'exécute : survols, focus, menus, recherche, du disque et du serveur', async () => {
    for (const base of site.bases) {
      for (const doc of documents) {
        const page = await ouvrir(base, `${doc}.html`);
        // The title block shows the hostile texts as they are.
        const cartouche = await page.$eval('.orv-cartouche', (c) => c.textContent);
        for (const t of TEXTES_HOSTILES) assert.ok(cartouche.includes(t), `${doc} : « ${t} » dans le cartouche`);
        const dessin = await page.$eval('svg.orv-dessin', (s) => s.textContent);
        assert.ok(dessin.includes('window.__pwned=1'), `${doc} : les libellés sont du texte du dessin`);
        // Every zone hovered (the first ones with the pointer, all by focus), every menu opened.
        const zones = await page.$$('.orv-zone');
        let survoles = 0;
        for (const z of zones.slice(0, 30)) {
          const vu = await survoler(page, z);
          if (!vu) continue;
          ++survoles;
          const attendu = await z.evaluate((e) => e.getAttribute('data-commentaire'));
          if (attendu !== null) assert.equal(vu.bulle, attendu.replace(/\r\n?/g, '\n'));
          assert.equal(vu.statut, await z.evaluate((e) => e.getAttribute('data-statut') || ''));
        }
        assert.ok(survoles > 5, `${doc} : ${survoles} zones survolées`);
        await page.evaluate(() => { for (const z of document.querySelectorAll('.orv-zone')) z.focus(); });
        for (const z of await page.$$('.orv-zone.orv-plusieurs')) {
          await z.evaluate((e) => e.focus());
          await page.keyboard.press('Enter');
          await page.keyboard.press('ArrowDown');
          await page.keyboard.press('Escape');
        }
        await page.type('input[name="q"]', 'pwned');
        await page.waitForSelector('.orv-resultats:not([hidden]) li');
        assert.ok((await page.$$eval('.orv-resultat-libelle', (l) => l.map((e) => e.textContent))).some((t) => t.includes('<script>')));
        assert.equal(await page.evaluate(() => window.__pwned), undefined, `${doc} : un script a tourné`);
        // The sound references are links; the hostile ones are refused with a reason.
        const liens = await page.evaluate(() => Array.from(document.querySelectorAll('a[href]'))
          .map((a) => decodeURIComponent(new URL(a.getAttribute('href'), location.href).href)));
        assert.ok(liens.some((h) => /\/(Arbre|Logigramme)-hostile\.(abf|lgm)\.html$/.test(h)), `${doc} : lien vers l'autre document`);
        assert.ok(liens.some((h) => h.endsWith('/procedures/PR-1.pdf')), `${doc} : lien vers la procédure copiée`);
        assert.ok(liens.some((h) => h.startsWith('https://exemple.invalid/')), `${doc} : lien web`);
        const refus = await page.$$eval('.orv-refuse', (l) => l.map((e) => e.getAttribute('title') || e.querySelector('title')?.textContent || ''));
        assert.ok(refus.length > 0 && refus.every((t) => t.trim()), `${doc} : références refusées avec leur raison`);
        await sansFaute(page);
        await page.close();
      }
      const index = await ouvrir(base, 'index.html');
      assert.equal(await index.evaluate(() => window.__pwned), undefined);
      await sansFaute(index);
      await index.close();
    }
    assert.ok(fs.existsSync(path.join(site.sortie, 'procedures', 'PR-1.pdf')), 'la procédure est copiée');
  });
});
