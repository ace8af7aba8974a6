#pragma once
// The drawing surface over a QPainter that the caller owns and has begun on any paint device
// (a widget, a QImage, a QSvgGenerator, a QPdfWriter or a QPrinter).
//
// Every coordinate goes through the surface's own mapping (view/Mapping.h) to device pixels,
// with its rounding, and is drawn with the painter's transform left as the caller set it
// (normally the identity: the device's pixels). Shapes are drawn without antialiasing and with
// the classic conventions: a rectangle (l, t, r, b) covers the pixels l..r-1 x t..b-1, its pen
// on the border pixels; a line does not draw its last pixel; a pen of width 0 or 1 is one
// device pixel whatever the mapping, wider pens scale with it.
//
// Fonts are realised at a pixel size (the em height through the mapping) and measured with the
// font's own metrics, without hinting or kerning, so that a text measures the same on the
// screen, on an image and in SVG or PDF output. "Arial" is drawn with its metric-compatible
// "Liberation Sans" (likewise "Times New Roman" and "Courier New").
//
// The constructor saves the painter's state and the destructor restores it.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegion>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/Mapping.h"
#include "view/Surface.h"

class QPainter;

namespace orv {

class SurfaceQt : public Surface {
public:
    explicit SurfaceQt(QPainter* painter);
    ~SurfaceQt() override;
    SurfaceQt(const SurfaceQt&) = delete;
    SurfaceQt& operator=(const SurfaceQt&) = delete;

    QPainter* painter() const { return painter_; }
    const Mapping& mapping() const { return etat_.mapping; }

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
    TailleL mesurerTexteBorne(const std::string& texte, std::int32_t largeurMax) const override;
    void couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                     const std::function<bool(const LigneCoupee&)>& ligne) const override;

    void clipRectangle(const RectL& physique) override;
    void clipPolygone(const std::vector<PointL>& physique) override;
    void supprimerClip() override;

    void dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur, const std::uint32_t* pixels,
                        std::int32_t pas) override;
    bool avantProchainTrace(std::function<void()> f) override {
        avantTrace_ = std::move(f);
        return true;
    }

    // The Qt font that the current font is realised with on this surface (pixel size set).
    QFont policeQt() const;

    // The family drawn for a font name of the documents.
    static QString familleReelle(const std::string& nom);

private:
    struct Etat {
        Mapping mapping;
        Plume plume;
        Brosse brosse;
        Police police;
        Couleur couleurTexte = NOIR;
        bool fondTransparent = false;  // a fresh surface writes text on an opaque white background
        bool inversion = false;
        std::optional<QRegion> clip;  // device pixels
    };

    // The realised current font and the advances of its characters.
    struct PoliceRealisee {
        Police police;
        int taillePixels = 0;
        QFont font;
        int ascent = 0;
        int hauteurLigne = 0;
        std::array<double, 256> avancesLatin{};
        QHash<char32_t, double> avances;
        std::optional<QFontMetricsF> metriques;
    };

    bool actif() const;
    const PoliceRealisee& realiser() const;
    double avance(char32_t c) const;
    void appliquerClip();
    void preparerForme(bool avecPlume, bool avecBrosse);
    int largeurPlumePixels() const;
    void tracerLigneFine(PointL p, PointL q, std::int64_t iDebut, std::int64_t iFin);
    bool plumeFine() const;
    double largeurPixels(std::string_view texte, double seuil, std::size_t& fin) const;
    double largeurUtile(std::size_t tailleTexte, double x) const;
    std::int32_t largeurLogique(double pixels) const;
    double seuilPixels(std::int32_t largeurLogique) const;
    void dessinerLigneTexte(int x, int y, std::string_view texte, std::size_t debut, std::size_t fin, double largeur);
    QRect zoneVisible() const;

    QPainter* painter_;
    std::function<void()> avantTrace_;  // called once before the next shape or text
    // Calls what waits for the next shape or text.
    void annoncerTrace() {
        if (!avantTrace_) return;
        std::function<void()> f = std::move(avantTrace_);
        avantTrace_ = nullptr;
        f();
    }
    Etat etat_;
    std::vector<Etat> pile_;
    std::optional<QRegion> clipAppelant_;
    // The last fonts realised, the current one first.
    mutable std::vector<std::unique_ptr<PoliceRealisee>> polices_;
};

}  // namespace orv
