// Reading and writing the settings file, and the start-up loader of the preferences.
#include "platform/FichierParametres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QSaveFile>

#include <string_view>

#include "app/Messages.h"
#include "docread/Tag.h"
#include "platform/Curseur.h"
#include "platform/FichierIni.h"

namespace orv {

namespace {

// The preferences in the order they are loaded, and how each text becomes a value.
enum class Sorte { Booleen, Annotation, Texte, Fond };

struct Entree {
    const char* section;
    const char* cle;
    const char* defaut;
    Sorte sorte;
    bool Parametres::*booleen = nullptr;  // Booleen; Annotation: references
    bool Parametres::*libelles = nullptr;  // Annotation
    bool Parametres::*lesDeux = nullptr;   // Annotation
};

const Entree ENTREES[] = {
    {"Affichage", "Présence de la grille Logigramme", "1", Sorte::Booleen, &Parametres::gbPresenceGrilleLogigramme},
    {"Affichage", "Présence de la grille Diagramme", "1", Sorte::Booleen, &Parametres::gbPresenceGrilleDiagramme},
    {"Affichage", "Présence des coordonnées Logigramme", "1", Sorte::Booleen, &Parametres::gbPresenceCoordonneesLogigramme},
    {"Affichage", "Présence des coordonnées Diagramme", "1", Sorte::Booleen, &Parametres::gbPresenceCoordonneesDiagramme},
    {"Affichage", "Présence des coordonnées Arbre", "1", Sorte::Booleen, &Parametres::gbPresenceCoordonneesArbre},
    {"Affichage", "Présence des liens Logigramme", "1", Sorte::Booleen, &Parametres::gbPresenceLiensLogigramme},
    {"Affichage", "Présence des liens Diagramme", "1", Sorte::Booleen, &Parametres::gbPresenceLiensDiagramme},
    {"Affichage", "Présence des liens Arbre", "1", Sorte::Booleen, &Parametres::gbPresenceLiensArbre},
    {"Affichage", "Présence des libellés Logigramme", "1", Sorte::Annotation, &Parametres::gbReferencesLogigramme,
     &Parametres::gbLibellesLogigramme, &Parametres::gbReferencesLibellesLogigramme},
    {"Affichage", "Présence des libellés Diagramme", "1", Sorte::Annotation, &Parametres::gbReferencesDiagramme,
     &Parametres::gbLibellesDiagramme, &Parametres::gbReferencesLibellesDiagramme},
    {"Affichage", "Présence des libellés Arbre", "1", Sorte::Annotation, &Parametres::gbReferencesArbre,
     &Parametres::gbLibellesArbre, &Parametres::gbReferencesLibellesArbre},
    {"Affichage", "Tracé Rateau Arbre", "1", Sorte::Booleen, &Parametres::gbTraceRateauArbre},
    {"Affichage", "Sauvegarde architecture Arbre", "1", Sorte::Booleen, &Parametres::gbSauvegarderArchitectureArbre},
    {"Browser", "Nom", "IEXPLORE", Sorte::Texte},
    {"Couleur", "Couleur de Fond", "Blanc", Sorte::Fond},
    {"Visible", "Présence des paramètres", "1", Sorte::Booleen, &Parametres::gbPresenceParametres},
    {"Visible", "Présence de copier", "1", Sorte::Booleen, &Parametres::gbPresenceCopier},
    {"Visible", "Présence double cadre", "1", Sorte::Booleen, &Parametres::gbPresenceDoubleCadre},
    {"Visible", "Présence multiFenêtres", "1", Sorte::Booleen, &Parametres::gbPresenceMultiFenetres},
    {"Visible", "Présence mosaique", "1", Sorte::Booleen, &Parametres::gbPresenceMosaique},
};

void appliquer(const Entree& e, const std::string& texte, Parametres& p) {
    switch (e.sorte) {
        case Sorte::Booleen:
            p.*e.booleen = texte != "0";
            break;
        case Sorte::Annotation:
            // At most one mode: the one whose text matches; any other text selects none.
            p.*e.booleen = texte == "0";
            p.*e.libelles = texte == "1";
            p.*e.lesDeux = texte == "2";
            break;
        case Sorte::Texte:
            p.gstrNavigateur = texte;
            break;
        case Sorte::Fond:
            p.gbFondBlanc = texte == "Blanc";
            p.glCouleurFond = p.gbFondBlanc ? BLANC : couleurFaceBouton();
            break;
    }
}

// The user's own settings file, when the program's folder cannot hold it, starts as a copy of
// the file beside the program when there is one; its folder is made. Returns the file to read:
// when nothing may be written, the file beside the program stands for the user's missing one.
std::string preparerFichierUtilisateur(const std::string& fichier, bool ecrire) {
    if (cheminFichierParametresChoisi()) return fichier;
    const std::string programme = cheminFichierParametresProgramme();
    if (fichier == programme) return fichier;
    const QString cible = QString::fromStdString(fichier);
    const QFileInfo infoProgramme(QString::fromStdString(programme));
    const bool modele = !QFileInfo::exists(cible) && infoProgramme.isFile() && infoProgramme.isReadable() &&
                        infoProgramme.size() <= TAILLE_MAXIMALE_INI;
    if (!ecrire) return modele ? programme : fichier;
    QDir().mkpath(QFileInfo(cible).absolutePath());
    if (modele) {
        // Its bytes only: the copy belongs to the user and can be written whatever the model's
        // permissions.
        QFile source(infoProgramme.filePath());
        QSaveFile copie(cible);
        if (source.open(QIODevice::ReadOnly) && copie.open(QIODevice::WriteOnly)) {
            const QByteArray octets = source.read(TAILLE_MAXIMALE_INI + 1);
            if (octets.size() <= TAILLE_MAXIMALE_INI && copie.write(octets) == octets.size())
                copie.commit();
            else
                copie.cancelWriting();
        }
    }
    return fichier;
}

}  // namespace

bool SYS_LireEntreeFichierIni(const std::string& fichier, const std::string& section, const std::string& cle,
                              std::string& valeur) {
    CurseurSablier sablier;
    return proteger("SYS_LireEntreeFichierIni", false, [&] {
        std::string lu = lireEntreeIni(fichier, section, cle).value_or(std::string());
        if (lu.size() > 1) lu = lu.substr(0, lu.find('\0'));
        valeur = lu;
        return !rogner(lu).empty();
    });
}

bool SYS_EcrireEntreeFichierIni(const std::string& fichier, const std::string& section, const std::string& cle,
                                const std::string& valeur) {
    CurseurSablier sablier;
    // A file that cannot be written is not reported; the result says whether the key was written.
    return proteger("SYS_EcrireEntreeFichierIni", false,
                    [&] { return ecrireEntreeIni(fichier, section, cle, rogner(valeur)); });
}

void ChargerParametres(bool ecrireManquants) {
    Parametres& p = parametres();
    p.glCouleurFaceBouton = couleurFaceBouton();
    std::string fichier;
    protegerEnSilence([&] {
        fichier = cheminFichierParametres();
        fichier = preparerFichierUtilisateur(fichier, ecrireManquants);
    });
    for (const Entree& e : ENTREES) {
        protegerEnSilence([&] {
            std::string texte;
            bool lu = false;
            protegerEnSilence([&] { lu = SYS_LireEntreeFichierIni(fichier, e.section, e.cle, texte); });
            if (lu) {
                protegerEnSilence([&] { appliquer(e, texte, p); });
                return;
            }
            protegerEnSilence([&] { appliquer(e, e.defaut, p); });
            if (ecrireManquants)
                protegerEnSilence([&] { SYS_EcrireEntreeFichierIni(fichier, e.section, e.cle, e.defaut); });
        });
    }
}

Couleur couleurFaceBouton() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return rgb(240, 240, 240);
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    return rgb(c.red(), c.green(), c.blue());
}

}  // namespace orv
