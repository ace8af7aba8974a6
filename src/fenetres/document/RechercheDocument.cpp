// Bringing a search match into view in a document window.

#include "fenetres/document/FenetreDocument.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "fenetres/base/ServicesCadre.h"

namespace orv {

namespace {

// A red outline over an element, gone after a moment.
class MarqueRecherche : public QWidget {
public:
    // Brings a search match into view and points at it. PointerSurRechercher raises and activates
    // the window, asks the document's search capability where the element is, and moves the scroll
    // bars and view origin so it shows. It then maps the element's point and outline to screen
    // coordinates, storing the outline in contourRecherche, and moves the pointer there. Where the
    // pointer cannot be moved, a MarqueRecherche outline is shown over the element for
    // DUREE_MARQUE_MS and then deleted. marqueVisible reports whether that outline is still on
    // screen.
    explicit MarqueRecherche(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        // With rect() inclusive, a 100×50 widget gives (1,1)-(97,47); the 3-pixel pen centred on
        // those lines stays inside the widget.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

constexpr int DUREE_MARQUE_MS = 1200;
// Pixels added on each side of the outline so the frame surrounds the element instead of covering
// it.
constexpr int MARGE_MARQUE = 4;

}  // namespace

bool FenetreDocument::marqueVisible() const { return marque_ && marque_->isVisible(); }

std::optional<QPoint> FenetreDocument::PointerSurRechercher(const std::string& strType, std::int32_t nIndiceElt) {
    // An unloaded window has no document to search.
    if (!charge_) return std::nullopt;
    return proteger("PointerSurRechercher", std::optional<QPoint>(), [&]() -> std::optional<QPoint> {
        // The window becomes the current document.
        if (QMdiSubWindow* sous = sousFenetreMdi()) {
            if (sous->isMinimized()) sous->showNormal();
            if (QMdiArea* zone = sous->mdiArea()) zone->setActiveSubWindow(sous);
        }
        if (ServicesCadre* cadre = servicesCadre(); cadre && cadre->fenDocumentCourant() != this)
            cadre->definirDocumentCourant(this);

        const CapaciteRecherche* recherche = document_->recherche();
        // A kind without a search capability, or an element it cannot place, yields no point.
        if (!recherche) return std::nullopt;
        std::optional<PlaceRecherche> place = recherche->placeRecherche(strType, nIndiceElt, vue);
        if (!place) return std::nullopt;

        // When vue.bVue is set, neither branch scrolls: the point is used as the document gives
        // it.
        if (!vue.bVue && !place->dansPanneau) {
            // The scroll values that show the element, kept within the bars' ranges.
            const double s = echelleDefilement();
            // Example: origin x 500 at scale 0.5 gives 250; with a bar maximum of 200 the value
            // becomes 200.
            const int x = std::clamp(versEntier32Borne(place->origine.x * s), hscCadre->minimum(), hscCadre->maximum());
            const int y = std::clamp(versEntier32Borne(place->origine.y * s), vscCadre->minimum(), vscCadre->maximum());
            if (x != hscCadre->value() || y != vscCadre->value()) {
                picCadre->setEnabled(false);
                definirBarre(hscCadre, hscCadre->minimum(), hscCadre->maximum(), hscCadre->singleStep(),
                             hscCadre->pageStep(), x);
                definirBarre(vscCadre, vscCadre->minimum(), vscCadre->maximum(), vscCadre->singleStep(),
                             vscCadre->pageStep(), y);
                // The origin is rebuilt from the clamped bar values, so view and bars stay in
                // step.
                definirOrigineVue({document_->origineDepuisValeur(false, x), document_->origineDepuisValeur(true, y)});
                picCadre->setEnabled(true);
            }
            bClippingX = bClippingY = bClippingXY = false;
            redessiner();
        } else if (place->dansPanneau && !vue.bVue) {
            // The pane scrolls vertically with the drawing: only the vertical bar moves.
            const double s = echelleDefilement();
            const int y = std::clamp(versEntier32Borne(place->origine.y * s), vscCadre->minimum(), vscCadre->maximum());
            if (y != vscCadre->value()) {
                picCadre->setEnabled(false);
                definirBarre(vscCadre, vscCadre->minimum(), vscCadre->maximum(), vscCadre->singleStep(),
                             vscCadre->pageStep(), y);
                PointL o = origineVue();
                o.y = document_->origineDepuisValeur(true, y);
                definirOrigineVue(o);
                picCadre->setEnabled(true);
            }
            redessiner();
            // A point of the pane is in its pixels: where the element is now that it scrolled.
            place = recherche->placeRecherche(strType, nIndiceElt, vue);
            if (!place) return std::nullopt;
        }

        // The element's point on the screen.
        QWidget* zone = place->dansPanneau ? static_cast<QWidget*>(picPanneau) : static_cast<QWidget*>(picCadre);
        QPoint local;
        QRect contour;
        if (place->dansPanneau) {
            // Pane points are already in the pane's pixels; drawing points go through
            // versPhysique.
            local = QPoint(place->point.x, place->point.y);
            if (place->contour)
                contour = QRect(QPoint(place->contour->gauche, place->contour->haut),
                                QPoint(place->contour->droite, place->contour->bas));
        } else {
            const PointL p = versPhysique(place->point);
            local = QPoint(p.x, p.y);
            if (place->contour) {
                const PointL a = versPhysique({place->contour->gauche, place->contour->haut});
                const PointL b = versPhysique({place->contour->droite, place->contour->bas});
                // Corners are reordered with min/max so the rectangle stays valid whichever way
                // versPhysique maps the axes.
                contour = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
            }
        }
        const QPoint ecran = zone->mapToGlobal(local);
        // The element's outline on the screen, for whoever must keep clear of it.
        const QRect autour = contour.isNull() ? QRect(local - QPoint(8, 8), QSize(17, 17)) : contour;
        contourRecherche = QRect(zone->mapToGlobal(autour.topLeft()), autour.size());

        // The pointer goes onto the element; where the platform keeps it where it is, the
        // element's outline flashes.
        QCursor::setPos(ecran);
        // The move counts only off Wayland and when the pointer reads back at the target.
        bPointeurDeplace = !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && QCursor::pos() == ecran;
        // Any earlier outline goes before a new one is shown.
        if (marque_) marque_->deleteLater();
        if (!bPointeurDeplace) {
            // The 17×17 square grows to 25×25.
            rectangleMarque = autour.adjusted(-MARGE_MARQUE, -MARGE_MARQUE, MARGE_MARQUE, MARGE_MARQUE);
            auto* marque = new MarqueRecherche(zone);
            marque->setGeometry(rectangleMarque);
            marque->show();
            marque->raise();
            marque_ = marque;
            // The timer is tied to the outline, so it does not fire if the outline was already
            // deleted.
            QTimer::singleShot(DUREE_MARQUE_MS, marque, [marque] { marque->deleteLater(); });
        }
        return ecran;
    });
}

}  // namespace orv
