#include "view/EcrivainJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv {

void EcrivainJson::vider() {
    std::fwrite(tampon_.data(), 1, tampon_.size(), sortie_);
    tampon_.clear();
}

void EcrivainJson::valeur(double v) {
    if (!std::isfinite(v)) {
        scalaire("0");
        return;
    }
    char texte[32];
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(texte, sizeof texte, "%.*g", precision, v);
        if (std::strtod(texte, nullptr) == v) break;
    }
    scalaire(texte);
}

void EcrivainJson::valeur(float v) {
    if (!std::isfinite(v)) {
        scalaire("0");
        return;
    }
    char texte[32];
    const auto r = std::to_chars(texte, texte + sizeof texte, v);
    scalaire(std::string(texte, r.ptr));
}

// A text as a JSON string. Texts without a character to escape are written as they are; the
// others are escaped by Qt.
void EcrivainJson::chaine(std::string_view texte) {
    bool simple = true;
    for (unsigned char c : texte)
        if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F) {
            simple = false;
            break;
        }
    if (simple) {
        tampon_ += '"';
        tampon_ += texte;
        tampon_ += '"';
        return;
    }
    const QByteArray tableau =
        QJsonDocument(QJsonArray{QJsonValue(QString::fromUtf8(texte.data(), qsizetype(texte.size())))})
            .toJson(QJsonDocument::Compact);
    tampon_.append(tableau.constData() + 1, std::size_t(tableau.size() - 2));  // without "[" and "]"
}

void ecrireReference(EcrivainJson& j, const Reference& r) {
    j.debutObjet();
    j.membre("strFichier", r.strFichier);
    j.membre("strReference", r.strReference);
    j.membre("strLibelle", r.strLibelle);
    j.membre("strType", r.strType);
    j.membre("strLien", r.strLien);
    j.membre("bDejaVisite", r.bDejaVisite);
    j.finObjet();
}

void ecrireReferences(EcrivainJson& j, const ListeReferences& liste) {
    j.debutTableau();
    for (const Reference& r : liste) ecrireReference(j, r);
    j.finTableau();
}

}  // namespace orv
