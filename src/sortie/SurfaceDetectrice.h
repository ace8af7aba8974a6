#pragma once
// A surface that tells whether a drawing puts anything on a rectangle of the device, without
// drawing: the pages of the mosaic that would come out blank are found so.
//
// The mapping, the font and the other state go to an inner surface (the page's own, so that
// texts are measured as the page will draw them); shapes, texts and pixels are not drawn but
// their extent in device pixels is compared with the rectangle, within the clip in force.

#include <vector>

#include "view/Surface.h"

namespace orv {

class SurfaceDetectrice : public Surface {
public:
    // `interieure` receives the state and gives the measures; it must outlive the detector.
    SurfaceDetectrice(Surface& interieure, const RectL& zonePhysique);

    // Something drawn so far reaches the rectangle.
    bool atteinte() const { return atteinte_; }

    int sauver() override;
    void restaurer(int niveau = -1) override;
    void definirFenetre(PointL origine, TailleL etendue) override { interieure_.definirFenetre(origine, etendue); }
    void definirViewport(PointL origine, TailleL etendue) override { interieure_.definirViewport(origine, etendue); }
    PointL versPhysique(PointL logique) const override { return interieure_.versPhysique(logique); }
    PointL versLogique(PointL physique) const override { return interieure_.versLogique(physique); }

    Plume choisirPlume(const Plume& plume) override {
        etat_.plume = plume;
        return interieure_.choisirPlume(plume);
    }
    Brosse choisirBrosse(const Brosse& brosse) override {
        etat_.brosse = brosse;
        return interieure_.choisirBrosse(brosse);
    }
    Police choisirPolice(const Police& police) override { return interieure_.choisirPolice(police); }
    Police police() const override { return interieure_.police(); }
    Couleur choisirCouleurTexte(Couleur couleur) override { return interieure_.choisirCouleurTexte(couleur); }
    void definirFondTransparent(bool transparent) override { interieure_.definirFondTransparent(transparent); }
    void definirModeInversion(bool inversion) override { interieure_.definirModeInversion(inversion); }

    void ligne(PointL de, PointL a) override;
    void rectangle(const RectL& r) override;
    void rectangleArrondi(const RectL& r, std::int32_t largeurCoin, std::int32_t hauteurCoin) override;
    void polygone(const std::vector<PointL>& points) override;
    void ellipse(const RectL& r) override;

    void ecrireTexte(PointL position, const std::string& texte) override;
    std::int32_t dessinerTexte(const std::string& texte, RectL& boite, unsigned format) override;
    TailleL mesurerTexte(const std::string& texte) const override { return interieure_.mesurerTexte(texte); }
    TailleL mesurerTexteBorne(const std::string& texte, std::int32_t largeurMax) const override {
        return interieure_.mesurerTexteBorne(texte, largeurMax);
    }

    void clipRectangle(const RectL& physique) override;
    void clipPolygone(const std::vector<PointL>& physique) override;
    void supprimerClip() override;

    void dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur, const std::uint32_t* pixels,
                        std::int32_t pas) override;

private:
    // The logical rectangle's extent on the device, its pen's width around it.
    void toucherLogique(const RectL& logique, std::int32_t marge);
    // A shape drawn with the current pen (and brush when filled) leaves a mark on white paper.
    bool traceVisible(bool remplie) const;
    // A device rectangle (edges included) drawn.
    void toucherPhysique(RectL r);

    Surface& interieure_;
    RectL zone_;
    bool atteinte_ = false;
    // The clip in force (device pixels), none when `clip_` is false; saved with the state.
    struct Clip {
        bool actif = false;
        RectL rect;
    };
    Clip clip_;
    struct Etat {
        Plume plume;
        Brosse brosse;
    };
    Etat etat_;
    struct Sauvegarde {
        Clip clip;
        Etat etat;
        int niveauInterieur = 0;
    };
    std::vector<Sauvegarde> pile_;
};

}  // namespace orv
