#pragma once
// PNG files of the exported pictures, written for speed: 8-bit RGB, each row filtered by its
// left neighbour (runs of one colour become runs of zeros) and compressed at the fastest level.
// The general PNG writer tries every filter on every row and compresses harder, which costs
// many times the drawing itself on pictures of boxes and lines; these files are about as small.

#include <QIODevice>
#include <QImage>

namespace orv {

// Writes the image (any format; converted to 32-bit RGB first when needed) as a PNG file on
// the device. False when the device refuses the bytes.
bool ecrirePng(const QImage& image, QIODevice& sortie);

}  // namespace orv
