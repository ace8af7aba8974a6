#include "view/SurfaceEnregistreuse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace orv {

namespace {

bool estBlanc(char32_t c) { return c == U' ' || c == U'\t'; }
bool estFinDeLigne(char32_t c) { return c == U'\r' || c == U'\n'; }

// Cuts one paragraph [debut, fin) (no line break inside) into lines.
void couperParagraphe(const std::u32string& t, std::size_t debut, std::size_t fin, double largeur,
                      const std::function<double(char32_t)>& avance, std::vector<LigneCoupee>& lignes) {
    std::size_t s = debut;
    if (s == fin) {
        lignes.push_back({s, s, 0.0});
        return;
    }
    while (s < fin) {
        double w = 0.0;
        std::size_t coupure = std::string::npos;  // end of the last line that fits, before a blank
        double largeurCoupure = 0.0;
        std::size_t j = s;
        for (; j < fin; ++j) {
            const char32_t c = t[j];
            if (estBlanc(c)) {
                if (j > s && !estBlanc(t[j - 1])) {
                    coupure = j;
                    largeurCoupure = w;
                }
                w += avance(c);
                continue;
            }
            const double a = avance(c);
            if (w + a > largeur) break;
            w += a;
        }
        if (j == fin) {
            lignes.push_back({s, fin, w});
            return;
        }
        std::size_t suite;
        if (coupure != std::string::npos) {
            lignes.push_back({s, coupure, largeurCoupure});
            suite = coupure;
        } else {
            // The first word does not fit: break inside it, after one character at least.
            std::size_t e = j;
            double we = w;
            if (e == s) {
                we = avance(t[s]);
                e = s + 1;
            }
            lignes.push_back({s, e, we});
            suite = e;
        }
        while (suite < fin && estBlanc(t[suite])) ++suite;
        s = suite;
    }
}

void ajouterUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

std::string point(PointL p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string rect(const RectL& r) {
    return std::to_string(r.gauche) + "," + std::to_string(r.haut) + "," + std::to_string(r.droite) + "," +
           std::to_string(r.bas);
}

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

std::vector<LigneCoupee> couperLignes(const std::u32string& texte, double largeur, bool coupureMots,
                                      const std::function<double(char32_t)>& avance) {
    std::vector<LigneCoupee> lignes;
    const std::size_t n = texte.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t p = i;
        while (p < n && !estFinDeLigne(texte[p])) ++p;
        if (coupureMots) {
            couperParagraphe(texte, i, p, largeur, avance, lignes);
        } else {
            double w = 0.0;
            for (std::size_t k = i; k < p; ++k) w += avance(texte[k]);
            lignes.push_back({i, p, w});
        }
        if (p < n) {
            if (texte[p] == U'\r' && p + 1 < n && texte[p + 1] == U'\n') ++p;
            ++p;
        }
        i = p;
    }
    return lignes;
}

std::u32string versCodePoints(const std::string& utf8) {
    std::u32string r;
    r.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int suite = 0;
        char32_t v = 0;
        if (c < 0x80) {
            v = c;
        } else if ((c & 0xE0) == 0xC0) {
            v = c & 0x1F;
            suite = 1;
        } else if ((c & 0xF0) == 0xE0) {
            v = c & 0x0F;
            suite = 2;
        } else if ((c & 0xF8) == 0xF0) {
            v = c & 0x07;
            suite = 3;
        } else {
            r += U'\uFFFD';
            ++i;
            continue;
        }
        if (i + std::size_t(suite) >= n) {  // cut short at the end
            r += U'\uFFFD';
            break;
        }
        bool valide = true;
        for (int k = 1; k <= suite; ++k) {
            const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
            if ((d & 0xC0) != 0x80) {
                valide = false;
                break;
            }
            v = (v << 6) | (d & 0x3F);
        }
        if (!valide || v > 0x10FFFF) {
            r += U'\uFFFD';
            ++i;
            continue;
        }
        r += v;
        i += std::size_t(suite) + 1;
    }
    return r;
}

std::string versUtf8(const std::u32string& texte, std::size_t debut, std::size_t fin) {
    std::string s;
    fin = std::min(fin, texte.size());
    for (std::size_t i = debut; i < fin; ++i) ajouterUtf8(s, texte[i]);
    return s;
}

SurfaceEnregistreuse::SurfaceEnregistreuse(Surface* interieure) : interieure_(interieure) {}

std::string SurfaceEnregistreuse::texte() const {
    std::string s;
    for (const auto& l : lignes_) {
        s += l;
        s += '\n';
    }
    return s;
}

std::vector<std::string> SurfaceEnregistreuse::lignesContenant(const std::string& fragment) const {
    std::vector<std::string> r;
    for (const auto& l : lignes_)
        if (l.find(fragment) != std::string::npos) r.push_back(l);
    return r;
}

std::string SurfaceEnregistreuse::decrire(Couleur c) {
    char tampon[8];
    std::snprintf(tampon, sizeof tampon, "#%02X%02X%02X", rougeDe(c), vertDe(c), bleuDe(c));
    return tampon;
}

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

std::string SurfaceEnregistreuse::decrire(const Brosse& b) { return b.vide ? "vide" : decrire(b.couleur); }

std::string SurfaceEnregistreuse::decrire(const Police& p) {
    std::string s = p.nom + "," + std::to_string(p.hauteur);
    if (p.gras) s += ",gras";
    if (p.italique) s += ",italique";
    if (p.souligne) s += ",souligné";
    return s;
}

void SurfaceEnregistreuse::noter(std::string ligne) { lignes_.push_back(std::move(ligne)); }

std::string SurfaceEnregistreuse::suffixeForme() const {
    std::string s = " plume=" + decrire(etat_.plume) + " brosse=" + decrire(etat_.brosse);
    if (etat_.inversion) s += " inversion";
    return s;
}

std::string SurfaceEnregistreuse::suffixeTexte() const {
    std::string s = " police=" + decrire(etat_.police) + " couleur=" + decrire(etat_.couleurTexte);
    if (!etat_.fondTransparent) s += " fond=opaque";
    if (etat_.inversion) s += " inversion";
    return s;
}

int SurfaceEnregistreuse::sauver() {
    pile_.push_back(etat_);
    niveauxInterieurs_.push_back(interieure_ ? interieure_->sauver() : 0);
    return int(pile_.size());
}

void SurfaceEnregistreuse::restaurer(int niveau) {
    const long long taille = static_cast<long long>(pile_.size());
    const long long cible = niveau < 0 ? taille + niveau + 1 : niveau;
    if (niveau == 0 || cible < 1 || cible > taille) return;
    const std::size_t indice = std::size_t(cible - 1);
    etat_ = pile_[indice];
    const int niveauInterieur = niveauxInterieurs_[indice];
    pile_.resize(indice);
    niveauxInterieurs_.resize(indice);
    if (interieure_ && niveauInterieur > 0) interieure_->restaurer(niveauInterieur);
}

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

PointL SurfaceEnregistreuse::versPhysique(PointL logique) const {
    return interieure_ ? interieure_->versPhysique(logique) : etat_.mapping.versPhysique(logique);
}

PointL SurfaceEnregistreuse::versLogique(PointL physique) const {
    return interieure_ ? interieure_->versLogique(physique) : etat_.mapping.versLogique(physique);
}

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

std::int32_t SurfaceEnregistreuse::dessinerTexte(const std::string& texte, RectL& boite, unsigned format) {
    if (!(format & DT_CALCULER))
        noter("dessinerTexte " + rect(boite) + " " + formats(format) + " " + citer(texte) + suffixeTexte());
    if (interieure_) return interieure_->dessinerTexte(texte, boite, format);

    // The fixed metric, in logical units.
    const std::u32string t = versCodePoints(texte);
    const double largeur = std::fabs(double(boite.droite) - double(boite.gauche));
    const auto lignes = couperLignes(t, largeur, (format & DT_COUPURE_MOTS) != 0, [](char32_t) { return 6.0; });
    const double hauteurLigne = double(etat_.police.hauteur) + 3.0;
    const std::int32_t hauteur = versEntier32Borne(double(lignes.size()) * hauteurLigne);
    if (format & DT_CALCULER) {
        boite.bas = versEntier32Borne(double(boite.haut) + hauteur);
        if (!(format & DT_COUPURE_MOTS)) {
            double plusLarge = 0.0;
            for (const auto& l : lignes) plusLarge = std::max(plusLarge, l.largeur);
            boite.droite = versEntier32Borne(double(boite.gauche) + plusLarge);
        }
    }
    return hauteur;
}

TailleL SurfaceEnregistreuse::mesurerTexte(const std::string& texte) const {
    if (interieure_) return interieure_->mesurerTexte(texte);
    const double n = double(versCodePoints(texte).size());
    return {versEntier32Borne(6.0 * n), versEntier32Borne(double(etat_.police.hauteur) + 3.0)};
}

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

void SurfaceEnregistreuse::supprimerClip() {
    noter("supprimerClip");
    if (interieure_) interieure_->supprimerClip();
}

}  // namespace orv
