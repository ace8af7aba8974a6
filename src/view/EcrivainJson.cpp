#include "view/EcrivainJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv {

void EcrivainJson::vider() {
    std::fwrite(tampon_.data(), 1, utilise_, sortie_);
    utilise_ = 0;
}

void EcrivainJson::valeur(double v) {
    if (!std::isfinite(v)) {
        scalaire("0");
        return;
    }
    // A whole number of up to 15 digits is its own text in every precision tried below.
    if (v != 0.0 && std::fabs(v) < 1e15 && v == std::trunc(v)) {
        entier(static_cast<std::int64_t>(v));
        return;
    }
    char texte[32];
    const char* fin = ecrireReelCourt(texte, texte + sizeof texte, v, 15, 17);
    scalaire(std::string_view(texte, std::size_t(fin - texte)));
}

void EcrivainJson::valeur(float v) {
    if (!std::isfinite(v)) {
        scalaire("0");
        return;
    }
    char texte[32];
    const auto r = std::to_chars(texte, texte + sizeof texte, v);
    scalaire(std::string_view(texte, std::size_t(r.ptr - texte)));
}

// A text as a JSON string, escaped as Qt escapes it: texts that are not valid UTF-8 (or hold a
// DEL) are left to Qt itself.
void EcrivainJson::chaine(std::string_view texte) {
    if (!aEchapper(texte)) {
        ecrire('"');
        ecrire(texte);
        ecrire('"');
        return;
    }
    if (!estUtf8Valide(texte) || texte.find('\x7F') != std::string_view::npos) {
        // Qt replaces what is not UTF-8 and escapes what it cannot write.
        const QByteArray tableau =
            QJsonDocument(QJsonArray{QJsonValue(QString::fromUtf8(texte.data(), qsizetype(texte.size())))})
                .toJson(QJsonDocument::Compact);
        ecrire(tableau.constData() + 1, std::size_t(tableau.size() - 2));  // without "[" and "]"
        return;
    }
    // The escapes of JSON, as Qt writes them: the short ones, then \u00xx in lower case.
    static constexpr char HEX[] = "0123456789abcdef";
    ecrire('"');
    std::size_t debut = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        ecrire(texte.data() + debut, i - debut);
        debut = i + 1;
        ecrire('\\');
        switch (c) {
            case '"': ecrire('"'); break;
            case '\\': ecrire('\\'); break;
            case '\b': ecrire('b'); break;
            case '\f': ecrire('f'); break;
            case '\n': ecrire('n'); break;
            case '\r': ecrire('r'); break;
            case '\t': ecrire('t'); break;
            default: {
                const char u[] = {'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
                ecrire(u, sizeof u);
            }
        }
    }
    ecrire(texte.data() + debut, texte.size() - debut);
    ecrire('"');
}

namespace {

// The bytes that a JSON string cannot hold as they are (and DEL, left to Qt's rules).
constexpr std::array<bool, 256> construireAEchapper() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = true;
    t['"'] = t['\\'] = t[0x7F] = true;
    return t;
}
constexpr std::array<bool, 256> A_ECHAPPER = construireAEchapper();

}  // namespace

bool EcrivainJson::aEchapper(std::string_view texte) {
    for (char c : texte)
        if (A_ECHAPPER[static_cast<unsigned char>(c)]) return true;
    return false;
}

bool EcrivainJson::estUtf8Valide(std::string_view texte) {
    return QtPrivate::isValidUtf8(QByteArrayView(texte.data(), qsizetype(texte.size())));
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

void ecrireCartouche(EcrivainJson& j, const Cartouche& c, std::string_view nom) {
    const std::string n(nom);
    j.membre("strLibelle" + n, c.strLibelle);
    j.membre("strReference" + n, c.strReference);
    j.membre("strRevision" + n, c.strRevision);
    j.membre("strCommentaire" + n, c.strCommentaire);
}

}  // namespace orv
