#pragma once
// One reference from a document or an element to another document of the suite or to a
// web address.

#include <string>

#include "docread/Liste.h"

namespace orv {

struct Reference {
    std::string strFichier;    // target, upper case; may be relative to the document's folder
    std::string strFichierEcrit;  // the same target as the document wrote it, for the messages
    std::string strReference;  // reference code of the target
    std::string strLibelle;    // label of the target
    std::string strType;       // kind of the target, as written ("LOGIGRAMME", ...)
    std::string strLien;       // kind of link ("PRINCIPAL", ...)
    bool bDejaVisite = false;  // the target was already visited
};

using ListeReferences = Liste<Reference>;

}  // namespace orv
