#pragma once
// A lighter writing of the SVG pictures that Qt's generator makes. The generator puts every
// primitive in a group of its own that repeats the whole drawing state (pen, brush, font and an
// identity transform): a picture of ten thousand elements weighs tens of megabytes, too heavy
// for a web page. The same picture, drawn the same, is written here with:
//  - consecutive groups of the same attributes made one, empty groups and definitions left out;
//  - an attribute left out where it repeats what the element inherits (or the SVG default),
//    identity transforms and `vector-effect="none"` left out;
//  - the generator's title and description left out, white space between elements dropped.
// Reading and writing again through Qt's XML stream also means every text and attribute comes
// out escaped, whatever the generator wrote: the picture can be put inside an HTML page.

#include <QByteArray>
#include <QRectF>
#include <optional>

namespace orv {

struct SvgAllege {
    QByteArray interieur;  // the elements inside the root <svg>, without it
    QRectF cadre;          // the root's view box (empty when it has none)
};

// The picture `svg` (a whole SVG document) written lighter; none when it is not well-formed
// XML with an <svg> root.
std::optional<SvgAllege> allegerSvg(const QByteArray& svg);

}  // namespace orv
