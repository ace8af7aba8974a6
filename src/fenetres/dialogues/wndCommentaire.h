#pragma once
// The comment pop-up: the small borderless light-yellow window that shows an element's comment
// next to the pointer while the pointer rests on the element's comment marker. There is one for
// the whole program. The document windows decide when to show it, with which text and where;
// it sizes itself to its text, keeps on the screen and paints the text.
//
// It never takes the focus nor the pointer: the pointer moves keep reaching the document
// window underneath.

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <string>

namespace orv {

class wndCommentaire : public QWidget {
    Q_OBJECT
public:
    // The pop-up of this run; none until a comment was first shown, and after it was closed.
    static wndCommentaire* instance();
    // Whether the pop-up exists and is shown.
    static bool estVisible();

    // Keeps the comment (lines separated by line breaks) and gives the window the size of the
    // text: as wide as its widest line plus 2 pixels, at most 300, and as high as the text
    // word-wrapped to that width. Creates the window when it does not exist; neither shows nor
    // moves it.
    static void Afficher(const std::string& strCommentaire);

    // Closes (destroys) the pop-up when it exists.
    static void Fermer();

    // The text shown.
    const std::string& texte() const { return strTexte_; }

    // The font of the pop-up: Arial 8.25 points, regular.
    static constexpr double TAILLE_POLICE = 8.25;
    // The widest pop-up, in pixels.
    static constexpr int LARGEUR_MAXIMALE = 300;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    wndCommentaire();
    ~wndCommentaire() override;
    void dimensionner(const std::string& texte);

    std::string strTexte_;
};

// Places the pop-up at a point of the screen (pixels), moved left or up when it would pass the
// screen's right or bottom edge, and shows it without taking the focus. Returns 0.
std::int16_t SYS_AfficherCommentaire(QPoint point);

}  // namespace orv
