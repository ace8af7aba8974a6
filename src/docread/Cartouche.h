#pragma once
// The title block of a document, as every kind keeps it once read (its references stay with the
// kind), and the window caption made of it.

#include <string>
#include <string_view>

namespace orv {

struct Cartouche {
    std::string strLibelle;
    std::string strReference;
    std::string strRevision;
    std::string strCommentaire;
};

// The window caption: the kind's caption prefix, then "[R - Rév V - L]", "[R - L]", "[Rév V - L]"
// or "[L]" as the reference and the revision are there or not.
std::string legendeCartouche(std::string_view prefixe, const Cartouche& c);

}  // namespace orv
