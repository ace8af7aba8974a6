#include "outil/Document.h"

#include <cstdio>
#include <vector>

#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "arbre/LectureArbre.h"

namespace orv::outil {

void ecrireErreur(const std::string& texte) {
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    if (texte.empty() || texte.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}


CollecteEchecs::CollecteEchecs()
    : ancien_(installerGestionnaireEchecs(
          [this](const std::string&, const std::string& description) { boites_.push_back(description); })) {}

CollecteEchecs::~CollecteEchecs() { installerGestionnaireEchecs(ancien_); }

bool lireDocument(const std::string& chemin, Arbre& arbre, Surface& mesure) {
    std::string extension = STR_ExtraireExtension(chemin);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    const DescriptionType* type = typeParExtension(extension);
    if (type == nullptr) {
        ecrireErreur("Extension inconnue : " + (extension.empty() ? std::string("(aucune)") : extension));
        return false;
    }
    if (type->kind != DocumentKind::ABF) {
        ecrireErreur(std::string("Type de document non pris en charge : ") + type->extension);
        return false;
    }

    CollecteEchecs echecs;
    const ResultatOuverture resultat = ouvrirArbre(chemin, arbre, mesure);
    for (const std::string& b : echecs.boites()) ecrireErreur(b);
    if (!resultat.ok && echecs.boites().empty()) ecrireErreur(resultat.description);
    return resultat.ok;
}

}  // namespace orv::outil
