/*
 * Decides, for a key press seen by a dialog's event filter, whether Escape rejects the dialog or
 * Enter clicks its default button, leaving Enter pressed on a button to that button.
 */
#include "fenetres/dialogues/TouchesDialogue.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace orv {

bool traiterTouchesDialogue(QDialog& dialogue, QPushButton& boutonParDefaut, QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    if (touche == Qt::Key_Escape) {
        dialogue.reject();
        return true;
    }
    if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && !qobject_cast<QPushButton*>(objet)) {
        boutonParDefaut.click();
        return true;
    }
    return false;
}

}  // namespace orv
