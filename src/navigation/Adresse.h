#pragma once
// Where a reference leads: the full address of a target composed against the folder address
// of the document it belongs to, the folder address of a document opened from the disk, the
// lookup of a local path whatever the letter case of its names, and what the viewer does with
// the address (open it itself, hand it to the system's opener, or leave it).
//
// Nothing here opens anything: these are the rules, without a window, shared by the windows
// and the link checker of the tool.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Ouvreur.h"

namespace orv {

// The full address of `cible` seen from the folder address `chemin` (GES_EtablirURLComplet):
//  - a target that is already absolute (a scheme such as "http:", a drive letter, or a path
//    starting with "/" or "\") is used as it stands;
//  - otherwise the folder address loses everything up to its first "///" (or its first "//"),
//    each leading ".." of the target climbs one folder (the separator after ".." dropped too),
//    and the target is appended.
// Every "|" of the target becomes ":", and so does every "|" of a folder address written as an
// address ("file:///C|/Docs/"); a folder of the disk keeps its names as they are. False,
// `adresse` untouched, when the target climbs above the folder address.
bool GES_EtablirURLComplet(const std::string& cible, const std::string& chemin, std::string& adresse);

// The target names a place by itself, whatever folder it is seen from.
bool estAdresseAbsolue(const std::string& cible);

// The folder address of a document opened from the disk: the absolute path of its folder,
// ending with "/". Paths are bytes of the file system, as given.
std::string dossierDocument(const std::string& cheminFichier);

// Finds local paths on a case-sensitive file system when their names were written in another
// letter case (document readers upper-case their targets), and tells programs from documents.
// What it learnt of the disk is kept, so that checking many references of one folder lists it
// once.
class ResolveurSansCasse {
public:
    // The path as it exists: as written when it exists so; otherwise each name, from the root
    // down, replaced by the one entry of its folder that spells it without regard to letter
    // case. None when a name has no such entry, or more than one.
    std::optional<QString> resoudre(const QString& chemin);

    // What the local file is: a program (an executable, a script, a desktop launcher, told by
    // its first bytes once links are resolved, or by its name or type), a document, or a file
    // that cannot be read.
    NatureFichierLocal nature(const QString& chemin);
    // The local file would start a program rather than show a document.
    bool estProgramme(const QString& chemin);

private:
    // The lookup itself, for a clean absolute path.
    std::optional<QString> chercher(const QString& propre);
    // The entries of a folder, by their case-folded names.
    const QHash<QString, QStringList>& entrees(const QString& dossier);
    QHash<QString, QHash<QString, QStringList>> dossiers_;
    QHash<QString, NatureFichierLocal> natures_;
    QHash<QString, std::optional<QString>> chemins_;
};

// What the viewer does with a full address.
enum class ActionAdresse {
    Visionneuse,  // a document of the three kinds on the disk: opened in this viewer
    Ouvreur,      // a web address, or another local file: handed to the system's opener
    Aucune        // anything else: not opened at all
};

// The full address of a reference and what becomes of it.
struct Destination {
    bool composee = false;     // the full address could be composed
    std::string adresse;       // a local path (found as it exists when it does), or the web address
    ActionAdresse action = ActionAdresse::Aucune;
    bool locale = false;       // a local file
    bool existe = false;       // a local file that is there
    bool refusee = false;      // a local program or launcher, never handed on
};

// The destination of `cible` followed from a document whose folder address is `chemin`.
// Web addresses are those of the schemes http, https, ftp and mailto; local files are absolute
// paths (backslashes read as separators) and "file:" addresses. A local file that is a program,
// a script or a desktop launcher is refused; one that cannot be read counts as missing.
Destination destinationReference(const std::string& cible, const std::string& chemin,
                                 ResolveurSansCasse* resolveur = nullptr);

// The name of an action, as the link checker writes it.
const char* nomAction(ActionAdresse action);

}  // namespace orv
