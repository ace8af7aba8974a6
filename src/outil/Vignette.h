#pragma once
// orvanne-outil vignette ENTREE SORTIE.png [TAILLE]
//
// Writes the thumbnail of the document ENTREE (sortie/Vignette.h): its whole picture fitted
// into a TAILLE x TAILLE square (256 pixels by default), as a PNG file, for the file managers'
// thumbnailer (installed as share/thumbnailers/orvanne.thumbnailer). The display flags are
// those that new windows take from the settings (read, never written). The file is replaced
// only once the thumbnail is whole. Exit 0 on success; 1 with the failure's description on
// standard error.

#include <QStringList>

namespace orv::outil {

int commandeVignette(const QStringList& arguments);

}  // namespace orv::outil
