#pragma once
// orvanne-outil imprimer CHEMIN SORTIE.pdf [--mosaique] [--sans-couleur] [--zoom N]
//
// Prints the document as the viewer's "&Imprimer" menu does, into a PDF file of A4 pages
// (portrait or landscape as the kind prints): the pages a printer would get. Without
// --mosaique, one page with the date, the title line and the whole document; with it, the
// document at its size on the screen at the zoom step N (-9 to 19, 0 by default), on one
// page or cut into overlapping tiles. In colour unless --sans-couleur; with the display flags
// that new windows take from the settings (read, never written). The file is replaced only
// when everything succeeded. Exit 0 on success; 1 with the failure's description on standard
// error.

#include <QStringList>

namespace orv::outil {

int commandeImprimer(const QStringList& arguments);

}  // namespace orv::outil
