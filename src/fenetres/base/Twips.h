#pragma once
// Sizes and places of the dialogs, given in twips (1440 to the inch) and drawn at the screen's
// logical resolution.

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "docread/Nombres.h"
#include "platform/SurfaceQt.h"

namespace orv::dialogue {

// Logical dots per inch of the screen the widget is on (of the primary screen before it is
// placed).
inline double pointsParPouce(const QWidget* w) {
    QScreen* ecran = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return ecran ? ecran->logicalDotsPerInch() : 96.0;
}

// Twips to pixels, rounded.
inline int pixels(int twips, double ppp) { return versEntier32(twips * ppp / 1440.0); }

// Places a control at a rectangle given in twips, moved by `decalage` pixels (the origin of the
// page it stands on). A control of one line of text is never lower than its text.
inline void placer(QWidget* w, int x, int y, int largeur, int hauteur, double ppp, QPoint decalage = {},
                   bool uneLigne = false) {
    int h = pixels(hauteur, ppp);
    if (uneLigne) h = std::max(h, w->sizeHint().height());
    w->setGeometry(std::max(0, pixels(x, ppp) - decalage.x()), std::max(0, pixels(y, ppp) - decalage.y()),
                   pixels(largeur, ppp), h);
}

// A control that shows a caption is at least as wide as the caption needs in its font on this
// screen, so that the caption is never cut; it keeps its left edge.
inline void elargirAuTexte(QWidget* w) {
    const int besoin = w->sizeHint().width();
    if (w->width() < besoin) w->resize(besoin, w->height());
}

// The font of the dialogs: the classic dialog font, 8.25 points.
inline QFont policeDialogue(bool gras = false) {
    QFont police(SurfaceQt::familleReelle("Arial"));
    police.setPointSizeF(8.25);
    police.setBold(gras);
    return police;
}

}  // namespace orv::dialogue
