#pragma once
// The frame shared by the three document windows (drawing area, scroll bars, "Vue" button,
// status line, menus, zoom, overview). Each kind derives from it.

#include <QList>
#include <QMenu>
#include <QString>
#include <QWidget>
#include <string>

namespace orv {

class FenetreDocument : public QWidget {
    Q_OBJECT
public:
    explicit FenetreDocument(QWidget* parent = nullptr) : QWidget(parent) {}

    // Reads the file; true when the window is ready to be shown. Sets the caption, the tag
    // and strNomFichier.
    virtual bool OuvrirFichier(const std::string& chemin) = 0;

    // The window tag ("Arbre Fonctionnel", ...); empty while closing.
    QString Tag() const { return tag_; }
    void definirTag(const QString& tag) { tag_ = tag; }

    // The menus this window shows in the frame's menu bar while it is active.
    virtual QList<QMenu*> menus() const { return {}; }

    // Shows or hides item i (1-based) of the "&Fichier" menu.
    virtual void afficherElementFichier(int i, bool visible) = 0;

    std::string strNomFichier;
    std::string strURLPathCourant;

private:
    QString tag_;
};

}  // namespace orv
