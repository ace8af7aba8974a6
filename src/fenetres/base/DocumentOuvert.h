#pragma once
// A document window as the dialogs see it, without knowing the window's class: its kind and
// tag, its document, and the few requests a dialog makes of it (draw again, mark visits, bring
// a searched element into view).

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "app/TypesDocument.h"

class QWidget;

namespace orv {

class DocumentVue;

class DocumentOuvert {
public:
    virtual ~DocumentOuvert() = default;

    // The window itself (a dialog's owner, the search's liveness check).
    virtual QWidget* fenetre() = 0;
    virtual DocumentKind kind() const = 0;
    // The window tag (its kind's); empty while closing.
    virtual QString Tag() const = 0;
    // The document is read and shown.
    virtual bool charge() const = 0;
    virtual DocumentVue& document() const = 0;
    // Redraws the drawing area and the kind's pane (after a change of the display flags).
    virtual void redessinerDocument() = 0;
    // Sets the visited marks of the references a visit reached; true when a mark changed.
    virtual bool MettreAJourDejaVisiter(const std::string& strURLEnCours, const std::string& strPath) = 0;
    // Brings an element of the search table into view; its screen point, or none.
    virtual std::optional<QPoint> PointerSurRechercher(const std::string& strType, std::int32_t nIndiceElt) = 0;
    // The outline, in screen pixels, of the element the last PointerSurRechercher brought into view.
    virtual QRect contourDernierRecherche() const = 0;
};

}  // namespace orv
