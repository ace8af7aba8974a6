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
#include <QString>
#include <optional>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

namespace orv {

struct SvgAllege {
    QByteArray interieur;  // the elements inside the root <svg>, without it
    QRectF cadre;          // the root's view box (empty when it has none)
};

// The drawing states of pictures named by the classes of one style sheet ("orv-g1", "orv-g2"…):
// a run's group then carries its class in place of its properties. Only values that mean the
// same in a style sheet go there; the others stay attributes of the group.
class ClassesEtats {
public:
    // The class of `proprietes` (name and value, as attributes); those that cannot go into a
    // rule are moved to `restes`.
    QString classe(const std::vector<std::pair<QString, QString>>& proprietes,
                   std::vector<std::pair<QString, QString>>& restes);
    // The rules of every class given so far.
    const std::string& feuille() const { return feuille_; }

private:
    std::unordered_map<std::string, int> classes_;
    std::string feuille_;
};

// The picture `svg` (a whole SVG document) written lighter, its states as classes of `classes`
// when given; none when it is not well-formed XML with an <svg> root.
std::optional<SvgAllege> allegerSvg(const QByteArray& svg, ClassesEtats* classes = nullptr);

}  // namespace orv
