#pragma once
// The one opening path of every kind of document: the file's bytes (FichierTag::ouvrir: the
// size limits and the reading), its lines (FichierTag: the line-ending decision), the opening
// line, then the kind's own reader, given as a `LecteurDocument`. The failures are reported and
// worded here, the same way for every kind, with the few differences a kind needs named as the
// reader's rules.

#include <string>
#include <string_view>

#include "docread/ResultatOuverture.h"
#include "docread/Tag.h"

namespace orv {

// The title of the box that reports a failure while a document is opened.
inline constexpr const char* TITRE_OUVERTURE = "OuvrirFichier";

// What the opening path asks of a kind's reader. A reader reads one document into the model it
// was made for.
class LecteurDocument {
public:
    // The rules of the opening line, the kind's own.
    struct Regles {
        // Lignes blanches avant la première balise ignorées: lines of blanks only before the
        // opening line are skipped as empty lines are (without it only empty lines are, and a
        // line of blanks is taken as the opening line).
        bool lignesBlanchesIgnorees = false;
        // A file with nothing but skipped lines ("Le fichier est vide.") is reported in a box;
        // otherwise it is said in the result only.
        bool fichierVideSignale = true;
        // An opening line that is not the kind's is reported in a box; otherwise it is said in
        // the result only.
        bool autreDocumentSignale = false;
        // A failure while the content is read is reported in a box of this title; with none, it
        // is said in the result only.
        const char* titreEchecLecture = nullptr;
        // How the kind is named in the message of an opening line that is not its own ("un
        // arbre fonctionnel"), and what that line lacks: "<ABF" ("Ce fichier n'est pas un arbre
        // fonctionnel : sa première ligne ne contient pas <ABF."), or "<LGM" and, for a kind that
        // reads an older format too, "la version 1.0.0" ("... ne contient ni <LGM ni la version
        // 1.0.0.").
        std::string_view nature = {};
        std::string_view attendu = {};
        std::string_view autreAttendu = {};
    };

    // The rules; fixed for the kind.
    virtual const Regles& regles() const = 0;
    // Whether the opening line (the first one that is not skipped) is one of this kind's; a
    // kind that reads several formats notes here which one the line announces.
    virtual bool reconnaitre(std::string_view premiereLigne) = 0;
    // The text that precedes the description of a failure met while the content is read (empty
    // by default); it may depend on the format recognised.
    virtual std::string prefixeEchecLecture() const { return {}; }
    // Reads the content that follows the opening line. Throws on a failure; an incomplete file
    // gives ok false with a sentence that says what is missing.
    virtual ResultatOuverture lireContenu(FichierTag& fichier) = 0;
    // Once the content is read completely: the checks of the model, its layout, its name.
    // Throws on a failure.
    virtual void terminer(const std::string& chemin) = 0;

protected:
    ~LecteurDocument() = default;
};

// Reads the file at `chemin` with `lecteur`. A file that cannot be read, and a failure of
// `terminer`, are reported in a box titled "OuvrirFichier"; the rest as the reader's rules say.
// On failure the model is partly filled and must be discarded.
ResultatOuverture ouvrirDocument(const std::string& chemin, LecteurDocument& lecteur);

// The same from bytes already in memory (Windows-1252), `chemin` being the document's name.
ResultatOuverture ouvrirDocumentDepuisOctets(std::string octets, const std::string& chemin,
                                             LecteurDocument& lecteur);

// Reads the content that follows the opening line with `lecteur`, its failure reported as the
// reader's rules say.
ResultatOuverture lireContenuDocument(FichierTag& fichier, LecteurDocument& lecteur);

// The failure being handled (inside a catch block) as the result of an opening: reported in a
// box titled `titre`, or said in the result only when `titre` is null; its description after
// `prefixe`.
ResultatOuverture resultatEchec(const char* titre, std::string_view prefixe = {});

}  // namespace orv
