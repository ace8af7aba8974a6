// Orvanne: the script of a published site (every page and the index).
// Zoom and pan of the picture, the actors pane kept at the left, comments and status texts of
// the hot zones, the menus of elements with several references, going to an element named in
// the address (#e=X,Y,W,H), the search through the labels of the site and the sorting of the
// index tables. Every text of a document is written with textContent or setAttribute, never as
// markup; nothing is fetched.
'use strict';

(() => {
  const corps = document.body;
  if (!corps) return;
  const racine = (corps.getAttribute('data-racine') || '.').replace(/\/+$/, '') || '.';
  const SVG = 'http://www.w3.org/2000/svg';

  // --- Small helpers -------------------------------------------------------------------------

  const borner = (v, min, max) => Math.min(max, Math.max(min, v));

  // A label or a query reduced for matching: lower case, accents and ligatures taken off.
  const reduire = (texte) =>
    String(texte)
      .normalize('NFD')
      .replace(/[\u0300-\u036f]/g, '')
      .replace(/œ/g, 'oe').replace(/Œ/g, 'oe').replace(/æ/g, 'ae').replace(/Æ/g, 'ae')
      .replace(/ß/g, 'ss')
      .toLowerCase();

  // A path relative to the site's top (as the search index writes it) made into an address from
  // this page: each part is encoded, so that a name with "#", "?" or "%" stays a name.
  const adresseSite = (chemin) =>
    racine + '/' + String(chemin).split('/').map((p) => encodeURIComponent(p)).join('/');

  // --- The comment pop-up and the status line ------------------------------------------------

  const bulle = document.querySelector('.orv-bulle');
  const statut = document.querySelector('.orv-statut');

  function placerBulle(x, y) {
    if (!bulle || bulle.hidden) return;
    // Below the pointer, kept inside the window as the viewer keeps its pop-up on the screen.
    const l = bulle.offsetWidth, h = bulle.offsetHeight;
    const px = borner(x, 0, Math.max(0, window.innerWidth - l));
    const py = borner(y, 0, Math.max(0, window.innerHeight - h));
    bulle.style.left = px + 'px';
    bulle.style.top = py + 'px';
  }

  function montrerZone(zone, x, y) {
    if (statut) statut.textContent = zone.getAttribute('data-statut') || '';
    if (!bulle) return;
    const commentaire = zone.getAttribute('data-commentaire');
    if (commentaire === null) {
      bulle.hidden = true;
      return;
    }
    bulle.textContent = commentaire.replace(/\r\n?/g, '\n');
    bulle.hidden = false;
    placerBulle(x, y + 20);
  }

  function cacherZone() {
    if (statut) statut.textContent = '';
    if (bulle) bulle.hidden = true;
  }

  // --- The menus of elements with several references -----------------------------------------

  let menuOuvert = null;  // { menu, zone }

  function fermerMenu(rendreFocus) {
    if (!menuOuvert) return;
    const { menu, zone } = menuOuvert;
    menu.hidden = true;
    zone.setAttribute('aria-expanded', 'false');
    menuOuvert = null;
    if (rendreFocus && zone.focus) zone.focus();
  }

  function articlesMenu(menu) {
    return Array.from(menu.querySelectorAll('a[role="menuitem"], .orv-refuse'));
  }

  function ouvrirMenu(zone, x, y, auClavier) {
    const id = zone.getAttribute('data-menu');
    const menu = id ? document.getElementById(id) : null;
    if (!menu || !menu.classList.contains('orv-menu')) return;
    fermerMenu(false);
    cacherZone();
    menu.hidden = false;
    zone.setAttribute('aria-expanded', 'true');
    menuOuvert = { menu, zone };
    if (x === undefined) {
      const r = zone.getBoundingClientRect();
      x = r.left;
      y = r.bottom;
    }
    const l = menu.offsetWidth, h = menu.offsetHeight;
    menu.style.left = borner(x, 0, Math.max(0, window.innerWidth - l)) + 'px';
    menu.style.top = borner(y, 0, Math.max(0, window.innerHeight - h)) + 'px';
    // Refused items take the focus too, so that the keyboard reads why they are refused.
    for (const a of articlesMenu(menu)) if (!a.hasAttribute('tabindex') && a.tagName !== 'A') a.setAttribute('tabindex', '-1');
    const premier = articlesMenu(menu)[0];
    if (premier && auClavier) premier.focus();
  }

  document.addEventListener('keydown', (e) => {
    if (!menuOuvert) return;
    const articles = articlesMenu(menuOuvert.menu);
    const i = articles.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      e.preventDefault();
      fermerMenu(true);
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      if (!articles.length) return;
      const pas = e.key === 'ArrowDown' ? 1 : -1;
      const j = i < 0 ? (pas > 0 ? 0 : articles.length - 1) : (i + pas + articles.length) % articles.length;
      articles[j].focus();
    } else if (e.key === 'Home' || e.key === 'End') {
      e.preventDefault();
      if (articles.length) articles[e.key === 'Home' ? 0 : articles.length - 1].focus();
    } else if (e.key === 'Tab') {
      fermerMenu(false);
    }
  });

  document.addEventListener('pointerdown', (e) => {
    if (menuOuvert && !menuOuvert.menu.contains(e.target) && !menuOuvert.zone.contains(e.target)) fermerMenu(false);
  });

  // --- The picture: zoom, pan, the pane, going to an element ----------------------------------

  const vue = document.querySelector('.orv-vue');
  const defilement = document.querySelector('.orv-defilement');
  const dessin = defilement ? defilement.querySelector('svg.orv-dessin') : null;
  // What is scaled: the picture, or the tiles of a large one with its zones laid over them.
  const image = dessin ? (dessin.closest('.orv-tuiles') || dessin) : null;
  const panneau = document.querySelector('.orv-panneau');
  const dessinPanneau = panneau ? panneau.querySelector('svg.orv-dessin-panneau') : null;

  // The logical size of a drawing, from its viewBox (or its width and height).
  function boite(svg) {
    const vb = svg.viewBox && svg.viewBox.baseVal;
    if (vb && vb.width > 0 && vb.height > 0) return { x: vb.x, y: vb.y, l: vb.width, h: vb.height };
    const l = parseFloat(svg.getAttribute('width')) || 0, h = parseFloat(svg.getAttribute('height')) || 0;
    return { x: 0, y: 0, l, h };
  }

  const ZOOM_MAX = 8;
  let zoom = 1;

  if (dessin && defilement) {
    const cadre = boite(dessin);
    const cadrePanneau = dessinPanneau ? boite(dessinPanneau) : null;

    // The pane follows the picture vertically; it is given room for the picture's horizontal
    // scroll bar so that both reach the same bottom.
    function suivrePanneau() {
      if (!panneau) return;
      panneau.scrollTop = defilement.scrollTop;
    }

    // The drawings keep their size at 100 % and are scaled by a transform; a block of the scaled
    // size beside each gives the scrolling its extent. Changing the zoom then lays out nothing of
    // the picture (what a large one would take seconds to do): it is only painted again, at the
    // new scale, so that its text stays sharp.
    function preparer(svg, contenant, c) {
      const cale = document.createElement('div');
      cale.className = 'orv-cale';
      cale.setAttribute('aria-hidden', 'true');
      contenant.appendChild(cale);
      contenant.classList.add('orv-zoomable');
      // Its size at 100 %, touched only when it is not so already: any change of it lays the
      // whole picture out again.
      if (svg.getAttribute('width') !== String(c.l)) svg.setAttribute('width', String(c.l));
      if (svg.getAttribute('height') !== String(c.h)) svg.setAttribute('height', String(c.h));
      return cale;
    }
    const cale = preparer(dessin, defilement, cadre);
    const calePanneau = dessinPanneau && cadrePanneau ? preparer(dessinPanneau, panneau, cadrePanneau) : null;

    function appliquerZoom(z) {
      zoom = z;
      // Always a transform, 100 % included: putting one on or taking it off lays the whole
      // picture out again (seconds for a large one), changing its value does not.
      const echelle = `scale(${z})`;
      image.style.transform = echelle;
      cale.style.width = cadre.l * z + 'px';
      cale.style.height = cadre.h * z + 'px';
      if (calePanneau) {
        dessinPanneau.style.transform = echelle;
        calePanneau.style.width = cadrePanneau.l * z + 'px';
        calePanneau.style.height = cadrePanneau.h * z + 'px';
      }
      if (vue) vue.setAttribute('data-zoom', String(Math.round(z * 1000) / 1000));
      const cent = document.querySelector('.orv-cent');
      if (cent) cent.setAttribute('aria-pressed', z === 1 ? 'true' : 'false');
    }

    function ajusterMarge() {
      if (!panneau) return;
      const barre = defilement.offsetHeight - defilement.clientHeight;
      panneau.style.paddingBottom = barre + 'px';
    }

    // The zoom that shows the whole document in the view: the picture and its pane side by side.
    function zoomEnsemble() {
      const largeurPanneau = cadrePanneau ? cadrePanneau.l : 0;
      const l = (vue ? vue.clientWidth : defilement.clientWidth) - 2;
      const h = defilement.clientHeight - 2;
      return Math.min(l / Math.max(1, cadre.l + largeurPanneau), h / Math.max(1, cadre.h));
    }

    // The wheel goes down to the whole document (a long flowchart may need far less than 1 %),
    // and at least to 5 %.
    const zoomMin = () => Math.min(0.05, zoomEnsemble());

    // Zooms to z keeping the point (x, y) of the scrolling area (client pixels from its top
    // left corner) over the same point of the picture.
    function zoomer(z, x, y) {
      z = borner(z, zoomMin(), ZOOM_MAX);
      if (x === undefined) {
        x = defilement.clientWidth / 2;
        y = defilement.clientHeight / 2;
      }
      const lx = (defilement.scrollLeft + x) / zoom, ly = (defilement.scrollTop + y) / zoom;
      appliquerZoom(z);
      ajusterMarge();
      defilement.scrollLeft = lx * z - x;
      defilement.scrollTop = ly * z - y;
      suivrePanneau();
    }

    // "Vue d'ensemble": the whole document in the view.
    function ajuster() {
      zoomer(zoomEnsemble(), 0, 0);
      defilement.scrollLeft = 0;
      defilement.scrollTop = 0;
      suivrePanneau();
    }

    // Wheel: zoom around the pointer, as a map does; the wheel's turns are gathered into one
    // change a frame, so that a fast wheel on a large picture does not queue up paints.
    let facteurEnAttente = 1, pointAttente = null, trameDemandee = false;
    vue.addEventListener('wheel', (e) => {
      if (e.shiftKey && !e.ctrlKey) return;  // Shift + wheel scrolls sideways as usual
      e.preventDefault();
      let d = e.deltaY;
      if (e.deltaMode === 1) d *= 33;
      else if (e.deltaMode === 2) d *= defilement.clientHeight;
      facteurEnAttente *= Math.exp(-d * 0.002);
      const r = defilement.getBoundingClientRect();
      pointAttente = { x: borner(e.clientX - r.left, 0, defilement.clientWidth), y: borner(e.clientY - r.top, 0, defilement.clientHeight) };
      if (!trameDemandee) {
        trameDemandee = true;
        requestAnimationFrame(() => {
          trameDemandee = false;
          const f = facteurEnAttente;
          facteurEnAttente = 1;
          zoomer(zoom * f, pointAttente.x, pointAttente.y);
        });
      }
    }, { passive: false });

    // Drag: pans. A press that moves less than a few pixels stays a click on what is under it.
    let glisse = null;
    vue.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.pointerType === 'touch') return;
      glisse = { x: e.clientX, y: e.clientY, sl: defilement.scrollLeft, st: defilement.scrollTop, id: e.pointerId, actif: false };
    });
    vue.addEventListener('pointermove', (e) => {
      if (!glisse || glisse.id !== e.pointerId) return;
      const dx = e.clientX - glisse.x, dy = e.clientY - glisse.y;
      if (!glisse.actif) {
        if (Math.abs(dx) + Math.abs(dy) < 5) return;
        glisse.actif = true;
        vue.classList.add('orv-glisse');
        cacherZone();
        try { vue.setPointerCapture(e.pointerId); } catch (_) { /* the pointer is gone */ }
      }
      defilement.scrollLeft = glisse.sl - dx;
      defilement.scrollTop = glisse.st - dy;
      e.preventDefault();
    });
    const finGlisse = (e) => {
      if (!glisse || glisse.id !== e.pointerId) return;
      const actif = glisse.actif;
      glisse = null;
      vue.classList.remove('orv-glisse');
      if (actif) {
        // The click that ends a drag follows nothing.
        const bloquer = (c) => { c.preventDefault(); c.stopPropagation(); };
        window.addEventListener('click', bloquer, { capture: true, once: true });
        setTimeout(() => window.removeEventListener('click', bloquer, { capture: true }), 0);
      }
    };
    vue.addEventListener('pointerup', finGlisse);
    vue.addEventListener('pointercancel', finGlisse);
    vue.addEventListener('dragstart', (e) => e.preventDefault());

    defilement.addEventListener('scroll', suivrePanneau, { passive: true });
    window.addEventListener('resize', ajusterMarge);

    const boutonAjuster = document.querySelector('.orv-ajuster');
    const boutonCent = document.querySelector('.orv-cent');
    if (boutonAjuster) boutonAjuster.addEventListener('click', ajuster);
    if (boutonCent) boutonCent.addEventListener('click', () => zoomer(1));

    // Keys on the page (not in a field): + and - zoom around the middle of the view.
    document.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.metaKey || e.altKey || menuOuvert) return;
      const cible = e.target;
      if (cible && (cible.tagName === 'INPUT' || cible.tagName === 'TEXTAREA' || cible.isContentEditable)) return;
      if (e.key === '+' || e.key === '=') { e.preventDefault(); zoomer(zoom * 1.25); }
      else if (e.key === '-') { e.preventDefault(); zoomer(zoom / 1.25); }
    });

    // Going to an element: #e=X,Y,W,H in the picture's logical units.
    let surbrillance = null;
    function allerElement() {
      const m = /^#e=(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?),(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)$/.exec(location.hash);
      if (!m) return false;
      const [x, y, l, h] = m.slice(1).map(Number);
      if (!surbrillance) {
        surbrillance = document.createElementNS(SVG, 'rect');
        surbrillance.setAttribute('class', 'orv-surbrillance');
        surbrillance.setAttribute('pointer-events', 'none');
      }
      const marge = 3;
      surbrillance.setAttribute('x', String(x - marge));
      surbrillance.setAttribute('y', String(y - marge));
      surbrillance.setAttribute('width', String(l + 2 * marge));
      surbrillance.setAttribute('height', String(h + 2 * marge));
      // Under the hot zones, so that the element stays one to hover and follow.
      const zones = dessin.querySelector('.orv-zones');
      if (zones && zones.parentNode === dessin) dessin.insertBefore(surbrillance, zones);
      else dessin.appendChild(surbrillance);
      surbrillance.classList.remove('orv-eclat');
      surbrillance.getBoundingClientRect();  // so that the flash starts again
      requestAnimationFrame(() => surbrillance.classList.add('orv-eclat'));
      // Centred where it can be: the element's middle in the middle of the view.
      const cx = (x + l / 2 - cadre.x) * zoom, cy = (y + h / 2 - cadre.y) * zoom;
      defilement.scrollLeft = cx - defilement.clientWidth / 2;
      defilement.scrollTop = cy - defilement.clientHeight / 2;
      suivrePanneau();
      return true;
    }

    appliquerZoom(1);
    ajusterMarge();
    allerElement();
    window.addEventListener('hashchange', allerElement);
    window.orvAllerElement = allerElement;
  }

  // --- Hot zones: hover, focus, menus --------------------------------------------------------

  const zoneDe = (cible) => (cible && cible.closest ? cible.closest('.orv-zone') : null);

  if (vue) {
    let zoneSurvolee = null;
    vue.addEventListener('pointerover', (e) => {
      const zone = zoneDe(e.target);
      if (zone === zoneSurvolee) return;
      zoneSurvolee = zone;
      if (zone && !vue.classList.contains('orv-glisse')) montrerZone(zone, e.clientX, e.clientY);
      else cacherZone();
    });
    vue.addEventListener('pointermove', (e) => {
      if (zoneSurvolee) placerBulle(e.clientX, e.clientY + 20);
    });
    vue.addEventListener('pointerleave', () => {
      zoneSurvolee = null;
      cacherZone();
    });
    vue.addEventListener('focusin', (e) => {
      const zone = zoneDe(e.target);
      if (!zone) return;
      const r = zone.getBoundingClientRect();
      montrerZone(zone, r.left, r.bottom - 20 + 4);
    });
    vue.addEventListener('focusout', (e) => {
      if (zoneDe(e.target) && !zoneDe(e.relatedTarget)) cacherZone();
    });
    vue.addEventListener('click', (e) => {
      const zone = zoneDe(e.target);
      if (!zone) return;
      if (zone.classList.contains('orv-plusieurs')) {
        e.preventDefault();
        if (menuOuvert && menuOuvert.zone === zone) fermerMenu(false);
        else ouvrirMenu(zone, e.clientX, e.clientY, e.detail === 0);
      } else if (!zone.classList.contains('orv-lien')) {
        e.preventDefault();
      }
    });
    vue.addEventListener('keydown', (e) => {
      const zone = zoneDe(e.target);
      if (!zone) return;
      if (e.key === 'Enter' || e.key === ' ' || e.key === 'Spacebar') {
        if (zone.classList.contains('orv-plusieurs')) {
          e.preventDefault();
          ouvrirMenu(zone, undefined, undefined, true);
        } else if (e.key === ' ' && zone.classList.contains('orv-lien')) {
          e.preventDefault();
          zone.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, view: window }));
        }
      } else if (e.key === 'ArrowDown' && zone.classList.contains('orv-plusieurs')) {
        e.preventDefault();
        ouvrirMenu(zone, undefined, undefined, true);
      }
    });
  }

  // The menus' items show their target in the status line; a chosen item closes its menu.
  const menus = document.querySelector('.orv-menus');
  if (menus) {
    menus.addEventListener('click', (e) => {
      const a = e.target.closest && e.target.closest('a[role="menuitem"]');
      if (a) setTimeout(() => fermerMenu(false), 0);
    });
  }

  // --- Search ---------------------------------------------------------------------------------

  const formulaire = document.querySelector('form.orv-recherche');
  if (formulaire) {
    const champ = formulaire.querySelector('input[name="q"]');
    const liste = formulaire.querySelector('.orv-resultats');
    let reduits = null;  // the labels reduced, made at the first search

    function index() {
      const r = window.ORV_RECHERCHE;
      if (!r || !Array.isArray(r.entrees) || !Array.isArray(r.documents)) return null;
      if (!reduits) reduits = r.entrees.map((e) => reduire(Array.isArray(e) ? e[2] : ''));
      return r;
    }

    const MAX = 50;
    function chercher() {
      if (!champ || !liste) return;
      const texte = reduire(champ.value.trim());
      liste.replaceChildren();
      if (!texte) {
        liste.hidden = true;
        champ.setAttribute('aria-expanded', 'false');
        return;
      }
      const r = index();
      const trouves = [];
      let total = 0;
      if (r) {
        for (let i = 0; i < reduits.length; ++i) {
          if (reduits[i].includes(texte)) {
            if (trouves.length < MAX) trouves.push(i);
            ++total;
          }
        }
      }
      const fragment = document.createDocumentFragment();
      for (const i of trouves) {
        const [doc, sorte, libelle, x, y, l, h] = r.entrees[i];
        const d = r.documents[doc] || [];
        const li = document.createElement('li');
        const a = document.createElement('a');
        let adresse = adresseSite(d[0] || '');
        if ([x, y, l, h].every((v) => Number.isFinite(v))) adresse += '#e=' + [x, y, l, h].map((v) => Math.round(v)).join(',');
        a.setAttribute('href', adresse);
        const lib = document.createElement('span');
        lib.className = 'orv-resultat-libelle';
        lib.textContent = libelle;
        const ou = document.createElement('span');
        ou.className = 'orv-resultat-lieu';
        ou.textContent = (sorte ? sorte + ' — ' : '') + (d[1] || d[0] || '');
        a.append(lib, ou);
        li.appendChild(a);
        fragment.appendChild(li);
      }
      if (total > trouves.length) {
        const li = document.createElement('li');
        li.className = 'orv-autres';
        li.textContent = '… et ' + (total - trouves.length) + ' autres';
        fragment.appendChild(li);
      }
      if (!total) {
        const li = document.createElement('li');
        li.className = 'orv-aucun';
        li.textContent = r ? 'Aucun libellé trouvé' : 'Index de recherche absent';
        fragment.appendChild(li);
      }
      liste.appendChild(fragment);
      liste.hidden = false;
      champ.setAttribute('aria-expanded', 'true');
    }

    let attente = 0;
    if (champ) {
      champ.addEventListener('input', () => {
        clearTimeout(attente);
        attente = setTimeout(chercher, 60);
      });
      champ.addEventListener('focus', () => { if (champ.value.trim()) chercher(); });
    }
    formulaire.addEventListener('submit', (e) => {
      e.preventDefault();
      clearTimeout(attente);
      chercher();
      const premier = liste && liste.querySelector('a');
      if (premier) premier.click();
    });

    if (liste) {
      const liens = () => Array.from(liste.querySelectorAll('a'));
      formulaire.addEventListener('keydown', (e) => {
        if (e.key === 'Escape') {
          liste.hidden = true;
          if (champ) champ.focus();
          return;
        }
        if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp') return;
        const tous = liens();
        if (!tous.length || liste.hidden) return;
        e.preventDefault();
        const i = tous.indexOf(document.activeElement);
        if (e.key === 'ArrowDown') tous[i < 0 ? 0 : Math.min(tous.length - 1, i + 1)].focus();
        else if (i <= 0) champ.focus();
        else tous[i - 1].focus();
      });
      liste.addEventListener('click', (e) => {
        const a = e.target.closest && e.target.closest('a');
        if (!a) return;
        liste.hidden = true;
        // The same element chosen again: no change of address, go there all the same.
        const ici = location.href.split('#')[0];
        if (a.href.split('#')[0] === ici && a.hash === location.hash && window.orvAllerElement) {
          e.preventDefault();
          window.orvAllerElement();
        }
      });
      document.addEventListener('pointerdown', (e) => {
        if (!formulaire.contains(e.target)) liste.hidden = true;
      });
    }
  }

  // --- The index: sorting the tables by column -------------------------------------------------

  const comparer = new Intl.Collator('fr', { numeric: true, sensitivity: 'base' }).compare;
  for (const table of document.querySelectorAll('table.orv-documents')) {
    const tetes = Array.from(table.querySelectorAll('thead th'));
    tetes.forEach((th, colonne) => {
      const bouton = th.querySelector('button');
      if (!bouton) return;
      bouton.addEventListener('click', () => {
        const montant = th.getAttribute('aria-sort') !== 'ascending';
        for (const autre of tetes) if (autre !== th && autre.hasAttribute('aria-sort')) autre.setAttribute('aria-sort', 'none');
        th.setAttribute('aria-sort', montant ? 'ascending' : 'descending');
        for (const tbody of table.tBodies) {
          const lignes = Array.from(tbody.rows);
          const cle = (tr) => (tr.cells[colonne] ? tr.cells[colonne].textContent.trim() : '');
          const cles = new Map(lignes.map((tr) => [tr, cle(tr)]));
          lignes.sort((a, b) => {
            const c = comparer(cles.get(a), cles.get(b));
            return montant ? c : -c;
          });
          tbody.append(...lignes);
        }
      });
    });
  }
})();
