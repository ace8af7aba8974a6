#pragma once
// What the files of the document window share and nobody else needs: messages of the status
// line, sizes of the controls, and small conversions to the toolkit's types.

#include <QAction>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

#include "view/Surface.h"

namespace orv::fenetre {


// A strip in device pixels as the rectangle the drawing area repaints and clips to (its far
// corners included, a pixel to spare beside the strip).
inline QRect rectangleQt(const RectL& r) { return QRect(QPoint(r.gauche, r.haut), QPoint(r.droite, r.bas)); }

constexpr const char* MESSAGE_VUE = "<Appuyez sur la barre d'espace pour pouvoir déplacer la vue>";
constexpr const char* MESSAGE_ECHAPPEMENT = "<Appuyez sur la touche d'échappement (escape) pour annuler le déplacement>";

// Size of the "Vue" button; the status line has its height.
constexpr int LARGEUR_BOUTON_VUE = 48;
constexpr int HAUTEUR_BOUTON_VUE = 20;
// Narrowest drawing area.
constexpr int LARGEUR_MINIMALE = 26;

inline QColor couleurQt(Couleur c) { return QColor(rougeDe(c), vertDe(c), bleuDe(c)); }

inline QString texteQ(const char* utf8) { return QString::fromUtf8(utf8); }

// A font of the drawings as the window's own font.
QFont policeQt(const Police& p);

// A text of the document as a menu caption: its "&" are shown, not taken as accelerators.
inline QString libelleMenu(const std::string& texte) { return QString::fromStdString(texte).replace('&', QStringLiteral("&&")); }

constexpr const char* MESSAGE_VUE_SURVOL = "<Appuyer sur la barre d'espace pour pouvoir déplacer la vue>";

// A menu item: caption, shortcut, visible.
inline QAction* ajouterElement(QMenu* menu, std::vector<QAction*>& liste, const char* libelle,
                        const QList<QKeySequence>& raccourcis = {}) {
    QAction* a = menu->addAction(texteQ(libelle));
    if (!raccourcis.isEmpty()) a->setShortcuts(raccourcis);
    liste.push_back(a);
    return a;
}

inline QAction* ajouterSeparateur(QMenu* menu, std::vector<QAction*>& liste) {
    QAction* a = menu->addSeparator();
    liste.push_back(a);
    return a;
}

// An item that exists in the menu but is never shown.
inline QAction* ajouterCache(QMenu* menu, std::vector<QAction*>& liste) {
    QAction* a = menu->addAction(QString());
    a->setVisible(false);
    a->setEnabled(false);
    liste.push_back(a);
    return a;
}

}  // namespace orv::fenetre
