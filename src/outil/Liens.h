#pragma once
// orvanne-outil liens CHEMIN...
//
// Lists every reference of the documents (the title block's, then each element's) as one JSON
// object a line: the document, the element ("document", or its sort and index), the
// reference's fields as written, the full address the viewer would hand on with the document
// opened from the disk, what the viewer would do with it ("viewer", "ouvreur" or "aucune") and,
// for a local target, whether the file is there. Exit 0; 1 when a local target is missing; 2
// when a document cannot be read (its failure on standard error), which wins over 1.

#include <QStringList>

namespace orv::outil {

int commandeLiens(const QStringList& arguments);

}  // namespace orv::outil
