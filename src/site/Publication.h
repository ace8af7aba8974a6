#pragma once
// Publishing a folder of documents as a static website: one page a document (its title block,
// its references, its whole picture as the screen shows it at zoom 0 with the hot zones of the
// window on it), an index of the documents by kind with the unreadable ones and the broken
// references, the search index of every label, the site's own style sheet and script, and the
// local files the documents reference inside the folder. Publishing again into the same folder
// rewrites only the pages whose document changed and removes those of documents gone.
//
// Nothing here names a kind: the documents are found by the registered kinds' extensions and
// read, drawn, searched and followed through their views.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv::site {

// The publisher's version, written in the site's record: a site published by another version
// is published again whole.
inline constexpr const char* VERSION_PUBLICATION = "1";

struct OptionsPublication {
    bool couleur = true;  // false: the elements and references in black and white
    unsigned fils = 0;    // threads that publish (0: one a core)
    // Searchable elements beyond which a document's picture is cut into tiles.
    std::size_t seuilTuiles = 8000;
    // Called now and then on the calling thread while the documents are published.
    std::function<void(std::uint64_t fait, std::uint64_t total)> avancement;
};

struct ResultatPublication {
    int statut = 0;            // 0 all published, 1 some unreadable, 2 folder unreadable or site unwritable
    std::string erreur;        // with 2: why
    std::vector<std::string> illisibles;  // "path: message" of each unreadable document
    int documents = 0;         // documents found
    int pagesEcrites = 0;      // pages written this time
    int pagesSupprimees = 0;   // pages of documents gone, removed
};

ResultatPublication publierSite(const QString& dossier, const QString& sortie, const OptionsPublication& options);

}  // namespace orv::site
