#pragma once
// The pointer shapes of the document windows, drawn once: the hand over what leads somewhere,
// the move shape of the overview's rectangle, and the glyph shapes of the tree.

#include <QCursor>

#include "view/DocumentVue.h"

namespace orv {

QCursor curseurPointeur(FormePointeur forme);

}  // namespace orv
