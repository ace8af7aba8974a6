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
#include <string_view>
#include <vector>

#include "app/Echec.h"
#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "arbre/Arbre.h"
#include "arbre/LectureArbre.h"
#include "platform/Export.h"
#include "outil/Document.h"
#include "outil/Exporter.h"

namespace {

// ---- Output ------------------------------------------------------------------------------

using orv::outil::ecrireErreur;

// ---- JSON written as it goes, members in the order of the model -----------------------------

// Writes one JSON value to a buffer that is flushed to standard output as it fills, so that a
// large tree never needs its whole text (nor a tree of JSON values) in memory.
class EcrivainJson {
public:
    ~EcrivainJson() { vider(); }

    void debutObjet() { ouvrir('{'); }
    void finObjet() { fermer('}'); }
    void debutTableau() { ouvrir('['); }
    void finTableau() { fermer(']'); }

    // The name of the next member.
    void cle(std::string_view nom) {
        separer();
        chaine(nom);
        tampon_ += ": ";
        apresCle_ = true;
    }

    void valeur(bool b) { scalaire(b ? "true" : "false"); }
    void valeur(std::int32_t n) { scalaire(std::to_string(n)); }
    void valeur(std::string_view texte) {
        separer();
        chaine(texte);
        finValeur();
    }
    void valeur(const char* texte) { valeur(std::string_view(texte)); }
    void valeur(const std::string& texte) { valeur(std::string_view(texte)); }

    template <class T>
    void membre(std::string_view nom, const T& v) {
        cle(nom);
        valeur(v);
    }

    void terminer() {
        tampon_ += '\n';
        vider();
    }

private:
    struct Niveau {
        bool vide = true;
    };

    void separer() {
        if (apresCle_) {
            apresCle_ = false;
            return;
        }
        if (!niveaux_.empty()) {
            if (!niveaux_.back().vide) tampon_ += ',';
            niveaux_.back().vide = false;
            tampon_ += '\n';
            tampon_.append(niveaux_.size() * 2, ' ');
        }
    }
    void scalaire(const std::string& texte) {
        separer();
        tampon_ += texte;
        finValeur();
    }
    void ouvrir(char c) {
        separer();
        tampon_ += c;
        niveaux_.push_back({});
    }
    void fermer(char c) {
        const bool vide = niveaux_.back().vide;
        niveaux_.pop_back();
        if (!vide) {
            tampon_ += '\n';
            tampon_.append(niveaux_.size() * 2, ' ');
        }
        tampon_ += c;
        finValeur();
    }
    void finValeur() {
        if (tampon_.size() >= 1 << 16) vider();
    }
    void vider() {
        std::fwrite(tampon_.data(), 1, tampon_.size(), stdout);
        tampon_.clear();
    }

    // A text as a JSON string. Texts without a character to escape are written as they are;
    // the others are escaped by Qt.
    void chaine(std::string_view texte) {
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

    std::string tampon_;
    std::vector<Niveau> niveaux_;
    bool apresCle_ = false;
};

// ---- The tree model as JSON ----------------------------------------------------------------

void ecrireReferences(EcrivainJson& j, const orv::ListeReferences& liste) {
    j.debutTableau();
    for (const orv::Reference& r : liste) {
        j.debutObjet();
        j.membre("strFichier", r.strFichier);
        j.membre("strReference", r.strReference);
        j.membre("strLibelle", r.strLibelle);
        j.membre("strType", r.strType);
        j.membre("strLien", r.strLien);
        j.membre("bDejaVisite", r.bDejaVisite);
        j.finObjet();
    }
    j.finTableau();
}

void ecrireMission(EcrivainJson& j, const orv::Mission& m) {
    j.debutObjet();
    j.membre("strNumero", m.strNumero);
    j.membre("lX", m.lX);
    j.membre("lY", m.lY);
    j.membre("strLibelle", m.strLibelle);
    j.membre("lPrecedent", m.lPrecedent);
    j.membre("lSuivant", m.lSuivant);
    j.membre("lParent", m.lParent);
    j.membre("lPremierFils", m.lPremierFils);
    j.membre("nNiveau", std::int32_t(m.nNiveau));
    j.membre("lRang", m.lRang);
    j.membre("lCouleurContour", m.lCouleurContour);
    j.membre("lCouleurFond", m.lCouleurFond);
    j.membre("strCommentaire", m.strCommentaire);
    j.cle("tReferences");
    ecrireReferences(j, m.tReferences);
    j.membre("lNbReferences", m.lNbReferences);
    j.membre("lIndiceLogigrammePrincipal", m.lIndiceLogigrammePrincipal);
    j.membre("bDeploye", m.bDeploye);
    j.membre("bToutVisite", m.bToutVisite);
    j.finObjet();
}

void ecrireArbre(EcrivainJson& j, const orv::Arbre& a) {
    j.debutObjet();
    j.membre("type", "ABF");
    j.membre("legende", orv::legendeArbre(a));
    j.membre("strNomFichier", a.strNomFichier);
    j.membre("strLibelleArbre", a.strLibelleArbre);
    j.membre("strReferenceArbre", a.strReferenceArbre);
    j.membre("strRevisionArbre", a.strRevisionArbre);
    j.membre("strCommentaireArbre", a.strCommentaireArbre);
    j.membre("bAfficheCopie", a.bAfficheCopie);
    j.cle("tURLArbre");
    ecrireReferences(j, a.tURLArbre);
    j.membre("nNbURLArbre", a.nNbURLArbre);
    j.membre("lNbLignesMission", a.lNbLignesMission);
    j.membre("lLargeurMission", a.lLargeurMission);
    j.membre("lHauteurLibelle", a.lHauteurLibelle);
    j.membre("lHauteurMission", a.lHauteurMission);
    j.membre("lEntreMissionsX", a.lEntreMissionsX);
    j.membre("lEntreMissionsY", a.lEntreMissionsY);
    j.membre("lNbMissions", a.lNbMissions);
    j.membre("lNbNiveauxMax", a.lNbNiveauxMax);
    j.membre("nIndDebut", a.nIndDebut);
    j.cle("tMissions");
    j.debutTableau();
    for (const orv::Mission& m : a.tMissions) ecrireMission(j, m);
    j.finTableau();
    j.membre("nHDessusArbre", a.nHDessusArbre);
    j.membre("nHDessousArbre", a.nHDessousArbre);
    j.membre("nNbNiveaux", a.nNbNiveaux);
    j.membre("lLGaucheArbre", a.lLGaucheArbre);
    j.membre("lLDroiteArbre", a.lLDroiteArbre);
    j.finObjet();
}

int commandeInfo(const QStringList& arguments) {
    const std::string chemin = arguments.at(0).toStdString();
    std::unique_ptr<orv::Surface> mesure = orv::creerSurfaceMesure();
    orv::Arbre arbre;
    if (!orv::outil::lireDocument(chemin, arbre, *mesure)) return 1;
    EcrivainJson json;
    ecrireArbre(json, arbre);
    json.terminer();
    std::fflush(stdout);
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
    {"exporter", "exporter CHEMIN SORTIE [--sans-couleur]", 2, 3, &orv::outil::commandeExporter},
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
            [](const std::string&, const std::string& description) { ecrireErreur(description); });
        return executer(QCoreApplication::arguments());
    } catch (...) {
        ecrireErreur(orv::descriptionEchecCourant());
        return 1;
    }
}
