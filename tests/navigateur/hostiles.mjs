// Documents whose texts try to become markup or script once published: labels, comments,
// titles and targets made of tags, broken-out attributes, script addresses and quotes of every
// kind. Any script they managed to run would set window.__pwned.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

export const FANION = '__pwned';

// Texts for labels, comments and titles (Windows-1252 letters only: the files are 8-bit).
export const TEXTES_HOSTILES = [
  '<script>window.__pwned=1</script>',
  '"><img src=x onerror="window.__pwned=1">',
  "'><svg onload='window.__pwned=1'>",
  '</svg><script>window.__pwned=1</script>',
  '</text></svg><img src=x onerror=window.__pwned=1>',
  'javascript:window.__pwned=1',
  '` ${window.__pwned=1} `',
  '&amp; &lt;b&gt; &#60; « guillemets » “typographiques” ‘simples’',
  ']]><!-- <![CDATA[ --> <style>body{display:none}</style>',
];

// Targets: none of them may become a link but the page of the other document, the copied
// procedure and the web address.
export const CIBLES_HOSTILES = [
  'javascript:window.__pwned=1',
  'JaVaScRiPt:window.__pwned=1',
  'data:text/html,%3Cscript%3Ewindow.__pwned=1%3C/script%3E',
  'vbscript:msgbox(1)',
  '"><img/src=x/onerror=window.__pwned=1',
  "'onmouseover='window.__pwned=1'",
  '//exemple.invalid/x.js',
  'file:///etc/passwd',
  '../../../../etc/passwd',
  'C:\\Windows\\system32\\calc.exe',
  '\\\\serveur\\partage\\x.doc',
];

const CR = '\r\n';

function reference(cible, type, code, libelle) {
  return [`<FILE=${cible} TYPE=${type}>`, '<LIEN>', 'PRINCIPAL', '<!LIEN>', '<REF>', code, '<!REF>', '<LIB>', libelle, '<!LIB>', '<!FILE>'];
}

// The references of an element or of a title block: the hostile targets, then the sound ones.
function references(autre) {
  const lignes = ['<URL>'];
  CIBLES_HOSTILES.forEach((c, i) => lignes.push(...reference(c, i % 2 ? 'WEB' : 'PROCEDURE', `H-${i}`, TEXTES_HOSTILES[i % TEXTES_HOSTILES.length])));
  lignes.push(...reference(autre, 'LOGIGRAMME', 'DOC', 'Autre document <b>hostile</b>'));
  lignes.push(...reference('procedures/PR-1.pdf', 'PROCEDURE', 'PR-1', 'Procédure "PR-1"'));
  lignes.push(...reference('https://exemple.invalid/?a=1&b="2"', 'WEB', 'WEB-1', "Page d'aide <i>web</i>"));
  lignes.push('<!URL>');
  return lignes;
}

function titre(etiquette, libelle, autre) {
  return ['<TITLE>', `<${etiquette}>`, libelle, `<!${etiquette}>`, '<REF>', '"><script>window.__pwned=1</script>', '<!REF>',
    '<REV>', "'onfocus='window.__pwned=1", '<!REV>', '<COM>', ...TEXTES_HOSTILES, '<!COM>', ...references(autre), '<!TITLE>'];
}

// Windows-1252: Latin-1, and the letters and signs that it puts at 0x80 to 0x9F.
const CP1252 = new Map(Array.from('€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ').map((c, i) => [c, 0x80 + i]));

function windows1252(texte) {
  return Buffer.from(Array.from(texte, (c) => {
    if (CP1252.has(c)) return CP1252.get(c);
    const n = c.codePointAt(0);
    if (n > 0xff) throw new Error(`pas en Windows-1252 : ${c}`);
    return n;
  }));
}

function ecrire(fichier, lignes) {
  fs.writeFileSync(fichier, windows1252(lignes.join(CR) + CR));
}

// A tree whose every mission has a hostile label and comment, and one with every reference.
function arbre(autre) {
  const l = ['<ABF VERSION=2>', ...titre('LBF', 'Arbre <script>window.__pwned=1</script> "hostile"', autre),
    '<PARAM>', '<HAUMIS=3>', '<LARMIS=150>', '<COPIE=Faux>', '<!PARAM>', '<BODY>'];
  const numeros = ['0', '1', '2', '3', '1.1', '1.2', '2.1', '3.1', '3.2'];
  numeros.forEach((n, i) => {
    l.push(`<ID NUM=${n} COL=${n === '0' ? 1 : n.split('.').length + 1} COLC=0 COLF=16777215>`,
      '<LIB>', TEXTES_HOSTILES[i % TEXTES_HOSTILES.length], '<!LIB>',
      '<COM>', TEXTES_HOSTILES[(i + 1) % TEXTES_HOSTILES.length], '<!COM>');
    if (i === 1) l.push(...references(autre));
    else if (i === 2) l.push('<URL>', ...reference(CIBLES_HOSTILES[0], 'WEB', 'JS', 'Seul <script>'), '<!URL>');
    else if (i === 3) l.push('<URL>', ...reference(autre, 'LOGIGRAMME', 'DOC', 'Seul lien " vers l\'autre'), '<!URL>');
    l.push('<!ID>');
  });
  l.push('<!BODY>', '<!ABF>');
  return l;
}

// A generated document (the benchmarks' generator) made hostile: its title, labels, comments and
// targets replaced.
function rendreHostile(texte, etiquette, autre) {
  const lignes = texte.split(/\r\n/);
  let n = 0;
  const sortie = [];
  for (let i = 0; i < lignes.length; ++i) {
    const ligne = lignes[i];
    if (ligne === '<TITLE>') {
      // The generated title is replaced whole.
      while (i < lignes.length && lignes[i] !== '<!TITLE>') ++i;
      sortie.push(...titre(etiquette, `Document ${etiquette} <script>window.__pwned=1</script> "hostile"`, autre));
      continue;
    }
    if ((ligne === '<LIB>' || ligne === '<COM>') && i + 1 < lignes.length && !/^<!/.test(lignes[i + 1])) {
      sortie.push(ligne, TEXTES_HOSTILES[n++ % TEXTES_HOSTILES.length]);
      ++i;
      continue;
    }
    const cible = /^<FILE=(\S+) TYPE=(\S+)>$/.exec(ligne);
    if (cible) {
      const k = n++;
      sortie.push(k % 3 === 0 ? `<FILE=${autre} TYPE=ARBRE>` : `<FILE=${CIBLES_HOSTILES[k % CIBLES_HOSTILES.length]} TYPE=${cible[2]}>`);
      continue;
    }
    sortie.push(ligne);
  }
  return sortie;
}

// Writes into `dossier` a hostile tree, diagram and flowchart that reference one another, and
// the procedure they reference. `generer` is the generator program of the tests.
export function ecrireHostiles(dossier, generer) {
  fs.mkdirSync(path.join(dossier, 'procedures'), { recursive: true });
  fs.writeFileSync(path.join(dossier, 'procedures', 'PR-1.pdf'), '%PDF-1.4\n%%EOF\n');
  ecrire(path.join(dossier, 'Arbre-hostile.abf'), arbre('Logigramme-hostile.lgm'));
  for (const [sorte, etiquette, nom, autre] of [['dge', 'LBD', 'Diagramme-hostile.dge', 'Arbre-hostile.abf'],
                                                 ['lgm', 'LBG', 'Logigramme-hostile.lgm', 'Arbre-hostile.abf']]) {
    const brut = path.join(dossier, `brut.${sorte}.tmp`);
    execFileSync(generer, [sorte, '45', brut]);
    const texte = fs.readFileSync(brut, 'latin1');  // the generator's letters are all Latin-1
    fs.rmSync(brut);
    ecrire(path.join(dossier, nom), rendreHostile(texte, etiquette, autre));
  }
  return ['Arbre-hostile.abf', 'Diagramme-hostile.dge', 'Logigramme-hostile.lgm'];
}
