/*
 * Records each shape, text and clip call as one text line in lignes_ and forwards the same call to
 * the optional inner surface. The state setters also update a local Etat, so each recorded line
 * can name the pen, brush, font and colours in force at that moment. sauver and restaurer keep a
 * stack of Etat, paired with the inner surface's own save level, so the two unwind the same saves
 * together. Mapping, measuring and text cutting are answered by the inner surface when there is
 * one. Otherwise the local mapping, the base cutting and a fixed metric taken from the current
 * font height are used.
 */
#include "view/SurfaceEnregistreuse.h"

#include "view/CoupureTexte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace orv {

namespace {
// Written as x,y with no space: the point {3,-4} gives "3,-4".
std::string point(PointL p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Always in the order gauche,haut,droite,bas, whatever the corner order of r.
std::string rect(const RectL& r) {
    return std::to_string(r.gauche) + "," + std::to_string(r.haut) + "," + std::to_string(r.droite) + "," +
           std::to_string(r.bas);
}

// Only newlines and carriage returns are escaped, so one recorded call stays on one line; quotes
// and backslashes inside the text are kept as they are.
std::string citer(const std::string& texte) {
    std::string s = "\"";
    for (char c : texte) {
        if (c == '\n')
            s += "\\n";
        else if (c == '\r')
            s += "\\r";
        else
            s += c;
    }
    return s + "\"";
}

// Names the three DT_ flags the lines show, comma-joined in a fixed order. A format with none of
// them, for example DT_CALCULER alone, reads "gauche".
std::string formats(unsigned f) {
    std::string s;
    auto ajouter = [&](const char* nom) {
        if (!s.empty()) s += ",";
        s += nom;
    };
    if (f & DT_CENTRE) ajouter("centre");
    if (f & DT_COUPURE_MOTS) ajouter("coupure");
    if (f & DT_SANS_CLIP) ajouter("sansclip");
    if (s.empty()) s = "gauche";
    return s;
}

}  // namespace


SurfaceEnregistreuse::SurfaceEnregistreuse(Surface* interieure) : interieure_(interieure) {}

// Each line is followed by a newline, the last one included; the result is empty when nothing was
// recorded.
std::string SurfaceEnregistreuse::texte() const {
    std::string s;
    for (const auto& l : lignes_) {
        s += l;
        s += '\n';
    }
    return s;
}

// A plain substring search in recording order; an empty fragment matches every line.
std::vector<std::string> SurfaceEnregistreuse::lignesContenant(const std::string& fragment) const {
    std::vector<std::string> r;
    for (const auto& l : lignes_)
        if (l.find(fragment) != std::string::npos) r.push_back(l);
    return r;
}

// Upper-case hex, so pure red reads #FF0000. The 8-byte buffer holds the seven characters and the
// terminator.
std::string SurfaceEnregistreuse::decrire(Couleur c) {
    char tampon[8];
    std::snprintf(tampon, sizeof tampon, "#%02X%02X%02X", rougeDe(c), vertDe(c), bleuDe(c));
    return tampon;
}

// The style comes first, then the width and the colour; Aucune has neither. Solide breaks out of
// the switch to reach the final return, which also serves any style value the switch does not
// name.
std::string SurfaceEnregistreuse::decrire(const Plume& p) {
    switch (p.style) {
        case StylePlume::Aucune:
            return "aucune";
        case StylePlume::Pointille:
            return "pointillé," + std::to_string(p.largeur) + "," + decrire(p.couleur);
        case StylePlume::Solide:
            break;
    }
    return "solide," + std::to_string(p.largeur) + "," + decrire(p.couleur);
}

// A hollow brush reads "vide", whatever its colour.
std::string SurfaceEnregistreuse::decrire(const Brosse& b) { return b.vide ? "vide" : decrire(b.couleur); }

std::string SurfaceEnregistreuse::decrire(const Police& p) {
    std::string s = p.nom + "," + std::to_string(p.hauteur);
    if (p.gras) s += ",gras";
    if (p.italique) s += ",italique";
    if (p.souligne) s += ",souligné";
    return s;
}

void SurfaceEnregistreuse::noter(std::string ligne) { lignes_.push_back(std::move(ligne)); }

// The tail of the shape lines. ligne() builds its own tail without the brush, since a line uses
// none.
std::string SurfaceEnregistreuse::suffixeForme() const {
    std::string s = " plume=" + decrire(etat_.plume) + " brosse=" + decrire(etat_.brosse);
    if (etat_.inversion) s += " inversion";
    return s;
}

// The background is named only when it is opaque, and opaque is the state Etat starts in
// (fondTransparent is false).
std::string SurfaceEnregistreuse::suffixeTexte() const {
    std::string s = " police=" + decrire(etat_.police) + " couleur=" + decrire(etat_.couleurTexte);
    if (!etat_.fondTransparent) s += " fond=opaque";
    if (etat_.inversion) s += " inversion";
    return s;
}

// Returns the 1-based depth after the push, which restaurer takes as a level: the first save
// returns 1. With no inner surface, the inner level stored alongside is 0.
int SurfaceEnregistreuse::sauver() {
    pile_.push_back(etat_);
    niveauxInterieurs_.push_back(interieure_ ? interieure_->sauver() : 0);
    return int(pile_.size());
}

// Negative levels count from the top: with three saves, -1 targets level 3 and -3 targets level 1.
// Level 0 and any target outside 1..size are ignored. The state saved at the target comes back,
// and that level and every level above it are dropped, so the same level cannot be restored twice.
void SurfaceEnregistreuse::restaurer(int niveau) {
    const long long taille = static_cast<long long>(pile_.size());
    const long long cible = niveau < 0 ? taille + niveau + 1 : niveau;
    if (niveau == 0 || cible < 1 || cible > taille) return;
    const std::size_t indice = std::size_t(cible - 1);
    etat_ = pile_[indice];
    const int niveauInterieur = niveauxInterieurs_[indice];
    pile_.resize(indice);
    niveauxInterieurs_.resize(indice);
    // The inner surface is restored to the level it returned at that same save, so recorder and
    // inner surface drop the same saves.
    if (interieure_ && niveauInterieur > 0) interieure_->restaurer(niveauInterieur);
}

// The local mapping is used only by versPhysique and versLogique, and only when there is no inner
// surface.
void SurfaceEnregistreuse::definirFenetre(PointL origine, TailleL etendue) {
    etat_.mapping.fenetreOrigine = origine;
    etat_.mapping.fenetreEtendue = etendue;
    if (interieure_) interieure_->definirFenetre(origine, etendue);
}

void SurfaceEnregistreuse::definirViewport(PointL origine, TailleL etendue) {
    etat_.mapping.viewportOrigine = origine;
    etat_.mapping.viewportEtendue = etendue;
    if (interieure_) interieure_->definirViewport(origine, etendue);
}

// With an inner surface, its own mapping answers, so the conversions match what it really draws.
PointL SurfaceEnregistreuse::versPhysique(PointL logique) const {
    return interieure_ ? interieure_->versPhysique(logique) : etat_.mapping.versPhysique(logique);
}

PointL SurfaceEnregistreuse::versLogique(PointL physique) const {
    return interieure_ ? interieure_->versLogique(physique) : etat_.mapping.versLogique(physique);
}

// The value returned is the recorder's previous pen, not anything returned by the inner surface.
Plume SurfaceEnregistreuse::choisirPlume(const Plume& plume) {
    if (interieure_) interieure_->choisirPlume(plume);
    return std::exchange(etat_.plume, plume);
}

Brosse SurfaceEnregistreuse::choisirBrosse(const Brosse& brosse) {
    if (interieure_) interieure_->choisirBrosse(brosse);
    return std::exchange(etat_.brosse, brosse);
}

Police SurfaceEnregistreuse::choisirPolice(const Police& police) {
    if (interieure_) interieure_->choisirPolice(police);
    return std::exchange(etat_.police, police);
}

Couleur SurfaceEnregistreuse::choisirCouleurTexte(Couleur couleur) {
    if (interieure_) interieure_->choisirCouleurTexte(couleur);
    return std::exchange(etat_.couleurTexte, couleur);
}

void SurfaceEnregistreuse::definirFondTransparent(bool transparent) {
    etat_.fondTransparent = transparent;
    if (interieure_) interieure_->definirFondTransparent(transparent);
}

void SurfaceEnregistreuse::definirModeInversion(bool inversion) {
    etat_.inversion = inversion;
    if (interieure_) interieure_->definirModeInversion(inversion);
}

// A line uses no brush, so only the pen and the inverting mode are written.
void SurfaceEnregistreuse::ligne(PointL de, PointL a) {
    noter("ligne " + point(de) + " " + point(a) + " plume=" + decrire(etat_.plume) +
          (etat_.inversion ? " inversion" : ""));
    if (interieure_) interieure_->ligne(de, a);
}

void SurfaceEnregistreuse::rectangle(const RectL& r) {
    noter("rectangle " + rect(r) + suffixeForme());
    if (interieure_) interieure_->rectangle(r);
}

void SurfaceEnregistreuse::rectangleArrondi(const RectL& r, std::int32_t largeurCoin, std::int32_t hauteurCoin) {
    noter("rectangleArrondi " + rect(r) + " coin=" + std::to_string(largeurCoin) + "," +
          std::to_string(hauteurCoin) + suffixeForme());
    if (interieure_) interieure_->rectangleArrondi(r, largeurCoin, hauteurCoin);
}

// Every vertex is written in call order; an empty list gives the bare word.
void SurfaceEnregistreuse::polygone(const std::vector<PointL>& points) {
    std::string s = "polygone";
    for (const auto& p : points) s += " " + point(p);
    noter(s + suffixeForme());
    if (interieure_) interieure_->polygone(points);
}

void SurfaceEnregistreuse::ellipse(const RectL& r) {
    noter("ellipse " + rect(r) + suffixeForme());
    if (interieure_) interieure_->ellipse(r);
}

void SurfaceEnregistreuse::ecrireTexte(PointL position, const std::string& texte) {
    noter("texte " + point(position) + " " + citer(texte) + suffixeTexte());
    if (interieure_) interieure_->ecrireTexte(position, texte);
}

// A DT_CALCULER call only measures, so it is not recorded. With an inner surface, its height and
// its changes to boite are returned as they are.
std::int32_t SurfaceEnregistreuse::dessinerTexte(const std::string& texte, RectL& boite, unsigned format) {
    if (!(format & DT_CALCULER))
        noter("dessinerTexte " + rect(boite) + " " + formats(format) + " " + citer(texte) + suffixeTexte());
    if (interieure_) return interieure_->dessinerTexte(texte, boite, format);

    // The fixed metric, in logical units, cut as `couperTexte` cuts.
    const std::int32_t largeur = versEntier32Borne(std::fabs(double(boite.droite) - double(boite.gauche)));
    std::size_t nbLignes = 0;
    double plusLarge = 0.0;
    couperTexte(texte, largeur, (format & DT_COUPURE_MOTS) != 0, [&](const LigneCoupee& l) {
        ++nbLignes;
        plusLarge = std::max(plusLarge, l.largeur);
        return true;
    });
    // Each cut line counts the font height plus 3. With font height 11 and three cut lines, the
    // line height is 14 and the total is 42.
    const double hauteurLigne = double(etat_.police.hauteur) + 3.0;
    const std::int32_t hauteur = versEntier32Borne(double(nbLignes) * hauteurLigne);
    // Only a measuring call changes boite: bas moves to haut plus the height. Without word
    // wrapping, droite also moves to gauche plus the widest cut line; with wrapping, the given
    // width stays.
    if (format & DT_CALCULER) {
        boite.bas = versEntier32Borne(double(boite.haut) + hauteur);
        if (!(format & DT_COUPURE_MOTS)) boite.droite = versEntier32Borne(double(boite.gauche) + plusLarge);
    }
    return hauteur;
}

// Without an inner surface, the base class cutting is used; dessinerTexte above counts its lines
// through this method.
void SurfaceEnregistreuse::couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                                       const std::function<bool(const LigneCoupee&)>& ligne) const {
    if (interieure_)
        interieure_->couperTexte(texte, largeur, coupureMots, ligne);
    else
        Surface::couperTexte(texte, largeur, coupureMots, ligne);
}

// Each turn of the loop relies on lireCodePoint moving i past one character, so characters are
// counted, not bytes. Each character is 6 units wide, and the height is the font height plus 3.
TailleL SurfaceEnregistreuse::mesurerTexte(const std::string& texte) const {
    if (interieure_) return interieure_->mesurerTexte(texte);
    double n = 0.0;
    for (std::size_t i = 0; i < texte.size(); n += 1.0) lireCodePoint(texte, i);
    return {versEntier32Borne(6.0 * n), versEntier32Borne(double(etat_.police.hauteur) + 3.0)};
}

// Clip areas are in device units and are recorded as given, with no state suffix.
void SurfaceEnregistreuse::clipRectangle(const RectL& physique) {
    noter("clipRectangle " + rect(physique));
    if (interieure_) interieure_->clipRectangle(physique);
}

void SurfaceEnregistreuse::clipPolygone(const std::vector<PointL>& physique) {
    std::string s = "clipPolygone";
    for (const auto& p : physique) s += " " + point(p);
    noter(s);
    if (interieure_) interieure_->clipPolygone(physique);
}

// Recorded like the other calls, so a test can see where a clip ends.
void SurfaceEnregistreuse::supprimerClip() {
    noter("supprimerClip");
    if (interieure_) interieure_->supprimerClip();
}

}  // namespace orv
