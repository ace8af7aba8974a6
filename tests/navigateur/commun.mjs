// What the browser tests share: Debian's chromium driven by puppeteer-core, a page that
// records every console error, page error and refused resource, a small static server on
// 127.0.0.1, and the publisher run on a folder.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.ORV_CHROMIUM || '/usr/bin/chromium';

// Chromium without a display, without a sandbox (tests run as root in CI) and without any
// connection of its own: the machine's network is closed and it would wait on them.
export async function lancerNavigateur() {
  const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-chromium-'));
  const navigateur = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-dev-shm-usage', `--user-data-dir=${profil}`],
    // Scroll bars as a reader sees them: they take room, which the pane must make up for.
    ignoreDefaultArgs: ['--hide-scrollbars'],
    defaultViewport: { width: 1280, height: 800 },
    protocolTimeout: 120000,
  });
  const fermer = navigateur.close.bind(navigateur);
  navigateur.close = async () => {
    await fermer();
    fs.rmSync(profil, { recursive: true, force: true });
  };
  return navigateur;
}

// A new tab whose faults are gathered in `page.fautes`: console errors, uncaught errors,
// refused loads and Content-Security-Policy violations, and any dialog (which is dismissed).
export async function nouvellePage(navigateur) {
  const page = await navigateur.newPage();
  page.fautes = [];
  page.dialogues = [];
  page.on('console', (m) => {
    // The icon that the browser asks every server for is none of the site's.
    if (/\/favicon\.ico$/.test((m.location() || {}).url || '')) return;
    if (m.type() === 'error' || m.type() === 'assert') page.fautes.push(`console : ${m.text()} (${page.url()})`);
  });
  page.on('pageerror', (e) => page.fautes.push(`erreur : ${e.message} (${page.url()})`));
  page.on('requestfailed', (r) => {
    const raison = r.failure() ? r.failure().errorText : '';
    if (raison !== 'net::ERR_ABORTED' || r.resourceType() !== 'document')
      page.fautes.push(`chargement refusé : ${r.url()} ${raison}`);
  });
  page.on('dialog', async (d) => {
    page.dialogues.push(`${d.type()} : ${d.message()}`);
    await d.dismiss();
  });
  // CSP violations reach the page as events; gather them where the test can read them.
  await page.evaluateOnNewDocument(() => {
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (e) => {
      window.__violations.push(`${e.violatedDirective} ${e.blockedURI} ${e.sourceFile || ''}:${e.lineNumber || 0}`);
    });
  });
  return page;
}

// The faults of a page so far, the CSP violations of the page shown included.
export async function fautesDe(page) {
  let violations = [];
  try {
    violations = await page.evaluate(() => window.__violations || []);
  } catch (_) { /* a page being replaced */ }
  return [...page.fautes, ...violations.map((v) => `CSP : ${v} (${page.url()})`), ...page.dialogues.map((d) => `dialogue ${d}`)];
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png', '.pdf': 'application/pdf',
};

// A static server of `dossier` on 127.0.0.1 and a free port; resolves to { base, fermer }.
export function servir(dossier) {
  const racine = path.resolve(dossier);
  const serveur = http.createServer((req, rep) => {
    let chemin;
    try {
      chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (_) {
      rep.writeHead(400).end();
      return;
    }
    let fichier = path.join(racine, chemin);
    if (!fichier.startsWith(racine)) {
      rep.writeHead(403).end();
      return;
    }
    if (fs.existsSync(fichier) && fs.statSync(fichier).isDirectory()) fichier = path.join(fichier, 'index.html');
    fs.readFile(fichier, (err, donnees) => {
      if (err) {
        rep.writeHead(404, { 'Content-Type': 'text/plain' }).end('absent');
        return;
      }
      rep.writeHead(200, { 'Content-Type': TYPES[path.extname(fichier).toLowerCase()] || 'application/octet-stream' });
      rep.end(donnees);
    });
  });
  return new Promise((resoudre) => {
    serveur.listen(0, '127.0.0.1', () => {
      const { port } = serveur.address();
      resoudre({ base: `http://127.0.0.1:${port}/`, fermer: () => new Promise((r) => serveur.close(r)) });
    });
  });
}

// The address of a page of a site, from the disk or from a server (`base` ends with "/").
// A fragment (#…) is kept as it is.
export function adresse(base, relatif) {
  const diese = relatif.indexOf('#');
  const fragment = diese < 0 ? '' : relatif.slice(diese);
  const chemin = diese < 0 ? relatif : relatif.slice(0, diese);
  if (base.startsWith('http')) return base + chemin.split('/').map(encodeURIComponent).join('/') + fragment;
  return pathToFileURL(path.join(base, chemin)).href + fragment;
}

// Runs `orvanne-outil publier DOSSIER SORTIE`; returns { statut, sortie, erreurs }.
export function publier(outil, dossier, sortie, ...options) {
  const r = spawnSync(outil, ['publier', dossier, sortie, ...options], { encoding: 'utf8', timeout: 600000 });
  return { statut: r.status, sortie: r.stdout, erreurs: r.stderr + (r.error ? String(r.error) : '') };
}

export function dossierTemporaire(prefixe) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefixe));
}
