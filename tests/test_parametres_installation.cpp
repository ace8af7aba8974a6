// The settings of a viewer installed for every user: started by a user who cannot write the
// program's folder, the viewer keeps that user's choices in the user's configuration folder;
// started from a folder it can write (a build folder, a copy on a stick), beside the program.
//
// The viewer here is a copy of the viewer's start-up that reports its settings file and the
// grid of the diagram it shows, and can untick the grid in the display parameters dialog.
// Root writes everywhere: as root, the copy runs as the user "nobody" (setpriv).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace {

constexpr uid_t AUTRE_UTILISATEUR = 65534;

const QString DIAGRAMME = QStringLiteral(ORV_EXEMPLES "/Traitement des commandes.dge");

// What a start of the copy reported.
struct Rapport {
    int code = -1;
    QString fichier;
    QString grille;
    QString erreurs;
};

class ParametresInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine.isValid());
        if (geteuid() == 0) {
            setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) GTEST_SKIP() << "run as root without setpriv: no user who cannot write a folder";
        }
        // Every folder on the way is open to the other user.
        QFile::setPermissions(racine.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        home = dossierUtilisateur(QStringLiteral("home"));
        execution = dossierUtilisateur(QStringLiteral("run"));
        document = racine.filePath(QStringLiteral("Traitement des commandes.dge"));
        ASSERT_TRUE(QFile::copy(DIAGRAMME, document));
    }

    // A folder that belongs to the user who runs the copy.
    QString dossierUtilisateur(const QString& nom) {
        const QString chemin = racine.filePath(nom);
        EXPECT_TRUE(QDir().mkpath(chemin));
        if (!setpriv.isEmpty()) EXPECT_EQ(chown(QFile::encodeName(chemin).constData(), AUTRE_UTILISATEUR, AUTRE_UTILISATEUR), 0);
        QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return chemin;
    }

    // The program `source` installed as `dossier`/`fichier`: a folder that the user cannot
    // write, unless `inscriptible`.
    QString installer(const QString& nom, bool inscriptible, const QString& source = QStringLiteral(ORV_PARAMETRES_ESSAI),
                      const QString& fichier = QStringLiteral("orvanne")) {
        const QString dossier = racine.filePath(nom);
        EXPECT_TRUE(QDir().mkpath(dossier));
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString programme = dossier + QLatin1Char('/') + fichier;
        EXPECT_TRUE(QFile::copy(source, programme));
        QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (inscriptible && !setpriv.isEmpty())
            EXPECT_EQ(chown(QFile::encodeName(dossier).constData(), AUTRE_UTILISATEUR, AUTRE_UTILISATEUR), 0);
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther;
        if (inscriptible || !setpriv.isEmpty()) p |= QFileDevice::WriteOwner;
        QFile::setPermissions(dossier, p);
        return programme;
    }

    void TearDown() override {
        // The folders made read-only are emptied with the rest.
        for (const QString& nom : {QStringLiteral("bin"), QStringLiteral("cle")})
            if (QFileInfo::exists(racine.filePath(nom)))
                QFile::setPermissions(racine.filePath(nom),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A start of the viewer as the user, with `variables` added to its environment.
    Rapport lancer(const QString& programme, const QStringList& variables = {}) {
        return executer(programme, {document}, variables);
    }

    // A start of a program as the user, with `variables` added to its environment.
    Rapport executer(const QString& programme, const QStringList& arguments, const QStringList& variables = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        for (const QString& v : variables) env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(racine.path());
        if (setpriv.isEmpty()) {
            p.start(programme, arguments);
        } else {
            p.start(setpriv, QStringList{QStringLiteral("--reuid=%1").arg(AUTRE_UTILISATEUR),
                                         QStringLiteral("--regid=%1").arg(AUTRE_UTILISATEUR),
                                         QStringLiteral("--clear-groups"), QStringLiteral("--"), programme} +
                                 arguments);
        }
        Rapport r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the viewer did not end";
            return r;
        }
        r.erreurs = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << r.erreurs.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << r.erreurs.toStdString();
        r.code = p.exitCode();
        for (const QString& ligne : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (ligne.startsWith(QStringLiteral("fichier="))) r.fichier = ligne.mid(8);
            if (ligne.startsWith(QStringLiteral("grille="))) r.grille = ligne.mid(7);
        }
        return r;
    }

    QByteArray lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir racine;
    QString setpriv;
    QString home, execution, document;
};

const QByteArray GRILLE_OTEE = QByteArray("Pr\xE9sence de la grille Diagramme=0\r\n");

TEST_F(ParametresInstallation, UnUtilisateurQuiNePeutEcrireLeDossierDuProgrammeGardeSesChoix) {
    const QString programme = installer(QStringLiteral("bin"), false);
    const QString attendu = home + QStringLiteral("/.config/orvanne/Orvanne.ini");

    // The grid is on by default; a click in the dialog takes it off.
    const Rapport premier = lancer(programme, {QStringLiteral("ORV_CLIQUER_GRILLE=1")});
    EXPECT_EQ(premier.fichier, attendu) << premier.erreurs.toStdString();
    EXPECT_EQ(premier.grille, QStringLiteral("1"));
    // Made with every key and its default, then the change.
    const QByteArray contenu = lire(attendu);
    for (const char* section : {"[Affichage]", "[Browser]", "[Couleur]", "[Visible]"})
        EXPECT_TRUE(contenu.contains(section)) << section;
    EXPECT_TRUE(contenu.contains(GRILLE_OTEE)) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains("Nom=IEXPLORE\r\n"));

    // The next start shows the diagram without its grid.
    const Rapport second = lancer(programme);
    EXPECT_EQ(second.fichier, attendu);
    EXPECT_EQ(second.grille, QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(racine.filePath(QStringLiteral("bin/Orvanne.ini"))));

    // $XDG_CONFIG_HOME names the configuration folder: another file, with the defaults.
    const QString config = dossierUtilisateur(QStringLiteral("config"));
    const Rapport ailleurs = lancer(programme, {QStringLiteral("XDG_CONFIG_HOME=") + config});
    EXPECT_EQ(ailleurs.fichier, config + QStringLiteral("/orvanne/Orvanne.ini"));
    EXPECT_EQ(ailleurs.grille, QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(config + QStringLiteral("/orvanne/Orvanne.ini")));
}

TEST_F(ParametresInstallation, LeFichierDeLInstallationSertDeDepartAuFichierDeLUtilisateur) {
    const QString programme = installer(QStringLiteral("bin"), false);
    // The choices made for every user, in a file the user cannot write.
    const QString commun = racine.filePath(QStringLiteral("bin/Orvanne.ini"));
    {
        QFile f(commun);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; choisi pour tous\r\n[Affichage]\r\n" + GRILLE_OTEE);
    }
    QFile::setPermissions(commun, QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup);

    const Rapport premier = lancer(programme);
    const QString attendu = home + QStringLiteral("/.config/orvanne/Orvanne.ini");
    EXPECT_EQ(premier.fichier, attendu);
    EXPECT_EQ(premier.grille, QStringLiteral("0"));
    const QByteArray contenu = lire(attendu);
    EXPECT_TRUE(contenu.startsWith("; choisi pour tous\r\n[Affichage]\r\n" + GRILLE_OTEE)) << contenu.toStdString();
    EXPECT_TRUE(contenu.contains("[Visible]"));

    // The user's own file is the user's: it can be changed though the model cannot, and is not
    // copied again.
    EXPECT_EQ(lancer(programme, {QStringLiteral("ORV_CLIQUER_GRILLE=1")}).grille, QStringLiteral("0"));
    EXPECT_EQ(lancer(programme).grille, QStringLiteral("1"));
    EXPECT_TRUE(lire(attendu).contains("Pr\xE9sence de la grille Diagramme=1\r\n"));
    EXPECT_EQ(lire(commun), "; choisi pour tous\r\n[Affichage]\r\n" + GRILLE_OTEE);
}

TEST_F(ParametresInstallation, UnDossierDuProgrammeInscriptibleGardeLeFichierAcoteDuProgramme) {
    const QString programme = installer(QStringLiteral("cle"), true);
    const QString attendu = racine.filePath(QStringLiteral("cle/Orvanne.ini"));
    const Rapport premier = lancer(programme, {QStringLiteral("ORV_CLIQUER_GRILLE=1")});
    EXPECT_EQ(premier.fichier, attendu) << premier.erreurs.toStdString();
    EXPECT_EQ(premier.grille, QStringLiteral("1"));
    EXPECT_EQ(lancer(programme).grille, QStringLiteral("0"));
    EXPECT_TRUE(lire(attendu).contains(GRILLE_OTEE));
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/.config/orvanne")));
}

// The command-line tool installed beside the viewer reads the file the viewer would, and
// writes none.
TEST_F(ParametresInstallation, LOutilLitLeFichierQueLaVisionneuseUtiliserait) {
    const QString outil = installer(QStringLiteral("bin"), false, QStringLiteral(ORV_OUTIL), QStringLiteral("orvanne-outil"));
    const QString fichier = home + QStringLiteral("/.config/orvanne/Orvanne.ini");
    const QString avec = home + QStringLiteral("/avec.png"), sans = home + QStringLiteral("/sans.png");
    EXPECT_EQ(executer(outil, {QStringLiteral("exporter"), document, avec}).code, 0);
    EXPECT_FALSE(QFile::exists(fichier));

    // The viewer makes the user's file; the grid taken off there is off in the tool's picture.
    const QString programme = installer(QStringLiteral("bin"), false);
    EXPECT_EQ(lancer(programme, {QStringLiteral("ORV_CLIQUER_GRILLE=1")}).grille, QStringLiteral("1"));
    ASSERT_TRUE(lire(fichier).contains(GRILLE_OTEE));
    EXPECT_EQ(executer(outil, {QStringLiteral("exporter"), document, sans}).code, 0);
    const QByteArray octetsAvec = lire(avec), octetsSans = lire(sans);
    ASSERT_FALSE(octetsAvec.isEmpty());
    ASSERT_FALSE(octetsSans.isEmpty());
    EXPECT_NE(octetsAvec, octetsSans);
}

}  // namespace
