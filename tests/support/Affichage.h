#pragma once
// The display values of a kind among the application-wide ones, by the kind's extension.

#include "app/Parametres.h"

namespace orv::test {

inline DrapeauxAffichage& defauts(Parametres& p, const char* extension) {
    return p.affichageDe(DocumentKind(extension)).defauts;
}
inline const DrapeauxAffichage& defauts(const Parametres& p, const char* extension) {
    return p.affichageDe(DocumentKind(extension)).defauts;
}
inline DrapeauxAffichage& annules(Parametres& p, const char* extension) {
    return p.affichageDe(DocumentKind(extension)).annules;
}

}  // namespace orv::test
