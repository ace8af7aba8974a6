#pragma once
// orvanne-outil exporter CHEMIN SORTIE [--sans-couleur] [--comme-copie] [--echelle F]
//
// Draws the whole document as the window shows it at zoom 0 (references in the link colours
// and underlined, the screen's annotations), or with --comme-copie as the copy to the
// clipboard records it (plain texts in black), into a picture file whose format follows the
// extension of SORTIE (.png, .svg, .pdf): for a tree, the tree laid out again from its first
// column, one logical unit per pixel (F pixels with --echelle F, 0.25 to 4), in colour unless
// --sans-couleur, with the display flags that new windows take from the settings (read, never
// written). The shapes stand at the same places in both pictures. SVG has no size limit; a PDF page larger than PDF allows is
// scaled down (said on standard error); a PNG must fit the memory budget.
// Exit 0 on success; 1 with the failure's description on standard error.

#include <QStringList>

namespace orv::outil {

int commandeExporter(const QStringList& arguments);

}  // namespace orv::outil
