// A copy of the viewer for the hand-off tests: the viewer's own start-up, with the document
// windows of the program, watched from outside.
//
// ORV_RAPPORT names a file that the running copy rewrites whenever its documents change: one
// line a document window, in load order, the current one marked with a leading "*". The copy
// ends, as when the user quits, once a file of the same name followed by ".fin" appears.
// Failure reports are appended to the file followed by ".echecs" instead of being shown, and
// the settings file is the one followed by ".ini".

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTimer>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "fenetres/document/FenetreDocument.h"
#include "fenetres/cadre/Demarrage.h"
#include "fenetres/cadre/wndMDI.h"
#include "types/TypesEnregistres.h"

int main(int argc, char** argv) {
    orv::INI_InitialiserCaracteres();
    QApplication application(argc, argv);
    const QString rapport = qEnvironmentVariable("ORV_RAPPORT");
    orv::definirCheminFichierParametres((rapport + QStringLiteral(".ini")).toStdString());
    orv::installerGestionnaireEchecs([rapport](const std::string& titre, const std::string& description) {
        QFile echecs(rapport + QStringLiteral(".echecs"));
        if (echecs.open(QIODevice::Append))
            echecs.write(QByteArray::fromStdString(titre + " : " + description + "\n"));
    });
    orv::enregistrerTypes();

    std::string ligne;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) ligne += ' ';
        ligne += argv[i];
    }
    return orv::lancerVisionneuse(ligne, [rapport](orv::wndMDI& cadre) {
        auto* minuteur = new QTimer(&cadre);
        QObject::connect(minuteur, &QTimer::timeout, &cadre, [&cadre, rapport, dernier = QByteArray("-")]() mutable {
            if (QFile::exists(rapport + QStringLiteral(".fin"))) {
                cadre.close();
                return;
            }
            QByteArray texte;
            QMdiSubWindow* courante = cadre.zoneMDI()->currentSubWindow();
            for (orv::FenetreDocument* doc : cadre.fenetresDocument()) {
                if (courante && courante->widget() == doc) texte += '*';
                texte += QByteArray::fromStdString(doc->strNomFichier) + '\n';
            }
            if (texte == dernier) return;
            QSaveFile fichier(rapport);
            if (fichier.open(QIODevice::WriteOnly) && fichier.write(texte) == texte.size() && fichier.commit())
                dernier = texte;
        });
        minuteur->start(30);
    });
}
