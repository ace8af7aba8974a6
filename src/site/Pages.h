#pragma once
// The pages of a published site: a document's page (title block, references, the picture with
// its hot zones), the page of a document that could not be read, the index, and the search
// index. Every document text is escaped where it lands; links come only from the targets the
// publisher resolved.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Parametres.h"
#include "docread/Reference.h"
#include "view/Surface.h"

namespace orv {
class DocumentVue;
}

namespace orv::site {

// One searchable element: its sort, its label and its outline in the picture's logical units.
struct EntreeRecherche {
    std::string sorte;
    std::string libelle;
    RectL contour;
};

// A reference whose local target is missing: the element that holds it and the target.
struct LienCasse {
    std::string element;
    std::string cible;
};

// What the index, the search index and the site's record keep of a document.
struct Fiche {
    QString relatif;  // its path in the folder, "/" between names
    qint64 taille = 0;
    qint64 date = 0;  // modification time, ms since the epoch
    bool lu = false;
    std::string message;  // the reader's message when it could not be read
    std::string extension;  // its kind
    std::string legende, type, code, revision, libelle;
    std::vector<EntreeRecherche> entrees;
    std::vector<LienCasse> casses;
    QStringList fichiers;  // files of the folder it references, copied beside the pages
};

// A reference as the page shows it: its caption, and its link or why it has none.
struct ItemReference {
    std::string legende;
    bool suivie = false;
    std::string href;
    std::string raison;
};
using SuivreReference = std::function<ItemReference(const Reference&)>;

// How a large picture is cut into tiles of COTE_TUILE × COTE_TUILE logical units, each its own
// SVG file drawn with only what lies in it, so that neither the page nor the publisher holds the
// whole picture.
inline constexpr std::int32_t COTE_TUILE = 2048;
struct Tuilage {
    std::size_t seuil = 8000;  // searchable elements beyond which the picture is cut
    std::string href;          // the folder of the document's tiles, from its page
    // Writes the tile `nom` ("column-row.svg"); false when it could not be written. Without it
    // the picture is never cut.
    std::function<bool(const std::string& nom, const QByteArray& svg)> ecrire;
};

// The page of a document that was read: `fiche` receives its index row and search entries,
// `feuille` the style sheet of its pictures' drawing states (orvanne/dessins/<path>.css).
// The document is laid out for its whole picture meanwhile, every element shown. A picture of
// more than `tuilage.seuil` elements goes to tiles written by `tuilage.ecrire`, one at a time.
std::string pageDocument(DocumentVue& document, Fiche& fiche, const std::string& racine, const SuivreReference& suivre,
                         bool couleur, Surface& mesure, const Parametres& valeurs, std::string& feuille,
                         const Tuilage& tuilage = {});
// The page of a document that could not be read: its message.
std::string pageIllisible(const Fiche& fiche, const std::string& racine);
// The index of the site.
std::string pageIndex(const std::vector<Fiche>& fiches);
// The search index script.
std::string indexRecherche(const std::vector<Fiche>& fiches);

// One item of a list of references (a followed link or a refused text).
std::string itemReference(const ItemReference& item, bool menu);

}  // namespace orv::site
