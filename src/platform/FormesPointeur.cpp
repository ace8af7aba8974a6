/*
 * Builds the mouse pointer shapes as 32 by 32 pixel images drawn with a painter and hands them out
 * as cursors. curseurPointeur asks creerCurseur for a shape only the first time it is wanted, then
 * keeps the result in a table for later calls. creerCurseur draws the hand and the four-arrow
 * cross itself, and builds the expand and collapse shapes from the shared arrow and glyph-box
 * helpers. The default shape is the system arrow, so no image is drawn for it.
 */
#include "platform/FormesPointeur.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

namespace {

// ---- Pointer shapes --------------------------------------------------------------------------

// The arrow of the pointer shapes that point at a glyph, drawn at the top-left corner.
void dessinerFleche(QPainter& p) {
    // The outline starts at the tip (1, 1), runs down the left edge to (1, 17) and out through the
    // tail notch. A black edge on a white fill keeps it visible on any background.
    QPainterPath fleche;
    fleche.moveTo(1, 1);
    fleche.lineTo(1, 17);
    fleche.lineTo(5, 13);
    fleche.lineTo(8, 20);
    fleche.lineTo(11, 19);
    fleche.lineTo(8, 12);
    fleche.lineTo(13, 12);
    fleche.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(fleche);
}

// A glyph box with a plus or a minus sign (and, for the whole subtree, a second box behind).
void dessinerCase(QPainter& p, QRect boite, bool plus) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(boite);
    const int cx = boite.center().x(), cy = boite.center().y();
    // The sign is two pixels wide and inset from the edges: in the 14-pixel box at x 14, right()
    // is 27, so the bar runs from x 17 to x 25 through the centre at 20.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(boite.left() + 3, cy, boite.right() - 2, cy);
    if (plus) p.drawLine(cx, boite.top() + 3, cx, boite.bottom() - 2);
}

QCursor creerCurseur(FormePointeur forme) {
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Smoothing is used only for the hand's curves; the other shapes keep crisp one-pixel lines.
    p.setRenderHint(QPainter::Antialiasing, forme == FormePointeur::Main);
    // The hot spot stays at the image's top-left corner for the three arrow-and-box shapes.
    int xChaud = 0, yChaud = 0;
    switch (forme) {
        case FormePointeur::Main: {
            // A hand pointing up with its index finger; the fingertip is the hot spot.
            QPainterPath main;
            main.addRoundedRect(QRectF(9, 2, 5, 15), 2.5, 2.5);        // index
            main.addRoundedRect(QRectF(14, 9, 4.5, 9), 2, 2);          // middle finger
            main.addRoundedRect(QRectF(18.5, 10, 4.5, 8), 2, 2);       // ring finger
            main.addRoundedRect(QRectF(23, 11, 4, 7), 2, 2);           // little finger
            main.addRoundedRect(QRectF(9, 14, 18, 14), 4, 4);          // palm
            QPainterPath pouce;
            pouce.moveTo(10, 20);
            pouce.lineTo(5, 15);
            pouce.cubicTo(3, 13, 1, 16, 3, 18);
            pouce.lineTo(10, 27);
            pouce.closeSubpath();
            // Uniting with the thumb and simplifying merges the overlapping rounded rectangles
            // into one outline, so no inner edges are stroked where the fingers meet the palm.
            main = main.united(pouce).simplified();
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(Qt::white);
            p.drawPath(main);
            p.setPen(QPen(Qt::black, 1));
            // Short strokes at x = 14, 18.5 and 23, from y 17 to 20, mark the gaps between the
            // fingers on the palm.
            p.drawLine(QPointF(14, 17), QPointF(14, 20));
            p.drawLine(QPointF(18.5, 17), QPointF(18.5, 20));
            p.drawLine(QPointF(23, 17), QPointF(23, 20));
            xChaud = 11;
            yChaud = 2;
            break;
        }
        case FormePointeur::Deplacer: {
            // Four arrows around the centre, the hot spot.
            QPainterPath croix;
            const QPointF c(15.5, 15.5);
            // Each arrow runs from its tip, 14 pixels out along dir, back to barbs 8 pixels out
            // and 5 to either side, then along a 4-pixel shaft to the centre. For dir (1, 0), the
            // tip is at (29.5, 15.5) and the barbs are at (23.5, 10.5) and (23.5, 20.5).
            auto fleche = [&](QPointF dir) {
                QPointF n(-dir.y(), dir.x());
                QPolygonF pointe;
                pointe << c + dir * 14 << c + dir * 8 + n * 5 << c + dir * 8 + n * 2 << c + n * 2 - dir * 0
                       << c - n * 2 << c + dir * 8 - n * 2 << c + dir * 8 - n * 5;
                croix.addPolygon(pointe);
                croix.closeSubpath();
            };
            fleche({1, 0});
            fleche({-1, 0});
            fleche({0, 1});
            fleche({0, -1});
            croix.addRect(QRectF(c.x() - 2.5, c.y() - 2.5, 5, 5));
            // Simplifying joins the four arrows and the centre square into one outline, and the
            // white edge around the black fill shows on dark and light backgrounds.
            croix = croix.simplified();
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Qt::black);
            p.drawPath(croix);
            xChaud = 15;
            yChaud = 15;
            break;
        }
        case FormePointeur::Deployer:
            dessinerFleche(p);
            dessinerCase(p, QRect(14, 14, 14, 14), true);
            break;
        case FormePointeur::Replier:
            dessinerFleche(p);
            dessinerCase(p, QRect(14, 14, 14, 14), false);
            break;
        case FormePointeur::DeployerTout:
            dessinerFleche(p);
            // The back box, higher and further right, is drawn first so that the front box at (13,
            // 16) covers part of it.
            dessinerCase(p, QRect(17, 11, 13, 13), true);
            dessinerCase(p, QRect(13, 16, 13, 13), true);
            break;
        case FormePointeur::Defaut:
            return QCursor(Qt::ArrowCursor);
    }
    // Painting on the pixmap ends before the pixmap is handed to the cursor with the hot spot
    // chosen above.
    p.end();
    return QCursor(image, xChaud, yChaud);
}


}  // namespace

QCursor curseurPointeur(FormePointeur forme) {
    // Each shape is built on its first request and kept for the program's lifetime, keyed by its
    // integer value.
    static QHash<int, QCursor> curseurs;
    auto it = curseurs.find(int(forme));
    if (it == curseurs.end()) it = curseurs.insert(int(forme), creerCurseur(forme));
    return it.value();
}

}  // namespace orv
