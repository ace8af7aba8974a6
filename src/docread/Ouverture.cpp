/*
 * Opens a document of any kind, from a path or from bytes already in memory, with the kind's
 * reader. The opening line is the first one not skipped under the reader's rules. The reader must
 * recognise that line before its content is read, and terminer runs only once that reading gave
 * ok. Every exception from the file or the reader is caught and turned into a ResultatOuverture,
 * and a warning box is shown only when a title is given.
 */
#include "docread/Ouverture.h"

#include <optional>
#include <utility>

#include "app/Messages.h"

namespace orv {

namespace {

// A failure of the opening: reported in a box titled `titre`, or said in the result only when
// `titre` is null.
ResultatOuverture echec(const char* titre, std::string description) {
    ResultatOuverture r;
    r.ok = false;
    r.description = std::move(description);
    if (titre != nullptr) {
        r.titreBoite = titre;
        signalerEchec(r.titreBoite, r.description);
    }
    return r;
}

// "Ce fichier n'est pas un arbre fonctionnel : sa première ligne ne contient pas <ABF."
std::string descriptionAutreDocument(const LecteurDocument::Regles& regles) {
    std::string texte = "Ce fichier n'est pas " + std::string(regles.nature) + " : sa première ligne ne contient ";
    if (regles.autreAttendu.empty())
        texte += "pas " + std::string(regles.attendu);
    else
        texte += "ni " + std::string(regles.attendu) + " ni " + std::string(regles.autreAttendu);
    return texte + ".";
}

ResultatOuverture ouvrirDepuisFichier(FichierTag& fichier, const std::string& chemin, LecteurDocument& lecteur) {
    const LecteurDocument::Regles& regles = lecteur.regles();
    // The opening line: the first one that is not skipped.
    const auto sautee = [&](const std::string& ligne) {
        return regles.lignesBlanchesIgnorees ? rogner(ligne).empty() : ligne.empty();
    };
    std::string ligne;
    // At least one line is read, and the loop also stops at the end of the file. So the last line
    // read may itself be one to skip, and it is tested again below.
    do {
        fichier.lireLigne(ligne);
    } while (sautee(ligne) && !fichier.finAtteinte());
    if (sautee(ligne)) return echec(regles.fichierVideSignale ? TITRE_OUVERTURE : nullptr, "Le fichier est vide.");
    if (!lecteur.reconnaitre(ligne))
        return echec(regles.autreDocumentSignale ? TITRE_OUVERTURE : nullptr, descriptionAutreDocument(regles));

    ResultatOuverture resultat = lireContenuDocument(fichier, lecteur);
    // An incomplete file comes back with ok false, worded by the reader, and terminer is not
    // called for it.
    if (!resultat.ok) return resultat;
    try {
        lecteur.terminer(chemin);
    } catch (...) {
        return resultatEchec(TITRE_OUVERTURE);
    }
    return resultat;
}

}  // namespace

ResultatOuverture resultatEchec(const char* titre, std::string_view prefixe) {
    return echec(titre, std::string(prefixe) + descriptionEchecCourant());
}

ResultatOuverture lireContenuDocument(FichierTag& fichier, LecteurDocument& lecteur) {
    try {
        return lecteur.lireContenu(fichier);
    } catch (...) {
        return resultatEchec(lecteur.regles().titreEchecLecture, lecteur.prefixeEchecLecture());
    }
}

ResultatOuverture ouvrirDocument(const std::string& chemin, LecteurDocument& lecteur) {
    // The file is built inside the try, so it is held in an optional to outlive that block.
    std::optional<FichierTag> fichier;
    try {
        fichier.emplace(FichierTag::ouvrir(chemin));
    } catch (...) {
        return resultatEchec(TITRE_OUVERTURE);
    }
    return ouvrirDepuisFichier(*fichier, chemin, lecteur);
}

ResultatOuverture ouvrirDocumentDepuisOctets(std::string octets, const std::string& chemin, LecteurDocument& lecteur) {
    FichierTag fichier(std::move(octets));
    return ouvrirDepuisFichier(fichier, chemin, lecteur);
}

}  // namespace orv
