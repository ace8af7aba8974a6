#pragma once
// orvanne-outil publier DOSSIER SORTIE [--sans-couleur]: publishes every document of the folder
// (sub-folders included) as a static website in SORTIE (site/Publication.h). Exit 0 when every
// document was published, 1 when some could not be read (the index lists them with their
// message), 2 when the folder cannot be read or the site cannot be written.

#include <QStringList>

namespace orv::outil {

int commandePublier(const QStringList& arguments);

}  // namespace orv::outil
