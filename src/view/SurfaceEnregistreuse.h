#pragma once
// A surface that records what is drawn on it, for the tests of the drawing code.
//
// Every call is forwarded to an optional inner surface (which then really draws and gives the
// measures); every shape, text and clip is also recorded as one readable line in logical
// units, with the pen, brush, font and colours in use, for instance:
//   rectangle 10,20,110,64 plume=solide,0,#0000FF brosse=#FFFFFF
//   texte 12,30 "Libellé" police=Arial,11,gras,souligné couleur=#FF0000
// Colours are written #RRGGBB. A text line ends with " fond=opaque" when the text background
// is opaque, and every drawing line with " inversion" in the inverting mode.
//
// Without an inner surface the measures follow a fixed simple metric: 6 logical units per
// character and a line height of the font height + 3.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/Mapping.h"
#include "view/CoupureTexte.h"
#include "view/Surface.h"

namespace orv {

class SurfaceEnregistreuse : public Surface {
public:
    // `interieure` may be null; when given it must outlive the recorder.
    explicit SurfaceEnregistreuse(Surface* interieure = nullptr);

    const std::vector<std::string>& lignes() const { return lignes_; }
    // All the lines, one per line.
    std::string texte() const;
    // The recorded lines that contain `fragment`.
    std::vector<std::string> lignesContenant(const std::string& fragment) const;
    void effacer() { lignes_.clear(); }

    int sauver() override;
    void restaurer(int niveau = -1) override;

    void definirFenetre(PointL origine, TailleL etendue) override;
    void definirViewport(PointL origine, TailleL etendue) override;
    PointL versPhysique(PointL logique) const override;
    PointL versLogique(PointL physique) const override;

    Plume choisirPlume(const Plume& plume) override;
    Brosse choisirBrosse(const Brosse& brosse) override;
    Police choisirPolice(const Police& police) override;
    Police police() const override { return etat_.police; }
    Couleur choisirCouleurTexte(Couleur couleur) override;
    void definirFondTransparent(bool transparent) override;
    void definirModeInversion(bool inversion) override;

    void ligne(PointL de, PointL a) override;
    void rectangle(const RectL& r) override;
    void rectangleArrondi(const RectL& r, std::int32_t largeurCoin, std::int32_t hauteurCoin) override;
    void polygone(const std::vector<PointL>& points) override;
    void ellipse(const RectL& r) override;

    void ecrireTexte(PointL position, const std::string& texte) override;
    std::int32_t dessinerTexte(const std::string& texte, RectL& boite, unsigned format) override;
    TailleL mesurerTexte(const std::string& texte) const override;
    void couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                     const std::function<bool(const LigneCoupee&)>& ligne) const override;

    void clipRectangle(const RectL& physique) override;
    void clipPolygone(const std::vector<PointL>& physique) override;
    void supprimerClip() override;

    // The readable forms used in the lines.
    static std::string decrire(Couleur c);
    static std::string decrire(const Plume& p);
    static std::string decrire(const Brosse& b);
    static std::string decrire(const Police& p);

private:
    struct Etat {
        Mapping mapping;
        Plume plume;
        Brosse brosse;
        Police police;
        Couleur couleurTexte = NOIR;
        bool fondTransparent = false;
        bool inversion = false;
    };

    void noter(std::string ligne);
    std::string suffixeForme() const;
    std::string suffixeTexte() const;

    Surface* interieure_;
    Etat etat_;
    std::vector<Etat> pile_;
    std::vector<int> niveauxInterieurs_;  // level of the inner surface at each save
    std::vector<std::string> lignes_;
};

}  // namespace orv
