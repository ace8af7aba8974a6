#include "arbre/DessinArbre.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "arbre/DispositionArbre.h"
#include "docread/Nombres.h"
#include "docread/Tag.h"
#include "view/Outils.h"

namespace orv {

namespace {

const EtatVue& vueDe(const ContexteDessin& contexte) {
    static const EtatVue ecran;
    return contexte.vue ? *contexte.vue : ecran;
}

// The visible logical rectangle, when the drawing is limited to it.
struct ZoneVisible {
    bool active = false;
    RectL zone;
};

ZoneVisible zoneVisibleDe(const ContexteDessin& contexte) {
    ZoneVisible b;
    if (!contexte.zoneVisible) return b;
    const RectL& z = *contexte.zoneVisible;
    b.active = true;
    b.zone = {std::min(z.gauche, z.droite), std::min(z.haut, z.bas), std::max(z.gauche, z.droite),
              std::max(z.haut, z.bas)};
    return b;
}

// Where a visible subtree stands against the band. Siblings come in increasing Y, so their
// positions run above*, inside*, below*.
enum class Position { Dessus, Dedans, Dessous };

Position position(const Arbre& arbre, std::int32_t indice, const ZoneVisible& visible) {
    if (!visible.active) return Position::Dedans;
    const auto k = static_cast<std::size_t>(indice);
    if (k >= arbre.tYHautSousArbre.size() || k >= arbre.tYBasSousArbre.size()) return Position::Dedans;
    const std::int64_t h = arbre.lHauteurMission;
    // Above the highest centre line: half a box; below the lowest: half a box, the double frame
    // and the line under the box, with room to spare.
    const std::int64_t haut = std::int64_t(arbre.tYHautSousArbre[k]) - h;
    const std::int64_t bas = std::int64_t(arbre.tYBasSousArbre[k]) + h + 2 * std::int64_t(arbre.lHauteurLibelle) + 8;
    if (bas < visible.zone.haut) return Position::Dessus;
    if (haut > visible.zone.bas) return Position::Dessous;
    return Position::Dedans;
}

bool segmentVisible(PointL p, PointL q, const ZoneVisible& visible) {
    if (!visible.active) return true;
    const RectL& z = visible.zone;
    return !(std::max(p.x, q.x) < z.gauche || std::min(p.x, q.x) > z.droite || std::max(p.y, q.y) < z.haut ||
             std::min(p.y, q.y) > z.bas);
}

void trait(Surface& surface, PointL p, PointL q, const ZoneVisible& visible) {
    if (segmentVisible(p, q, visible)) surface.ligne(p, q);
}

// The overview of a large tree: a visible subtree thinner than a pixel is drawn as one line
// across its levels, and neither its boxes nor its connectors are walked.
class NiveauDetail {
public:
    NiveauDetail(const Arbre& arbre, const Surface& surface, const EtatVue& vue) : arbre_(arbre) {
        const std::size_t n = std::size_t(std::max<std::int32_t>(0, arbre.tMissions.taille())) + 1;
        if (!vue.bVue || arbre.tYHautSousArbre.size() != n || arbre.tYBasSousArbre.size() != n ||
            arbre.tXDroiteSousArbre.size() != n)
            return;
        constexpr std::int32_t ETENDUE = 1 << 20;
        const PointL a = surface.versPhysique({0, 0});
        const PointL b = surface.versPhysique({0, ETENDUE});
        pixelsParUnite_ = std::fabs(double(b.y) - double(a.y)) / ETENDUE;
        actif_ = true;
    }
    // True when the visible subtree of `indice` stands within less than a pixel's height.
    bool resume(std::int32_t indice) const {
        if (!actif_) return false;
        const auto k = static_cast<std::size_t>(indice);
        const double hauteur = double(arbre_.tYBasSousArbre[k]) - arbre_.tYHautSousArbre[k] + arbre_.lHauteurMission;
        return hauteur * pixelsParUnite_ < 1.0;
    }
    // The line that stands for the subtree: from its root's box to the end of its rightmost box.
    void dessinerResume(Surface& surface, const Mission& m, std::int32_t indice, bool couleur) const {
        const std::int64_t droite =
            std::int64_t(arbre_.tXDroiteSousArbre[static_cast<std::size_t>(indice)]) + arbre_.lLargeurMission;
        const Plume plume = surface.choisirPlume(Plume{StylePlume::Solide, 0, couleur ? couleurDocument(m.lCouleurContour) : NOIR});
        surface.ligne({m.lX, m.lY}, {versEntier32Borne(double(droite)), m.lY});
        surface.choisirPlume(plume);
    }

private:
    const Arbre& arbre_;
    bool actif_ = false;
    double pixelsParUnite_ = 0.0;
};

// A walk over a broken model (a loop in the links) stops after this many steps.
std::size_t limitePas(const Arbre& arbre) { return std::size_t(arbre.tMissions.taille()) * 2 + 2; }

// ---------------------------------------------------------------------------------------------
// Connectors.

void dessinerLiaisons(const Arbre& arbre, Surface& surface, std::int32_t racine, const ZoneVisible& visible,
                      const NiveauDetail& detail, const DrapeauxAffichage& drapeaux) {
    if (!arbre.tMissions.contient(racine) || detail.resume(racine)) return;
    const double w = arbre.lLargeurMission;
    const double gx = arbre.lEntreMissionsX;
    const bool rateau = drapeau(drapeaux, CONTROLE_RATEAU);

    struct Cadre {
        std::int32_t parent;
        std::int32_t enfant;  // the next child to link
        bool premier;
    };
    std::vector<Cadre> pile;
    auto entrer = [&](std::int32_t indice) {
        const Mission& m = arbre.tMissions[indice];
        if (!m.bDeploye || !arbre.tMissions.contient(m.lPremierFils)) return;
        if (rateau) {
            const std::int32_t xBarre = versEntier32(m.lX + w + gx / 2.0);
            trait(surface, {versEntier32(m.lX + w), m.lY}, {xBarre, m.lY}, visible);
        }
        pile.push_back({indice, m.lPremierFils, true});
    };

    entrer(racine);
    const std::size_t limite = limitePas(arbre);
    std::size_t pas = 0;
    while (!pile.empty()) {
        if (++pas > limite) return;
        Cadre& cadre = pile.back();
        const std::int32_t c = cadre.enfant;
        if (!arbre.tMissions.contient(c)) {
            pile.pop_back();
            continue;
        }
        const Mission& m = arbre.tMissions[cadre.parent];
        const Mission& e = arbre.tMissions[c];
        const bool premier = cadre.premier;
        const Position pos = position(arbre, c, visible);
        cadre.premier = false;
        cadre.enfant = e.lSuivant;
        if (rateau) {
            const std::int32_t xBarre = versEntier32(m.lX + w + gx / 2.0);
            // Every bar runs from the parent's line to a child's; above the band the first
            // child's bar holds all the others, below it the bar to the first child there does.
            if (pos != Position::Dessus || premier) trait(surface, {xBarre, m.lY}, {xBarre, e.lY}, visible);
            trait(surface, {xBarre, e.lY}, {e.lX, e.lY}, visible);
            if (pos == Position::Dessous) cadre.enfant = 0;
        } else {
            const std::int32_t xCoude = versEntier32(m.lX + w + gx);
            trait(surface, {versEntier32(m.lX + w), m.lY}, {xCoude, e.lY}, visible);
            trait(surface, {xCoude, e.lY}, {e.lX, e.lY}, visible);
            // Below the band with the parent below it too: none of the next lines can show.
            if (pos == Position::Dessous && visible.active && m.lY > visible.zone.bas) cadre.enfant = 0;
        }
        if (pos == Position::Dedans && !detail.resume(c)) entrer(c);  // `cadre` is not used after this
    }
}

// ---------------------------------------------------------------------------------------------
// Missions.

class DessinMission {
public:
    DessinMission(Arbre& arbre, Surface& surface, const ContexteDessin& contexte, const ZoneVisible& visible)
        : arbre_(arbre),
          surface_(surface),
          contexte_(contexte),
          vue_(vueDe(contexte)),
          drapeaux_(contexte.drapeaux),
          visible_(visible) {}

    void dessiner(std::int32_t indice) {
        Mission& m = arbre_.tMissions[indice];
        const double w = arbre_.lLargeurMission;
        const double h = arbre_.lHauteurMission;
        auto X = [&](double k) { return versEntier32(double(m.lX) + k); };
        const bool textes = !vue_.bVue || vue_.bImpressionEnCours || vue_.bExportationEnCours;

        if (visible_.active && horsChamp(m, textes)) return;

        const std::int32_t haut = versEntier32(m.lY - h / 2.0);
        const std::int32_t bas = versEntier32(m.lY + h / 2.0);
        const bool couleur = vue_.enCouleur();

        // Double frame, then the box.
        {
            const Plume plume = surface_.choisirPlume(
                Plume{StylePlume::Solide, 0, couleur ? couleurDocument(m.lCouleurContour) : NOIR});
            const Brosse brosse =
                surface_.choisirBrosse(Brosse{false, couleur ? couleurDocument(m.lCouleurFond) : BLANC});
            if (m.lIndiceLogigrammePrincipal != 0 && contexte_.valeurs().gbPresenceDoubleCadre)
                surface_.rectangle({X(4), versEntier32(m.lY + 4 - h / 2.0), X(w + 4), versEntier32(m.lY + 4 + h / 2.0)});
            surface_.rectangle({X(0), haut, X(w), bas});
            surface_.choisirBrosse(brosse);
            surface_.choisirPlume(plume);
        }

        // Comment marker in the top right corner.
        if (!m.strCommentaire.empty()) {
            const Couleur c = couleur ? rgb(255, 0, 0) : NOIR;
            const Plume plume = surface_.choisirPlume(Plume{StylePlume::Solide, 0, c});
            const Brosse brosse = surface_.choisirBrosse(Brosse{false, c});
            surface_.rectangle(marqueurCommentaireMission(arbre_, m));
            surface_.choisirBrosse(brosse);
            surface_.choisirPlume(plume);
        }

        if (textes) {
            ecrireLibelle(m, haut, bas);
            ecrireLigneSousBoite(m);
        }

        // Expand glyph: minus when expanded, plus when collapsed.
        if (m.lPremierFils != 0) {
            const Plume plume = surface_.choisirPlume(Plume{StylePlume::Solide, 0, NOIR});
            const Brosse brosse = surface_.choisirBrosse(Brosse{false, BLANC});
            const RectL g = glypheMission(arbre_, m);
            surface_.rectangle(g);
            const std::int32_t y3 = versEntier32(m.lY - h / 2.0 + 3);
            surface_.ligne({g.gauche, y3}, {g.droite, y3});
            if (!m.bDeploye) surface_.ligne({X(w + 5), g.haut}, {X(w + 5), g.bas});
            surface_.choisirBrosse(brosse);
            surface_.choisirPlume(plume);
        }
    }

private:
    // The surface on which texts are measured: the window's drawing area when recording.
    Surface& mesure() const {
        return (vue_.bCopieEnCours && contexte_.surfaceMesure) ? *contexte_.surfaceMesure : surface_;
    }

    // True when nothing of the mission can show in the band (left or right of it).
    bool horsChamp(const Mission& m, bool textes) const {
        const RectL& z = visible_.zone;
        if (m.lX > z.droite) return true;
        // Box, double frame and glyph end 13 units right of the box.
        std::int64_t droite = std::int64_t(m.lX) + arbre_.lLargeurMission + 13;
        if (droite >= z.gauche) return false;
        // The texts under the box may reach further right than the box (the number, the main
        // reference's code and label side by side); a unit to spare for the rounding.
        if (!textes) return true;
        // No character is wider than three line heights for each of its UTF-8 bytes: a mission
        // whose texts cannot reach the band even so is not measured (a long chain of missions
        // left of the view costs a comparison each).
        if (std::int64_t(m.lX) + majorantLigneSousBoite(m) < z.gauche) return true;
        droite = std::max<std::int64_t>(droite, std::int64_t(m.lX) + largeurLigneSousBoite(m) + 1);
        return droite < z.gauche;
    }

    // What the line under a box shows: the main reference when it is shown, and the number text.
    struct LigneSousBoite {
        const Reference* r = nullptr;
        std::string numero;
    };

    LigneSousBoite ligneSousBoite(const Mission& m) const {
        LigneSousBoite l;
        l.r = referencePrincipaleAffichee(m, drapeaux_);
        l.numero = numeroSousBoite(m, l.r, drapeaux_);
        return l;
    }

    // The one plain text of the line under the box when recording a picture.
    std::string texteSousBoiteCopie(const LigneSousBoite& l) const {
        std::string texte = l.numero;
        if (l.r) {
            if (drapeaux_.bPresenceLibelles)
                texte += l.r->strLibelle;
            else if (drapeaux_.bPresenceReferencesLibelles)
                texte += l.r->strReference + "  - " + l.r->strLibelle;
            else
                texte += l.r->strReference;
        }
        return texte;
    }

    // True when the main reference's code and label are written side by side, each in a box of
    // its own width (the other choices write one text, in a box that ends at the mission box's
    // right edge or, for a longer text, as wide as the text).
    bool coteACote() const {
        return !(drapeaux_.bPresenceReferences || !drapeaux_.bChoixLibelles) && !drapeaux_.bPresenceLibelles &&
               drapeaux_.bPresenceReferencesLibelles;
    }

    // More than the width of the line under the box, without measuring it.
    std::int64_t majorantLigneSousBoite(const Mission& m) const {
        const Reference* r = referencePrincipaleAffichee(m, drapeaux_);
        std::size_t octets = m.strNumero.size() + 8;
        if (r) octets += r->strReference.size() + r->strLibelle.size();
        const std::int64_t ligne = std::max<std::int64_t>(1, std::max(arbre_.lHauteurLibelle, arbre_.lHauteurMission));
        return std::max<std::int64_t>(arbre_.lLargeurMission, std::int64_t(octets) * 3 * ligne) + 16;
    }

    // How far right of the box's left edge the line under the box reaches.
    std::int64_t largeurLigneSousBoite(const Mission& m) const {
        const LigneSousBoite l = ligneSousBoite(m);
        if (vue_.bCopieEnCours) return OUT_LargeurTexte(surface_, texteSousBoiteCopie(l));
        std::int64_t largeur = OUT_LargeurTexte(surface_, l.numero);
        if (!l.r) return largeur;
        if (coteACote())
            return largeur + OUT_LargeurTexte(surface_, l.r->strReference) + OUT_LargeurTexte(surface_, " - ") +
                   OUT_LargeurTexte(surface_, l.r->strLibelle);
        const std::string& seul = (drapeaux_.bPresenceLibelles && drapeaux_.bChoixLibelles && !drapeaux_.bPresenceReferences)
                                      ? l.r->strLibelle
                                      : l.r->strReference;
        return std::max<std::int64_t>(largeur + OUT_LargeurTexte(surface_, seul), arbre_.lLargeurMission);
    }

    void ecrireLibelle(Mission& m, std::int32_t haut, std::int32_t bas) {
        const double w = arbre_.lLargeurMission;
        const double h = arbre_.lHauteurMission;
        Surface& mes = mesure();
        const bool impression = vue_.bImpressionEnCours;
        const bool copie = vue_.bExportationEnCours;

        // One text line: the height of "T", the first character of "Texte".
        const std::int32_t cy = mes.mesurerTexte("T").cy;
        RectL boite{versEntier32(m.lX + 2.0), haut, versEntier32(m.lX + w - 1), bas};
        std::string libelle = debutAffichable(mes, m.strLibelle, boite, h);
        RectL calcul = boite;
        std::int32_t b = mes.dessinerTexte(libelle, calcul, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
        if (b > h) {
            b = versEntier32(double(arbre_.lNbLignesMission) * cy);
            if (impression || copie) libelle = raccourcirLibelle(mes, libelle, boite, h);
        }
        boite.haut = versEntier32(haut + (double(bas) - haut) / 2.0 - b / 2.0);
        boite.bas = versEntier32(double(boite.haut) + b + 1);

        std::optional<Police> precedente, creee;
        const bool lien = OUT_CompterURLFichier(m.lNbReferences, m.tReferences) > 0;
        if (lien) {
            bool visite = false;
            if (!impression && !copie) {
                if (!m.bToutVisite) m.bToutVisite = OUT_ToutVisite(m.lNbReferences, m.tReferences);
                visite = m.bToutVisite;
            }
            AFF_InstallerFontURL(surface_, vue_, precedente, creee, visite, contexte_.policeLienImpression);
        }
        if (impression) {
            AFF_EcrireTexteCentreImpression(surface_, libelle, boite);
        } else if (vue_.bCopieEnCours) {
            AFF_EcrireTexteCentre(surface_, libelle, boite, mes, vue_);
        } else {
            RectL r = boite;
            surface_.dessinerTexte(libelle, r, DT_COUPURE_MOTS | DT_CENTRE);
        }
        if (lien) AFF_LibererFontURL(surface_, vue_, precedente, creee);
    }

    // The mission's number and the text of its main flowchart reference, under the box.
    void ecrireLigneSousBoite(const Mission& m) {
        const double w = arbre_.lLargeurMission;
        const double h = arbre_.lHauteurMission;
        const PointL debut{m.lX, versEntier32(m.lY + h / 2.0 + 1)};

        const LigneSousBoite ligne = ligneSousBoite(m);
        const Reference* r = ligne.r;
        const std::string& numero = ligne.numero;
        const bool choix = drapeaux_.bChoixLibelles;

        if (vue_.bCopieEnCours) {
            // One plain text.
            const std::string texte = texteSousBoiteCopie(ligne);
            if (!texte.empty()) surface_.ecrireTexte(debut, texte);
            return;
        }

        if (!numero.empty()) surface_.ecrireTexte(debut, numero);
        if (!r) return;
        const std::int32_t bas = versEntier32(double(debut.y) + arbre_.lHauteurLibelle);
        auto ecrire = [&](const std::string& texte, std::int32_t gauche, std::int32_t droite) {
            RectL boite{gauche, debut.y, droite, bas};
            surface_.dessinerTexte(texte, boite, DT_COUPURE_MOTS);
        };
        std::optional<Police> precedente, creee;
        const bool lien = !r->strFichier.empty();
        if (lien) AFF_InstallerFontURL(surface_, vue_, precedente, creee, r->bDejaVisite, contexte_.policeLienImpression);
        const std::int32_t x = versEntier32(double(m.lX) + OUT_LargeurTexte(surface_, numero));
        // A text alone is written in a box to the mission box's right edge, or as wide as the
        // text when it reaches further: it is written whole.
        auto ecrireSeul = [&](const std::string& texte) {
            const std::int32_t droite = versEntier32(m.lX + w);
            ecrire(texte, x, std::max(droite, versEntier32(double(x) + OUT_LargeurTexte(surface_, texte))));
        };
        if (drapeaux_.bPresenceReferences || !choix) {
            ecrireSeul(r->strReference);
        } else if (drapeaux_.bPresenceLibelles) {
            ecrireSeul(r->strLibelle);
        } else if (drapeaux_.bPresenceReferencesLibelles) {
            // Side by side, each in a box of its own width.
            const std::int32_t x2 = versEntier32(double(x) + OUT_LargeurTexte(surface_, r->strReference));
            const std::int32_t x3 = versEntier32(double(x2) + OUT_LargeurTexte(surface_, " - "));
            const std::int32_t x4 = versEntier32(double(x3) + OUT_LargeurTexte(surface_, r->strLibelle));
            ecrire(r->strReference, x, x2);
            ecrire(" - ", x2, x3);
            ecrire(r->strLibelle, x3, x4);
        } else {
            ecrireSeul(r->strReference);
        }
        if (lien) AFF_LibererFontURL(surface_, vue_, precedente, creee);
    }

    Arbre& arbre_;
    Surface& surface_;
    const ContexteDessin& contexte_;
    const DrapeauxAffichage& drapeaux_;
    const EtatVue& vue_;
    const ZoneVisible& visible_;
};

void dessinerMissions(Arbre& arbre, Surface& surface, std::int32_t depart, const ContexteDessin& contexte,
                      const ZoneVisible& visible) {
    // Texts measured on the window's drawing area are measured in the font being drawn.
    Surface* mesure = contexte.surfaceMesure;
    const bool mesureAPart = vueDe(contexte).bCopieEnCours && mesure && mesure != &surface;
    std::optional<EtatSauve> etatMesure;
    if (mesureAPart) {
        etatMesure.emplace(*mesure);
        mesure->choisirPolice(surface.police());
    }

    DessinMission dessin(arbre, surface, contexte, visible);
    const NiveauDetail detail(arbre, surface, vueDe(contexte));
    const bool couleur = vueDe(contexte).enCouleur();
    // Depth first: a mission, then its first child's subtree, then its next sibling. The stack
    // holds the next siblings still to draw, one per level entered.
    std::vector<std::int32_t> pile{depart};
    const std::size_t limite = limitePas(arbre);
    std::size_t pas = 0;
    while (!pile.empty()) {
        std::int32_t i = pile.back();
        pile.pop_back();
        while (arbre.tMissions.contient(i)) {
            if (++pas > limite) return;
            const Position pos = position(arbre, i, visible);
            if (pos == Position::Dessous) break;  // so are its next siblings
            if (pos == Position::Dessus) {
                i = arbre.tMissions[i].lSuivant;
                continue;
            }
            if (detail.resume(i)) {
                detail.dessinerResume(surface, arbre.tMissions[i], i, couleur);
                i = arbre.tMissions[i].lSuivant;
                continue;
            }
            const bool reussi = proteger("AFF_DessinerMission", false, [&] {
                dessin.dessiner(i);
                return true;
            });
            if (!reussi) break;  // that branch ends here
            const Mission& m = arbre.tMissions[i];
            if (m.bDeploye && arbre.tMissions.contient(m.lPremierFils)) {
                pile.push_back(m.lSuivant);
                i = m.lPremierFils;
            } else {
                i = m.lSuivant;
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const Reference* referencePrincipaleAffichee(const Mission& m, const DrapeauxAffichage& drapeaux) {
    const std::int32_t i = m.lIndiceLogigrammePrincipal;
    if (!drapeaux.bPresenceLiens || i == 0 || !m.tReferences.contient(i) || m.tReferences[i].strReference.empty())
        return nullptr;
    return &m.tReferences[i];
}

std::string numeroSousBoite(const Mission& m, const Reference* principale, const DrapeauxAffichage& drapeaux) {
    std::string numero = drapeaux.bPresenceCoordonnees ? m.strNumero : std::string();
    if (!numero.empty() && principale) numero += " - ";
    return numero;
}

void AFF_DessinerArbre(Arbre& arbre, Surface& surface, std::int32_t racine, const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        const Plume ancienne = surface.choisirPlume(Plume{StylePlume::Solide, 0, NOIR});
        protegerEnSilence([&] {
            AFF_DessinerLiaisons(arbre, surface, racine, contexte);
            AFF_DessinerMission(arbre, surface, racine, contexte);
        });
        surface.choisirPlume(ancienne);
    });
}

void AFF_DessinerLiaisons(const Arbre& arbre, Surface& surface, std::int32_t indice,
                          const ContexteDessin& contexte) {
    protegerEnSilence([&] {
        const NiveauDetail detail(arbre, surface, vueDe(contexte));
        dessinerLiaisons(arbre, surface, indice, zoneVisibleDe(contexte), detail, contexte.drapeaux);
    });
}

void AFF_DessinerMission(Arbre& arbre, Surface& surface, std::int32_t indice, const ContexteDessin& contexte) {
    proteger("AFF_DessinerMission", [&] { dessinerMissions(arbre, surface, indice, contexte, zoneVisibleDe(contexte)); });
}

void AFF_DessinerRectangleVueArbre(const Arbre& arbre, const EtatVue& vue, Surface& surface) {
    if (!vue.bVue) return;
    protegerEnSilence([&] {
        EtatSauve etat(surface);
        const Mapping m = mappingArbre(arbre, vue);
        appliquerMapping(surface, m);
        surface.choisirPlume(Plume{StylePlume::Pointille, 0, rgb(0, 0, 255)});
        surface.choisirBrosse(Brosse{true, BLANC});
        surface.rectangle({vue.lGaucheVue, vue.lHautVue, vue.lDroiteVue, vue.lBasVue});
    });
}

namespace {

}  // namespace

void dessinerVueArbre(Arbre& arbre, const EtatVue& vue, const EtatVue& vueRectangle, Surface& surface,
                      const ContexteDessin& base, const RectL& physique) {
    EtatSauve etat(surface);
    const Mapping m = mappingArbre(arbre, vue);
    appliquerMapping(surface, m);
    surface.definirFondTransparent(true);
    surface.choisirPolice(policeFenetre());
    surface.choisirCouleurTexte(NOIR);

    ContexteDessin contexte = base;
    contexte.vue = &vue;
    if (physique.droite > physique.gauche && physique.bas > physique.haut) {
        // The pixels to cover, two more on each side, in logical units.
        const PointL p1 = surface.versLogique({physique.gauche - 2, physique.haut - 2});
        const PointL p2 = surface.versLogique({physique.droite + 2, physique.bas + 2});
        contexte.zoneVisible =
            RectL{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
    }
    AFF_DessinerArbre(arbre, surface, arbre.nIndDebut, contexte);
    AFF_DessinerRectangleVueArbre(arbre, vueRectangle, surface);
}

}  // namespace orv
