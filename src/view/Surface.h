#pragma once
// The drawing surface every document drawing goes to: the drawing area of a window,
// a printer page, an exported picture or a recording used by the tests.
//
// It keeps the conventions of the classic Windows device context, because the drawing
// code and its figures rely on them:
//  - an anisotropic mapping: logical point (x, y) goes to device pixel
//      dx = round((x - fenetreOrigine.x) * viewportEtendue.cx / fenetreEtendue.cx) + viewportOrigine.x
//    (the same vertically), rounded halves to even; the inverse conversion rounds the same way;
//  - a pen of width 0 (or 1) is one device pixel whatever the mapping; dotted pens too;
//  - rectangles, rounded rectangles and ellipses cover their left and top edges and stop one
//    device pixel short of their right and bottom edges; a line does not draw its last pixel;
//  - text is drawn with its top-left corner at the point given, in the current font, whose
//    height is in logical units and goes through the mapping (text scales with the zoom);
//  - clip regions are given in device pixels.
// Pens, brushes and fonts are plain values: selecting one returns the previous one, nothing
// has to be deleted.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Couleur.h"
#include "view/CoupureTexte.h"
#include "view/Police.h"

namespace orv {

struct PointL {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PointL&, const PointL&) = default;
};

struct TailleL {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const TailleL&, const TailleL&) = default;
};

struct RectL {
    std::int32_t gauche = 0;
    std::int32_t haut = 0;
    std::int32_t droite = 0;
    std::int32_t bas = 0;
    std::int32_t largeur() const { return droite - gauche; }
    std::int32_t hauteur() const { return bas - haut; }
    friend bool operator==(const RectL&, const RectL&) = default;
};

enum class StylePlume { Solide, Pointille, Aucune };

struct Plume {
    StylePlume style = StylePlume::Solide;
    std::int32_t largeur = 0;  // logical units; 0 means one device pixel
    Couleur couleur = NOIR;
    friend bool operator==(const Plume&, const Plume&) = default;
};

struct Brosse {
    bool vide = false;  // hollow: shapes are not filled
    Couleur couleur = BLANC;
    friend bool operator==(const Brosse&, const Brosse&) = default;
};

// Flags of `dessinerTexte`, the formatted text output.
enum FormatTexte : unsigned {
    DT_GAUCHE = 0,
    DT_CENTRE = 1u << 0,      // centre each line horizontally in the box
    DT_COUPURE_MOTS = 1u << 1,  // break lines at blanks; a word wider than the box stays whole (and is clipped)
    DT_CALCULER = 1u << 2,    // only compute the box: its bottom (and right edge) are set, nothing drawn
    DT_SANS_CLIP = 1u << 3,   // do not clip the text to the box
};

class Surface {
public:
    virtual ~Surface() = default;

    // State: save returns a level; restore brings back the state of the last save (or of the
    // given level and drops the later ones). Mapping, pen, brush, font, text colour,
    // background mode, raster mode and clip region are part of the state.
    virtual int sauver() = 0;
    virtual void restaurer(int niveau = -1) = 0;

    // Anisotropic mapping.
    virtual void definirFenetre(PointL origine, TailleL etendue) = 0;
    virtual void definirViewport(PointL origine, TailleL etendue) = 0;
    virtual PointL versPhysique(PointL logique) const = 0;
    virtual PointL versLogique(PointL physique) const = 0;

    // Pens, brushes, fonts, text colour; each returns what it replaces.
    virtual Plume choisirPlume(const Plume& plume) = 0;
    virtual Brosse choisirBrosse(const Brosse& brosse) = 0;
    virtual Police choisirPolice(const Police& police) = 0;
    virtual Police police() const = 0;
    virtual Couleur choisirCouleurTexte(Couleur couleur) = 0;
    virtual void definirFondTransparent(bool transparent) = 0;
    // Inverting raster mode: every pixel drawn takes the inverse of its colour, so drawing the
    // same outline twice leaves the picture as it was.
    virtual void definirModeInversion(bool inversion) = 0;

    // Shapes (logical units).
    virtual void ligne(PointL de, PointL a) = 0;
    virtual void rectangle(const RectL& r) = 0;
    virtual void rectangleArrondi(const RectL& r, std::int32_t largeurCoin, std::int32_t hauteurCoin) = 0;
    virtual void polygone(const std::vector<PointL>& points) = 0;  // winding fill
    virtual void ellipse(const RectL& r) = 0;

    // Text (UTF-8). `ecrireTexte` writes one line with its top-left corner at the point.
    virtual void ecrireTexte(PointL position, const std::string& texte) = 0;
    // Formatted output in a box; returns the height of the text in logical units. With
    // DT_CALCULER the box's bottom is set to top + height (and, without DT_COUPURE_MOTS, its
    // right edge to left + the widest line) and nothing is drawn. When drawing, the lines are
    // laid out only down to the bottom of what can show (the box, unless DT_SANS_CLIP, within
    // the device): the height returned is that of the lines laid out, the text's whole height
    // only when its last line comes before that bottom (and 0 when nothing can be drawn).
    virtual std::int32_t dessinerTexte(const std::string& texte, RectL& boite, unsigned format) = 0;
    // Extent of one line of text in logical units (the height is the font's line height).
    virtual TailleL mesurerTexte(const std::string& texte) const = 0;
    // The same for a caller that needs the width only up to `largeurMax`: the measure may stop
    // once the width is past it (a width only grows with the characters added), and `cx` is
    // then a width past `largeurMax`, not necessarily the whole text's.
    virtual TailleL mesurerTexteBorne(const std::string& texte, std::int32_t largeurMax) const {
        (void)largeurMax;
        return mesurerTexte(texte);
    }
    // The lines that `dessinerTexte` lays a text out in, in a box `largeur` logical units wide,
    // word-wrapped or not (view/CoupureTexte.h), given one after the other to `ligne` until it
    // returns false: the bytes of each and its width as `mesurerTexte` measures that line. A
    // line fits in the box when that width is at most `largeur`: a text measured to fit a box
    // is written in it on one line, and whole (not clipped across). By default a character is as
    // wide as `mesurerTexte` measures it alone.
    virtual void couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                             const std::function<bool(const LigneCoupee&)>& ligne) const;

    // Clipping, in device pixels. A new clip replaces the previous one; `supprimerClip` removes it.
    virtual void clipRectangle(const RectL& physique) = 0;
    virtual void clipPolygone(const std::vector<PointL>& physique) = 0;
    virtual void supprimerClip() = 0;

    // A block of device pixels, `largeur` x `hauteur`, its top-left pixel at `origine`: row j
    // starts at pixels[j x pas], each pixel 0xAARRGGBB, either opaque or 0 (left as it is). The
    // mapping, the pen and the brush do not apply; the clip does. By default each run of one
    // colour is filled as a rectangle.
    virtual void dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur,
                                const std::uint32_t* pixels, std::int32_t pas);
    // Calls `f` once, right before the next shape or text is drawn (not a block of pixels); an
    // empty `f` cancels the call waiting. False when the surface cannot: the caller then does at
    // once what it would have done.
    virtual bool avantProchainTrace(std::function<void()> f) { return false; }
};

// Saves the state of a surface for the lifetime of the object.
class EtatSauve {
public:
    explicit EtatSauve(Surface& s) : surface_(s), niveau_(s.sauver()) {}
    ~EtatSauve() { surface_.restaurer(niveau_); }
    EtatSauve(const EtatSauve&) = delete;
    EtatSauve& operator=(const EtatSauve&) = delete;

private:
    Surface& surface_;
    int niveau_;
};

}  // namespace orv
