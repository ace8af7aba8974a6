// Reading and writing the settings file, and the start-up loader of the preferences.
#include "platform/FichierParametres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QSaveFile>

#include <functional>
#include <string_view>
#include <vector>

#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "docread/Tag.h"
#include "platform/Curseur.h"
#include "platform/FichierIni.h"

namespace orv {

namespace {

// The preferences in the order they are loaded, and how each text becomes a value.
struct Entree {
    std::string section;
    std::string cle;
    std::string defaut;
    std::function<void(const std::string& texte, Parametres& p)> appliquer;
};

Entree booleen(const char* section, const char* cle, bool Parametres::*valeur) {
    return {section, cle, "1", [valeur](const std::string& texte, Parametres& p) { p.*valeur = texte != "0"; }};
}

// The display keys of the registered kinds: the grid, coordinates and links boxes of every kind,
// control by control, then the content keys, then the kinds' own boxes, each in the order of the
// kinds.
void ajouterAffichage(std::vector<Entree>& entrees) {
    for (ControleAffichage controle : CONTROLES_COMMUNS) {
        for (const DescriptionType& t : typesDocument()) {
            const char* cle = t.cleControle(controle);
            if (!cle) continue;
            const DocumentKind kind = t.kind();
            entrees.push_back({SECTION_AFFICHAGE, cle, "1", [kind, controle](const std::string& texte, Parametres& p) {
                                   drapeau(p.affichageDe(kind).defauts, controle) = texte != "0";
                               }});
        }
    }
    for (const DescriptionType& t : typesDocument()) {
        if (!t.parametres.cleContenu) continue;
        const DocumentKind kind = t.kind();
        // At most one mode: the one whose text matches; any other text selects none.
        entrees.push_back({SECTION_AFFICHAGE, t.parametres.cleContenu, "1",
                           [kind](const std::string& texte, Parametres& p) {
                               DrapeauxAffichage& d = p.affichageDe(kind).defauts;
                               d.bPresenceReferences = texte == "0";
                               d.bPresenceLibelles = texte == "1";
                               d.bPresenceReferencesLibelles = texte == "2";
                           }});
    }
    for (const DescriptionType& t : typesDocument()) {
        for (const CaseParametre& c : t.parametres.cases) {
            if (c.controle < ControleAffichage::Propre1) continue;
            const DocumentKind kind = t.kind();
            const ControleAffichage controle = c.controle;
            entrees.push_back({SECTION_AFFICHAGE, c.cle, "1", [kind, controle](const std::string& texte, Parametres& p) {
                                   drapeau(p.affichageDe(kind).defauts, controle) = texte != "0";
                               }});
        }
    }
}

std::vector<Entree> entrees() {
    std::vector<Entree> e;
    ajouterAffichage(e);
    e.push_back({"Browser", "Nom", "IEXPLORE",
                 [](const std::string& texte, Parametres& p) { p.gstrNavigateur = texte; }});
    e.push_back({"Couleur", "Couleur de Fond", "Blanc", [](const std::string& texte, Parametres& p) {
                     p.gbFondBlanc = texte == "Blanc";
                     p.glCouleurFond = p.gbFondBlanc ? BLANC : couleurFaceBouton();
                 }});
    e.push_back(booleen("Visible", "Présence des paramètres", &Parametres::gbPresenceParametres));
    e.push_back(booleen("Visible", "Présence de copier", &Parametres::gbPresenceCopier));
    e.push_back(booleen("Visible", "Présence double cadre", &Parametres::gbPresenceDoubleCadre));
    e.push_back(booleen("Visible", "Présence multiFenêtres", &Parametres::gbPresenceMultiFenetres));
    e.push_back(booleen("Visible", "Présence mosaique", &Parametres::gbPresenceMosaique));
    return e;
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
    for (const Entree& e : entrees()) {
        protegerEnSilence([&] {
            std::string texte;
            bool lu = false;
            protegerEnSilence([&] { lu = SYS_LireEntreeFichierIni(fichier, e.section, e.cle, texte); });
            if (lu) {
                protegerEnSilence([&] { e.appliquer(texte, p); });
                return;
            }
            protegerEnSilence([&] { e.appliquer(e.defaut, p); });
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
