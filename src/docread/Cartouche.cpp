/*
 * Builds a window caption: the prefix, then the reference, revision and label in brackets,
 * skipping empty parts.
 */
#include "docread/Cartouche.h"

namespace orv {

std::string legendeCartouche(std::string_view prefixe, const Cartouche& c) {
    std::string legende(prefixe);
    legende += '[';
    if (!c.strReference.empty()) legende += c.strReference + " - ";
    // With reference "A1", no revision and label "Plan", the caption ends "[A1 - Plan]".
    if (!c.strRevision.empty()) legende += "Rév " + c.strRevision + " - ";
    return legende + c.strLibelle + "]";
}

}  // namespace orv
