#pragma once
// The keys that the description and properties dialogs see before their controls: Escape
// closes the dialog as its close box does, and Enter, on anything but a button, clicks the
// dialog's default button (on a button, Enter acts on that button).

class QDialog;
class QEvent;
class QObject;
class QPushButton;

namespace orv {

// Handles Escape and Enter for `dialogue` when `evenement`, sent to `objet` (the dialog or one
// of its controls), is one of those keys pressed; true when the key was taken.
bool traiterTouchesDialogue(QDialog& dialogue, QPushButton& boutonParDefaut, QObject* objet, QEvent* evenement);

}  // namespace orv
