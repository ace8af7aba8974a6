#pragma once
// orvanne-outil chercher TEXTE CHEMIN... [--mot-entier]
//
// Searches the documents as the viewer's search dialog does over all its windows, the
// documents opened in the order given: one line a match, in the order the forward step visits
// them, each a JSON object {"fichier", "strType", "nIndiceElt", "strLibelle"} (the label as the
// element carries it). Letter case is ignored, accented letters included; with --mot-entier
// the text must stand between blanks. Documents are read with the display flags that new
// windows take from the settings (read, never written).
// Exit 0 when something was found, 1 when nothing was, 2 when a document could not be read
// (its message on standard error; the other documents are still searched).

#include <QStringList>

namespace orv::outil {

int commandeChercher(const QStringList& arguments);

}  // namespace orv::outil
