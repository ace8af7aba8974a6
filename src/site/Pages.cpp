/*
 * Writes the pages of the published site. pageDocument prepares a document's picture and fills its
 * Fiche with the header data and search entries. It then writes the drawing, either as inline SVG
 * or as tile files passed to the Tuilage callback, with clickable zones laid over it, and returns
 * the drawing's style rules through `feuille`. pageIllisible writes the page for a document that
 * could not be read, pageIndex writes the index of all fiches, and indexRecherche writes the
 * script holding every search entry. pageIndex and indexRecherche read the code, legend and
 * entries that pageDocument stored in each Fiche, so they come after it. Every document text goes
 * through echapperHtml or chaineJson before it is written.
 */
#include "site/Pages.h"

#include <QBuffer>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "app/Echec.h"
#include "app/TypesDocument.h"
#include "platform/Export.h"
#include "platform/SvgSobre.h"
#include "recherche/TableRecherche.h"
#include "site/Echappement.h"
#include "sortie/ImageDocument.h"
#include "view/CapacitePanneau.h"
#include "view/CapaciteRecherche.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"

namespace orv::site {

namespace {

using std::to_string;

std::string h(std::string_view t) { return echapperHtml(t); }

// A caption of the menus without its access key mark.
std::string sansEsperluette(std::string_view t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            // A doubled "&&" keeps one literal "&" and a single "&" is dropped. "&Fichier" gives
            // "Fichier", "A && B" gives "A & B", and a trailing "&" disappears.
            if (i + 1 < t.size() && t[i + 1] == '&') r += t[++i];
            continue;
        }
        r += t[i];
    }
    return r;
}

// Opens the document and leaves the <header> open, so each caller adds its own header content and
// then closes it.
std::string enTete(const std::string& titre, const std::string& racine, const char* classe,
                   const std::string& feuilleDessin = {}) {
    std::string r;
    r += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The policy allows scripts and style sheets only from files of the site, with no inline ones.
    // That is why the drawing states and tile positions go into a separate .css file instead of a
    // style element.
    r += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'self'; style-src 'self'; "
         "img-src 'self' data:; base-uri 'none'; form-action 'none'\">\n";
    r += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    r += "<title>" + h(titre) + "</title>\n";
    r += "<link rel=\"stylesheet\" href=\"" + racine + "/orvanne/orvanne.css\">\n";
    // Only document pages pass a drawing style sheet; the index and the error page have none.
    if (!feuilleDessin.empty()) r += "<link rel=\"stylesheet\" href=\"" + h(feuilleDessin) + "\">\n";
    r += "<script src=\"" + racine + "/orvanne/recherche.js\" defer></script>\n";
    r += "<script src=\"" + racine + "/orvanne/orvanne.js\" defer></script>\n";
    // data-racine gives the page's scripts the way back to the site root from this page's folder.
    r += "</head>\n<body class=\"" + std::string(classe) + "\" data-racine=\"" + racine + "\">\n";
    r += "<header class=\"orv-entete\">\n<a class=\"orv-accueil\" href=\"" + racine +
         "/index.html\">Tous les documents</a>\n";
    // The results list starts out hidden and empty; nothing here fills it.
    r += "<form class=\"orv-recherche\" role=\"search\"><input type=\"search\" name=\"q\" placeholder=\"Rechercher un "
         "libellé\" aria-label=\"Rechercher un libellé\" autocomplete=\"off\"><ol class=\"orv-resultats\" "
         "hidden></ol></form>\n";
    return r;
}

std::string fin() { return "</body>\n</html>\n"; }

// Swaps coordinates so that gauche <= droite and haut <= bas, whichever corners the rectangle was
// given by.
RectL normal(const RectL& r) {
    return {std::min(r.gauche, r.droite), std::min(r.haut, r.bas), std::max(r.gauche, r.droite),
            std::max(r.haut, r.bas)};
}

std::string rect(const RectL& brut) {
    const RectL r = normal(brut);
    // The difference is computed in 64 bits so that extreme coordinates cannot overflow. A width
    // or height of zero becomes 1, so a zero-size rectangle still covers a spot: gauche 10 and
    // droite 10 give width 1.
    const std::int64_t l = std::max<std::int64_t>(1, std::int64_t(r.droite) - r.gauche);
    const std::int64_t t = std::max<std::int64_t>(1, std::int64_t(r.bas) - r.haut);
    // The transparent fill makes the whole inside of the shape catch the pointer, not only its
    // outline.
    return "<rect x=\"" + to_string(r.gauche) + "\" y=\"" + to_string(r.haut) + "\" width=\"" + to_string(l) +
           "\" height=\"" + to_string(t) + "\" fill=\"transparent\"/>";
}

std::string polygone(const std::vector<PointL>& points) {
    std::string r = "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) r += ' ';
        // Points are written as "x,y" pairs separated by blanks, for example "0,0 10,0 10,5".
        r += to_string(points[i].x) + "," + to_string(points[i].y);
    }
    return r + "\" fill=\"transparent\"/>";
}

// The bounding rectangle of a zone's areas; none when it has none.
std::optional<RectL> englobant(const ZoneActive& z) {
    std::optional<RectL> b;
    // The first area sets the bounds and each later one widens them to the union. Each polygon
    // vertex counts as a rectangle with no area.
    const auto ajouter = [&](const RectL& r) {
        b = b ? RectL{std::min(b->gauche, r.gauche), std::min(b->haut, r.haut), std::max(b->droite, r.droite),
                      std::max(b->bas, r.bas)}
              : r;
    };
    for (const RectL& r : z.rectangles) ajouter(normal(r));
    for (const auto& p : z.polygones)
        for (const PointL& q : p) ajouter(RectL{q.x, q.y, q.x, q.y});
    return b;
}

// Writes the zones of one picture; the menus of elements with several references go to `menus`.
class EcrivainZones {
public:
    // Keeps references to the follower and to the menus string, so both must outlive the writer.
    EcrivainZones(const SuivreReference& suivre, std::string& menus) : suivre_(suivre), menus_(menus) {}

    void ecrire(std::string& r, const ZoneActive& z) {
        // A zone with no reference, comment or status is not written at all, and it takes no id
        // number, so the ids z-1, z-2 and so on have no gaps.
        if (z.references.empty() && z.commentaire.empty() && z.statut.empty()) return;
        std::string attributs = " id=\"z-" + to_string(++zones_) + "\" data-sorte=\"" + h(z.sorte) +
                                "\" data-indice=\"" + to_string(z.indice) + "\" data-statut=\"" + h(z.statut) + "\"";
        if (!z.commentaire.empty()) attributs += " data-commentaire=\"" + h(z.commentaire) + "\"";
        std::string formes;
        for (const RectL& rr : z.rectangles) formes += rect(rr);
        for (const auto& p : z.polygones) formes += polygone(p);
        // A zone with several references links to a menu anchor. The menu itself is collected in
        // `menus_`, outside the SVG, and the page writes it after the picture.
        if (z.references.size() > 1) {
            const std::string menu = "m-" + to_string(++menusEcrits_);
            r += "<a class=\"orv-zone orv-plusieurs\" href=\"#" + menu + "\" data-menu=\"" + menu +
                 "\" aria-haspopup=\"menu\"" + attributs + ">" + formes + "</a>\n";
            menus_ += "<ul class=\"orv-menu\" id=\"" + menu + "\" role=\"menu\" hidden>";
            for (const Reference& ref : z.references)
                menus_ += "<li role=\"none\">" + itemReference(suivre_(ref), true) + "</li>";
            menus_ += "</ul>\n";
        } else if (z.references.size() == 1) {
            const ItemReference item = suivre_(z.references.front());
            // A followed reference becomes a plain link. A refused one becomes a focusable group
            // whose <title> gives the reason.
            if (item.suivie)
                r += "<a class=\"orv-zone orv-lien\" href=\"" + h(item.href) + "\"" + attributs + ">" + formes + "</a>\n";
            else
                r += "<g class=\"orv-zone orv-refuse\" tabindex=\"0\"" + attributs + "><title>" + h(item.raison) +
                     "</title>" + formes + "</g>\n";
        } else {
            // A zone with only a comment or a status is still focusable, so its data can be shown
            // without a link.
            r += "<g class=\"orv-zone orv-survol\" tabindex=\"0\"" + attributs + ">" + formes + "</g>\n";
        }
    }

private:
    const SuivreReference& suivre_;
    std::string& menus_;
    int zones_ = 0;
    int menusEcrits_ = 0;
};

// The elements inside the root of an SVG picture written by the exporter, made lighter, the
// drawing states as classes of the page's own style sheet.
QByteArray contenuSvg(const QByteArray& svg, ClassesEtats& styles) {
    // The same ClassesEtats is used for every call on one page, so the panel and the main drawing
    // share one set of class names and one style sheet.
    std::optional<SvgAllege> allege = allegerSvg(svg, &styles);
    if (!allege) throw Echec("Impossible de dessiner le document.");
    return std::move(allege->interieur);
}

// The drawing of the whole picture as SVG elements, limited to `partie` (the frame's units from
// its top-left corner) when given.
QByteArray dessinSvg(DocumentVue& document, const CadreImage& cadre, const std::optional<RectL>& partie, bool couleur,
                     Surface& mesure, const Parametres& valeurs, ClassesEtats& styles) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    std::string erreur;
    // A width and height are passed both separately and as a TailleL, but the shown code does not
    // say how ecrireSvg uses each.
    const bool ecrit = ecrireSvg(
        tampon, QString(), cadre.largeur, cadre.hauteur, TailleL{cadre.largeur, cadre.hauteur},
        DessinSortie([&](Surface& s, const PlacementSortie& p) {
            std::optional<RectL> vue = partie;
            // When the output hands the callback a part of its own, that part is intersected with
            // `partie`. For example, {0,0,200,800} and {100,0,400,400} give {100,0,200,400}.
            if (p.partie) {
                vue = p.partie;
                if (partie)
                    vue = RectL{std::max(partie->gauche, p.partie->gauche), std::max(partie->haut, p.partie->haut),
                                std::min(partie->droite, p.partie->droite), std::min(partie->bas, p.partie->bas)};
                // A tile of the output outside the part asked for has nothing to draw (an empty
                // part would not limit the drawing at all).
                if (vue->droite <= vue->gauche || vue->bas <= vue->haut) return;
            }
            dessinerImageDocument(document, s, cadre, p.viewport, couleur, mesure, valeurs, p.origine, vue,
                                  ApparenceImage::Ecran);
        }),
        erreur);
    tampon.close();
    // The message from ecrireSvg is used when it gave one; otherwise a generic one is thrown.
    if (!ecrit) throw Echec(erreur.empty() ? std::string("Impossible de dessiner le document.") : erreur);
    return contenuSvg(octets, styles);
}

// The drawing of the part of the picture `partie` (the frame's units from its top-left corner)
// as a whole SVG file of its own, lighter; empty when nothing is drawn there.
QByteArray tuileSvg(DocumentVue& document, const CadreImage& cadre, const RectL& partie, bool couleur, Surface& mesure,
                    const Parametres& valeurs) {
    // The tile is exactly the size of the part. Its right-hand and bottom edges are exclusive.
    const std::int32_t l = partie.droite - partie.gauche, t = partie.bas - partie.haut;
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    std::string erreur;
    const bool ecrit = ecrireSvg(
        tampon, QString(), l, t, TailleL{l, t}, DessinSortie([&](Surface& s, const PlacementSortie&) {
            // The origin is moved by minus the part's top-left corner, so that corner lands at 0,0
            // of the tile. The viewport stays the whole frame.
            dessinerImageDocument(document, s, cadre, TailleL{cadre.largeur, cadre.hauteur}, couleur, mesure, valeurs,
                                  PointL{-partie.gauche, -partie.haut}, partie, ApparenceImage::Ecran);
        }),
        erreur);
    tampon.close();
    if (!ecrit) throw Echec(erreur.empty() ? std::string("Impossible de dessiner le document.") : erreur);
    // No ClassesEtats is passed here, so the states stay attributes. A file shown through <img>
    // cannot use the page's style sheet.
    std::optional<SvgAllege> allege = allegerSvg(octets);
    // The full generator output is released as soon as the lighter copy exists.
    octets.clear();
    if (!allege) throw Echec("Impossible de dessiner le document.");
    // Only the group around everything: nothing drawn.
    if (allege->interieur.count('<') <= 2) return {};
    const std::string l_ = to_string(l), t_ = to_string(t);
    // Each tile is a standalone file with its own root and a view box starting at 0,0.
    return QByteArray::fromStdString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + l_ + "\" height=\"" + t_ +
                                     "\" viewBox=\"0 0 " + l_ + " " + t_ + "\">") +
           allege->interieur + QByteArrayLiteral("</svg>\n");
}

std::string svg(const char* classe, std::int32_t x, std::int32_t y, std::int32_t largeur, std::int32_t hauteur,
                const CadreImage& cadre, const QByteArray& contenu, const std::string& zones) {
    // The view box starts at x,y, so the same coordinates as the zones select the visible part of
    // the frame.
    std::string r = "<svg class=\"" + std::string(classe) + "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    to_string(largeur) + "\" height=\"" + to_string(hauteur) + "\" viewBox=\"" + to_string(x) + " " +
                    to_string(y) + " " + to_string(largeur) + " " + to_string(hauteur) + "\">\n";
    if (!contenu.isEmpty()) {
        // The drawing is shifted by the frame's origin so that it lines up with the zone
        // coordinates. Empty content, as in the overlay placed over the tiles, writes no group.
        r += "<g transform=\"translate(" + to_string(cadre.origine.x) + "," + to_string(cadre.origine.y) + ")\">";
        r.append(contenu.constData(), std::size_t(contenu.size()));
        r += "</g>\n";
    }
    // The zones come after the drawing, so they lie on top of it and receive the pointer.
    r += "<g class=\"orv-zones\">\n" + zones + "</g>\n</svg>\n";
    return r;
}

std::string dossierDe(const QString& relatif) {
    const qsizetype barre = relatif.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.ext" gives "a/b", and a name without any "/" gives ".".
    return barre < 0 ? std::string(".") : relatif.left(barre).toStdString();
}

std::string nomDe(const QString& relatif) {
    const qsizetype barre = relatif.lastIndexOf(QLatin1Char('/'));
    // With no "/", lastIndexOf returns -1 and mid(0) keeps the whole text.
    return relatif.mid(barre + 1).toStdString();
}

}  // namespace

std::string itemReference(const ItemReference& item, bool menu) {
    // Inside a menu the link takes role="menuitem" to match the menu's role attributes. Outside a
    // menu it is a plain link.
    if (item.suivie)
        return std::string("<a") + (menu ? " role=\"menuitem\"" : "") + " href=\"" + h(item.href) + "\">" +
               h(item.legende) + "</a>";
    return "<span class=\"orv-refuse\" title=\"" + h(item.raison) + "\">" + h(item.legende) + "</span>";
}

std::string pageDocument(DocumentVue& document, Fiche& fiche, const std::string& racine, const SuivreReference& suivre,
                         bool couleur, Surface& mesure, const Parametres& valeurs, std::string& feuille,
                         const Tuilage& tuilage) {
    // The Fiche is filled before any drawing is done, so these fields are already set if the
    // picture fails and an exception leaves.
    const DescriptionType* type = typeDuChemin(fiche.relatif.toStdString());
    fiche.legende = document.legende();
    fiche.type = type ? type->tag : "";
    const CapaciteReferences* references = document.references();
    const std::optional<ProprietesDocument> proprietes = references ? references->proprietes() : std::nullopt;
    if (proprietes) {
        fiche.code = proprietes->reference;
        fiche.revision = proprietes->revision;
        fiche.libelle = proprietes->libelle;
    }

    CapaciteZones* capacite = document.zones();
    if (capacite) capacite->deployerTout();
    const std::optional<CadreImage> cadre = document.preparerImage();
    // terminerImage follows preparerImage on every way out: here, in the catch below, and after
    // the try.
    if (!cadre) {
        document.terminerImage();
        throw Echec("Impossible de disposer le document pour la publication.");
    }
    std::string image, menus, tuiles;
    ClassesEtats styles;
    try {
        const CadreImage& c = *cadre;
        EtatVue vue;
        vue.lLargeurFenetre = vue.lLargeurZone = c.largeur;
        vue.lHauteurZone = c.hauteur;
        // The panel width is measured against a view as wide as the whole frame. A negative width,
        // or one that takes the whole frame, counts as having no separate panel.
        std::int32_t panneau = document.panneau() ? document.panneau()->largeurPanneau(vue) : 0;
        if (panneau < 0 || panneau >= c.largeur) panneau = 0;

        // The hot zones: those of the pane apart.
        std::vector<ZoneActive> zones;
        if (capacite) capacite->listerZones(mesure, [&](const ZoneActive& z) { zones.push_back(z); });
        // The first zone of each (sorte, indice) keeps its bounds. They serve as the fallback
        // outline for the search entries of the same element.
        std::map<std::pair<std::string, std::int32_t>, RectL> contours;
        EcrivainZones ecrivain(suivre, menus);
        std::string zonesDessin, zonesPanneau;
        for (const ZoneActive& z : zones) {
            const std::optional<RectL> b = englobant(z);
            if (!b) continue;
            const auto cle = std::make_pair(z.sorte, z.indice);
            if (!contours.count(cle)) contours.emplace(cle, *b);
            // A zone goes to the panel when its right edge is within the panel. With origine.x 0
            // and a panel 200 wide, a zone ending at 180 goes to the panel and one ending at 250
            // goes to the drawing.
            ecrivain.ecrire(panneau > 0 && b->droite <= c.origine.x + panneau ? zonesPanneau : zonesDessin, z);
        }

        // The search entries, every element shown.
        std::vector<ElementRecherche> tab;
        const CapaciteRecherche* recherche = document.recherche();
        // Without a search capability the table stays empty, so the loop below never uses the null
        // pointer.
        if (recherche) recherche->CreerTableauRecherche(tab, 0);
        fiche.entrees.clear();
        fiche.entrees.reserve(tab.size());
        for (const ElementRecherche& e : tab) {
            RectL contour{};
            const std::optional<PlaceRecherche> place = recherche->placeRecherche(e.strType, e.nIndiceElt, vue);
            // The outline given by the search capability is preferred unless the element sits in
            // the panel. Otherwise the zone's bounds are used, and failing both, an all-zero
            // rectangle is stored.
            if (place && place->contour && !place->dansPanneau)
                contour = normal(*place->contour);
            else if (const auto it = contours.find({e.strType, e.nIndiceElt}); it != contours.end())
                contour = it->second;
            // The label is stored as the element carries it, without the table's padding blanks.
            fiche.entrees.push_back({e.strType, libelleSansBlancs(e.strLibelle), contour});
        }

        image += "<main class=\"orv-vue\">\n";
        if (panneau > 0) {
            // The panel is drawn on its own, limited to the frame's columns from 0 to the panel's
            // width.
            const QByteArray contenu =
                dessinSvg(document, c, RectL{0, 0, panneau, c.hauteur}, couleur, mesure, valeurs, styles);
            image += "<div class=\"orv-panneau\">\n";
            image += svg("orv-dessin-panneau", c.origine.x, c.origine.y, panneau, c.hauteur, c, contenu, zonesPanneau);
            image += "</div>\n";
        }
        image += "<div class=\"orv-defilement\">\n";
        // Tiles are written only when a writer is given and the document has more search entries
        // than the threshold. The entry count serves as the measure of the drawing's size.
        if (tuilage.ecrire && fiche.entrees.size() > tuilage.seuil) {
            // Tiles side by side, placed by the page's style sheet, the zones laid over them.
            const std::int32_t largeur = c.largeur - panneau;
            image += "<div class=\"orv-tuiles\">\n";
            // These rules go into the page's own style sheet, which the security policy set in
            // enTete requires. They lay the tiles out in an absolutely placed box the size of the
            // drawing.
            tuiles += ".orv-tuiles{position:relative;width:" + to_string(largeur) + "px;height:" + to_string(c.hauteur) +
                      "px}\n.orv-tuiles>.orv-tuile,.orv-tuiles>.orv-zones-seules{position:absolute;display:block}\n"
                      ".orv-tuiles>.orv-zones-seules{left:0;top:0}\n";
            // The tiles cover the width to the right of the panel and the whole height. The last
            // row and column are cut to what remains: with a width of 1000 and a side of 512, the
            // columns start at 0 and 512 and are 512 and 488 wide.
            for (std::int32_t y = 0, ligne = 0; y < c.hauteur; y += COTE_TUILE, ++ligne) {
                for (std::int32_t x = 0, colonne = 0; x < largeur; x += COTE_TUILE, ++colonne) {
                    const RectL partie{panneau + x, y, panneau + std::min(largeur, x + COTE_TUILE),
                                       std::min(c.hauteur, y + COTE_TUILE)};
                    const QByteArray tuile = tuileSvg(document, c, partie, couleur, mesure, valeurs);
                    // A tile with nothing drawn gets no file, no image and no rule, so the space
                    // stays empty.
                    if (tuile.isEmpty()) continue;
                    // The name is the column then the row: the third tile of the first row is
                    // "2-0", which gives the file "2-0.svg" and the class "orv-t2-0".
                    const std::string nom = to_string(colonne) + "-" + to_string(ligne);
                    if (!tuilage.ecrire(nom + ".svg", tuile)) throw Echec("Impossible d'écrire les tuiles du dessin.");
                    // Lazy loading lets the browser fetch only the tiles near the visible area.
                    image += "<img class=\"orv-tuile orv-t" + nom + "\" loading=\"lazy\" decoding=\"async\" alt=\"\" src=\"" +
                             h(tuilage.href + "/" + nom + ".svg") + "\">\n";
                    tuiles += ".orv-t" + nom + "{left:" + to_string(x) + "px;top:" + to_string(y) +
                              "px;width:" + to_string(partie.droite - partie.gauche) +
                              "px;height:" + to_string(partie.bas - partie.haut) + "px}\n";
                }
            }
            // The zones sit in an SVG with no drawing, placed at the top-left of the tiles' box.
            // The zone coordinates therefore match the drawing that the tiles show underneath.
            image += svg("orv-dessin orv-zones-seules", c.origine.x + panneau, c.origine.y, largeur, c.hauteur, c,
                         QByteArray(), zonesDessin);
            image += "</div>\n";
        } else {
            // Without tiles, the drawing is written inline in a single SVG. When there is a panel,
            // it is limited to the columns after the panel.
            const QByteArray contenu = dessinSvg(
                document, c, panneau > 0 ? std::optional<RectL>(RectL{panneau, 0, c.largeur, c.hauteur}) : std::nullopt,
                couleur, mesure, valeurs, styles);
            image += svg("orv-dessin", c.origine.x + panneau, c.origine.y, c.largeur - panneau, c.hauteur, c, contenu,
                         zonesDessin);
        }
        image += "</div>\n</main>\n";
    } catch (...) {
        document.terminerImage();
        // The exception is rethrown once the image has been finished, so the caller still sees the
        // failure.
        throw;
    }
    document.terminerImage();
    // The caller receives the state classes followed by the tile rules. The page links them at the
    // .css path written below.
    feuille = styles.feuille() + tuiles;

    std::string r = enTete(fiche.legende, racine, "orv-document",
                           racine + "/" + encoderChemin(QLatin1String("orvanne/dessins/") + fiche.relatif + QLatin1String(".css")));
    r += "<h1 class=\"orv-titre\">" + h(fiche.legende) + "</h1>\n";
    r += "<dl class=\"orv-cartouche\"><dt>Type</dt><dd>" + h(fiche.type) + "</dd><dt>Code</dt><dd>" + h(fiche.code) +
         "</dd><dt>Révision</dt><dd>" + h(fiche.revision) + "</dd><dt>Libellé</dt><dd>" + h(fiche.libelle) +
         "</dd><dt>Commentaire</dt><dd>" + h(proprietes ? proprietes->commentaire : std::string()) + "</dd></dl>\n";
    // The document's own references are listed under its header card, each one followed or shown
    // refused as in the zone menus.
    if (proprietes && proprietes->references.taille() > 0) {
        r += "<ul class=\"orv-references\">";
        for (const Reference& ref : proprietes->references) r += "<li>" + itemReference(suivre(ref), false) + "</li>";
        r += "</ul>\n";
    }
    r += "</header>\n";
    r += "<div class=\"orv-outils\"><button type=\"button\" class=\"orv-ajuster\">Vue d'ensemble</button><button "
         "type=\"button\" class=\"orv-cent\">100 %</button></div>\n";
    r += image;
    // The menus are written outside the SVG so they can be shown as HTML lists.
    r += "<div class=\"orv-menus\">\n" + menus + "</div>\n";
    r += "<div class=\"orv-statut\" role=\"status\" aria-live=\"polite\"></div>\n";
    r += "<div class=\"orv-bulle\" role=\"tooltip\" hidden></div>\n";
    return r + fin();
}

std::string pageIllisible(const Fiche& fiche, const std::string& racine) {
    // An unread document has no legend, so its file name serves as the title.
    const std::string nom = nomDe(fiche.relatif);
    std::string r = enTete(nom, racine, "orv-document");
    r += "<h1 class=\"orv-titre\">" + h(nom) + "</h1>\n</header>\n";
    r += "<main class=\"orv-illisible\"><p>Ce document n'a pas pu être lu.</p><p class=\"orv-message\">" +
         h(fiche.message) + "</p></main>\n";
    return r + fin();
}

std::string pageIndex(const std::vector<Fiche>& fiches) {
    std::string r = enTete("Documents publiés", ".", "orv-index");
    r += "<h1 class=\"orv-titre\">Documents publiés</h1>\n</header>\n<main>\n";
    const auto lien = [](const Fiche& f, const std::string& texte) {
        // The link is relative to the index at the site root. The path is encoded for the URL and
        // then escaped for the attribute.
        return "<a href=\"./" + h(encoderChemin(f.relatif + QLatin1String(".html"))) + "\">" + h(texte) + "</a>";
    };
    const auto colonne = [](const char* nom) {
        return std::string("<th scope=\"col\" aria-sort=\"none\"><button type=\"button\">") + nom + "</button></th>";
    };
    // The kinds in the order of their search captions, which title their sections.
    for (const DescriptionType* t : typesRecherche()) {
        const DescriptionType& type = *t;
        std::vector<const Fiche*> ceux;
        for (const Fiche& f : fiches)
            if (f.lu && f.extension == type.extension) ceux.push_back(&f);
        if (ceux.empty()) continue;
        r += "<section class=\"orv-type\"><h2>" + h(sansEsperluette(type.libelleRecherche)) + "</h2>\n";
        r += "<table class=\"orv-documents\"><thead><tr>" + colonne("Code") + colonne("Révision") + colonne("Libellé") +
             colonne("Dossier") + "</tr></thead>\n<tbody>\n";
        for (const Fiche* f : ceux)
            r += "<tr><td>" + lien(*f, f->code.empty() ? nomDe(f->relatif) : f->code) + "</td><td>" + h(f->revision) +
                 "</td><td>" + h(f->libelle) + "</td><td>" + h(dossierDe(f->relatif)) + "</td></tr>\n";
        r += "</tbody></table></section>\n";
    }
    std::string illisibles, casses;
    // Unread documents and broken references are gathered in one pass. Each gets its own section
    // only when there is something to list.
    for (const Fiche& f : fiches) {
        if (!f.lu)
            illisibles += "<tr><td>" + lien(f, f.relatif.toStdString()) + "</td><td>" + h(f.message) + "</td></tr>\n";
        for (const LienCasse& c : f.casses)
            casses += "<tr><td>" + lien(f, f.relatif.toStdString()) + "</td><td>" + h(c.element) + "</td><td>" +
                      h(c.cible) + "</td></tr>\n";
    }
    if (!illisibles.empty())
        r += "<section class=\"orv-illisibles\"><h2>Documents illisibles</h2>\n<table><thead><tr><th "
             "scope=\"col\">Fichier</th><th scope=\"col\">Message</th></tr></thead>\n<tbody>\n" +
             illisibles + "</tbody></table></section>\n";
    if (!casses.empty())
        r += "<section class=\"orv-liens-casses\"><h2>Références cassées</h2>\n<table><thead><tr><th "
             "scope=\"col\">Document</th><th scope=\"col\">Élément</th><th scope=\"col\">Cible</th></tr></thead>\n"
             "<tbody>\n" +
             casses + "</tbody></table></section>\n";
    r += "</main>\n";
    return r + fin();
}

std::string indexRecherche(const std::vector<Fiche>& fiches) {
    std::string documents, entrees;
    // `n` counts only the fiches that were read. It is each document's position in the "documents"
    // array, and the entries refer to their document by it.
    std::int32_t n = 0;
    for (const Fiche& f : fiches) {
        if (!f.lu) continue;
        const DescriptionType* type = typeDuChemin(f.relatif.toStdString());
        if (n) documents += ",";
        documents += "[" + chaineJson((f.relatif + QLatin1String(".html")).toStdString()) + "," + chaineJson(f.legende) +
                     "," + chaineJson(type ? sansEsperluette(type->libelleRecherche) : std::string()) + "]";
        for (const EntreeRecherche& e : f.entrees) {
            if (!entrees.empty()) entrees += ",\n";
            // Each entry is the document's position, the kind, the label, then x, y, width and
            // height. Width and height are computed in 64 bits so that extreme coordinates cannot
            // overflow.
            entrees += "[" + to_string(n) + "," + chaineJson(e.sorte) + "," + chaineJson(e.libelle) + "," +
                       to_string(e.contour.gauche) + "," + to_string(e.contour.haut) + "," +
                       to_string(std::int64_t(e.contour.droite) - e.contour.gauche) + "," +
                       to_string(std::int64_t(e.contour.bas) - e.contour.haut) + "]";
        }
        ++n;
    }
    // The data is assigned to a global of the window, so any script on the same page can read it.
    return "window.ORV_RECHERCHE = {\"documents\":[" + documents + "],\n\"entrees\":[" + entrees + "]};\n";
}

}  // namespace orv::site
