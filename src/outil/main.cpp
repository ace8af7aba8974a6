// orvanne-outil: the viewer's reading of documents, from the command line and without a
// display.
//
//   orvanne-outil info CHEMIN
//       Prints the model of the document as one JSON object. Exit 0 when the viewer would open
//       it; otherwise 1, with the failure's description on standard error.
//
// Commands are listed in one table; each receives the arguments that follow its name.

#include <QCoreApplication>
#include <QtGlobal>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "arbre/Arbre.h"
#include "arbre/LectureArbre.h"
#include "platform/Export.h"

namespace {

// ---- Output ------------------------------------------------------------------------------

void ecrireSortie(const std::string& texte) {
    std::fwrite(texte.data(), 1, texte.size(), stdout);
    std::fflush(stdout);
}

void ecrireErreur(const std::string& texte) {
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    if (texte.empty() || texte.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

// ---- JSON whose members keep the order in which they were added --------------------------

struct ValeurJson;
using TableauJson = std::vector<ValeurJson>;
using ObjetJson = std::vector<std::pair<std::string, ValeurJson>>;

struct ValeurJson {
    std::variant<bool, std::int64_t, std::string, TableauJson, ObjetJson> valeur;
    ValeurJson(bool b) : valeur(b) {}
    ValeurJson(std::int32_t n) : valeur(std::int64_t(n)) {}
    ValeurJson(std::int64_t n) : valeur(n) {}
    ValeurJson(std::string s) : valeur(std::move(s)) {}
    ValeurJson(const char* s) : valeur(std::string(s)) {}
    ValeurJson(TableauJson t) : valeur(std::move(t)) {}
    ValeurJson(ObjetJson o) : valeur(std::move(o)) {}
};

// A text as a JSON string, escaped by Qt.
std::string chaineJson(const std::string& texte) {
    const QByteArray tableau =
        QJsonDocument(QJsonArray{QJsonValue(QString::fromStdString(texte))}).toJson(QJsonDocument::Compact);
    // "[" + the string + "]"
    return tableau.mid(1, tableau.size() - 2).toStdString();
}

void ecrireJson(const ValeurJson& v, std::string& sortie, int profondeur) {
    const std::string retrait(std::size_t(profondeur + 1) * 2, ' ');
    const std::string retraitFin(std::size_t(profondeur) * 2, ' ');
    if (const bool* b = std::get_if<bool>(&v.valeur)) {
        sortie += *b ? "true" : "false";
    } else if (const std::int64_t* n = std::get_if<std::int64_t>(&v.valeur)) {
        sortie += std::to_string(*n);
    } else if (const std::string* s = std::get_if<std::string>(&v.valeur)) {
        sortie += chaineJson(*s);
    } else if (const TableauJson* t = std::get_if<TableauJson>(&v.valeur)) {
        if (t->empty()) {
            sortie += "[]";
            return;
        }
        sortie += "[\n";
        for (std::size_t i = 0; i < t->size(); ++i) {
            sortie += retrait;
            ecrireJson((*t)[i], sortie, profondeur + 1);
            sortie += i + 1 < t->size() ? ",\n" : "\n";
        }
        sortie += retraitFin + "]";
    } else if (const ObjetJson* o = std::get_if<ObjetJson>(&v.valeur)) {
        if (o->empty()) {
            sortie += "{}";
            return;
        }
        sortie += "{\n";
        for (std::size_t i = 0; i < o->size(); ++i) {
            sortie += retrait + chaineJson((*o)[i].first) + ": ";
            ecrireJson((*o)[i].second, sortie, profondeur + 1);
            sortie += i + 1 < o->size() ? ",\n" : "\n";
        }
        sortie += retraitFin + "}";
    }
}

// ---- The tree model as JSON ----------------------------------------------------------------

ValeurJson jsonReferences(const orv::ListeReferences& liste) {
    TableauJson t;
    t.reserve(std::size_t(liste.taille()));
    for (const orv::Reference& r : liste) {
        t.push_back(ObjetJson{
            {"strFichier", r.strFichier},
            {"strReference", r.strReference},
            {"strLibelle", r.strLibelle},
            {"strType", r.strType},
            {"strLien", r.strLien},
            {"bDejaVisite", r.bDejaVisite},
        });
    }
    return t;
}

ValeurJson jsonMission(const orv::Mission& m) {
    return ObjetJson{
        {"strNumero", m.strNumero},
        {"lX", m.lX},
        {"lY", m.lY},
        {"strLibelle", m.strLibelle},
        {"lPrecedent", m.lPrecedent},
        {"lSuivant", m.lSuivant},
        {"lParent", m.lParent},
        {"lPremierFils", m.lPremierFils},
        {"nNiveau", std::int32_t(m.nNiveau)},
        {"lRang", m.lRang},
        {"lCouleurContour", m.lCouleurContour},
        {"lCouleurFond", m.lCouleurFond},
        {"strCommentaire", m.strCommentaire},
        {"tReferences", jsonReferences(m.tReferences)},
        {"lNbReferences", m.lNbReferences},
        {"lIndiceLogigrammePrincipal", m.lIndiceLogigrammePrincipal},
        {"bDeploye", m.bDeploye},
        {"bToutVisite", m.bToutVisite},
    };
}

ValeurJson jsonArbre(const orv::Arbre& a) {
    TableauJson missions;
    missions.reserve(std::size_t(a.tMissions.taille()));
    for (const orv::Mission& m : a.tMissions) missions.push_back(jsonMission(m));
    return ObjetJson{
        {"type", "ABF"},
        {"legende", orv::legendeArbre(a)},
        {"strNomFichier", a.strNomFichier},
        {"strLibelleArbre", a.strLibelleArbre},
        {"strReferenceArbre", a.strReferenceArbre},
        {"strRevisionArbre", a.strRevisionArbre},
        {"strCommentaireArbre", a.strCommentaireArbre},
        {"bAfficheCopie", a.bAfficheCopie},
        {"tURLArbre", jsonReferences(a.tURLArbre)},
        {"nNbURLArbre", a.nNbURLArbre},
        {"lNbLignesMission", a.lNbLignesMission},
        {"lLargeurMission", a.lLargeurMission},
        {"lHauteurLibelle", a.lHauteurLibelle},
        {"lHauteurMission", a.lHauteurMission},
        {"lEntreMissionsX", a.lEntreMissionsX},
        {"lEntreMissionsY", a.lEntreMissionsY},
        {"lNbMissions", a.lNbMissions},
        {"lNbNiveauxMax", a.lNbNiveauxMax},
        {"nIndDebut", a.nIndDebut},
        {"tMissions", std::move(missions)},
        {"nHDessusArbre", a.nHDessusArbre},
        {"nHDessousArbre", a.nHDessousArbre},
        {"nNbNiveaux", a.nNbNiveaux},
        {"lLGaucheArbre", a.lLGaucheArbre},
        {"lLDroiteArbre", a.lLDroiteArbre},
    };
}

// ---- Failure reports ---------------------------------------------------------------------

// The texts of the boxes the viewer would show, in order.
std::vector<std::string>& boitesSignalees() {
    static std::vector<std::string> boites;
    return boites;
}

// ---- Commands ----------------------------------------------------------------------------

// The kind of a document, told from its extension as the viewer does; nullptr with a message
// on standard error when the tool cannot read it.
const orv::DescriptionType* typeDuDocument(const std::string& chemin) {
    std::string extension = orv::STR_ExtraireExtension(chemin);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    const orv::DescriptionType* type = orv::typeParExtension(extension);
    if (type == nullptr) {
        ecrireErreur("Extension inconnue : " + (extension.empty() ? std::string("(aucune)") : extension));
        return nullptr;
    }
    if (type->kind != orv::DocumentKind::ABF) {
        ecrireErreur(std::string("Type de document non pris en charge : ") + type->extension);
        return nullptr;
    }
    return type;
}

int commandeInfo(const QStringList& arguments) {
    const std::string chemin = arguments.at(0).toStdString();
    if (typeDuDocument(chemin) == nullptr) return 1;

    std::unique_ptr<orv::Surface> mesure = orv::creerSurfaceMesure();
    orv::Arbre arbre;
    const orv::ResultatOuverture resultat = orv::ouvrirArbre(chemin, arbre, *mesure);
    if (!resultat.ok) {
        if (boitesSignalees().empty())
            ecrireErreur(resultat.description);
        else
            for (const std::string& b : boitesSignalees()) ecrireErreur(b);
        return 1;
    }
    for (const std::string& b : boitesSignalees()) ecrireErreur(b);
    std::string sortie;
    ecrireJson(jsonArbre(arbre), sortie, 0);
    sortie += '\n';
    ecrireSortie(sortie);
    return 0;
}

struct Commande {
    const char* nom;
    const char* syntaxe;
    int nbArgumentsMin;
    int nbArgumentsMax;
    int (*executer)(const QStringList& arguments);
};

const Commande COMMANDES[] = {
    {"info", "info CHEMIN", 1, 1, &commandeInfo},
};

int usage() {
    std::string texte = "Usage :";
    for (const Commande& c : COMMANDES) texte += std::string("\n  orvanne-outil ") + c.syntaxe;
    ecrireErreur(texte);
    return 2;
}

int executer(const QStringList& arguments) {
    if (arguments.size() < 2) return usage();
    for (const Commande& c : COMMANDES) {
        if (arguments.at(1) != QLatin1String(c.nom)) continue;
        const QStringList suite = arguments.mid(2);
        if (suite.size() < c.nbArgumentsMin || suite.size() > c.nbArgumentsMax) return usage();
        return c.executer(suite);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    // Standard error carries the failures of the document only, not Qt's own notices.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) ecrireErreur(message.toStdString());
    });
    try {
        // No display is needed: texts are measured on an image.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        orv::installerGestionnaireEchecs(
            [](const std::string&, const std::string& description) { boitesSignalees().push_back(description); });
        return executer(QCoreApplication::arguments());
    } catch (...) {
        ecrireErreur(orv::descriptionEchecCourant());
        return 1;
    }
}
