#pragma once
// The outcome of opening a document, whatever its kind.
//  - ok: the viewer shows the document.
//  - titreBoite: the procedure name ("OuvrirFichier", "LireTag", ...) when the failure was
//    reported in a warning box (through signalerEchec, already done by the reader); empty when
//    no box is shown (an incomplete file).
//  - description: the failure's description (the box text), or for an incomplete file a
//    sentence saying which block is missing or not closed.

#include <string>

namespace orv {

struct ResultatOuverture {
    bool ok = false;
    std::string titreBoite;
    std::string description;
};

}  // namespace orv
