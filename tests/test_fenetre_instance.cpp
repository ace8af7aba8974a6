// One viewer per user, seen from the frame: what the running copy does with a command line
// handed over, and real starts of the viewer (a second start hands over and ends, twenty
// starts at once leave one copy with twenty documents, a killed copy does not block the next
// start). Also the installed icon against the emblem of the about box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "app/fenetres/OuvertureTransmise.h"
#include "app/fenetres/dlgApropos.h"
#include "app/fenetres/wndMDI.h"

using namespace orv;

void PrintTo(const QString& texte, std::ostream* os) { *os << '"' << texte.toStdString() << '"'; }

namespace {

// A document window that opens any path whose file name does not start with "echec".
class FenetreFactice : public FenetreDocument {
public:
    bool OuvrirFichier(const std::string& chemin) override {
        if (chemin.find("/echec") != std::string::npos || chemin.rfind("echec", 0) == 0) return false;
        strNomFichier = chemin;
        definirTag(QStringLiteral("Arbre Fonctionnel"));
        return true;
    }
    void afficherElementFichier(int i, bool visible) override { visibles[i] = visible; }
    std::map<int, bool> visibles;
};

// Closes any modal box that comes up and remembers its title: a box would block the test.
struct GardienBoites {
    QStringList titres;
    QTimer minuteur;
    GardienBoites() {
        QObject::connect(&minuteur, &QTimer::timeout, [this] {
            if (QWidget* boite = QApplication::activeModalWidget()) {
                titres << boite->windowTitle();
                boite->close();
            }
        });
        minuteur.start(10);
    }
};

struct Transmission : ::testing::Test {
    QTemporaryDir dossier;
    std::unique_ptr<wndMDI> cadre;
    GardienBoites boites;
    static inline int fabriquees = 0;

    void SetUp() override {
        definirCheminFichierParametres(dossier.filePath("Orvanne.ini").toStdString());
        parametres() = Parametres{};
        // Only trees have a window here.
        wndMDI::enregistrerFabrique(DocumentKind::ABF, [] {
            ++fabriquees;
            return new FenetreFactice();
        });
        fabriquees = 0;
        cadre = std::make_unique<wndMDI>();
        cadre->show();
    }
    void TearDown() override {
        cadre.reset();
        wndMDI::enregistrerFabrique(DocumentKind::ABF, nullptr);
    }
    void executer(const char* commande) {
        executerOuvertureTransmise(*cadre, QString::fromUtf8(commande));
        QApplication::processEvents();
    }
    QList<QMdiSubWindow*> sousFenetres() const { return cadre->zoneMDI()->subWindowList(); }
    FenetreFactice* document(int i) const { return dynamic_cast<FenetreFactice*>(sousFenetres().at(i)->widget()); }
};

}  // namespace

TEST_F(Transmission, UnCheminTransmisSOuvreCommeLaLigneDeCommande) {
    executer("\"/docs/Mon arbre.abf\"");
    ASSERT_EQ(sousFenetres().size(), 1);
    FenetreFactice* doc = document(0);
    EXPECT_EQ(doc->strNomFichier, "/docs/Mon arbre.abf");
    EXPECT_TRUE(sousFenetres().first()->isMaximized());  // the only document
    EXPECT_EQ(cadre->fenDocumentCourant(), doc);
    for (int i : {1, 2, 6, 7}) EXPECT_FALSE(doc->visibles[i]) << i;
    EXPECT_TRUE(boites.titres.isEmpty());
}

TEST_F(Transmission, UnAutreDocumentNEstAgranditQueSiLeCourantLEst) {
    executer("\"/d/un.abf\"");
    sousFenetres()[0]->showNormal();
    executer("\"/d/deux.abf\"");
    ASSERT_EQ(sousFenetres().size(), 2);
    EXPECT_FALSE(sousFenetres()[1]->isMaximized());
    EXPECT_EQ(cadre->zoneMDI()->currentSubWindow(), sousFenetres()[1]);
    EXPECT_EQ(OUT_CompterFenetresDocument(), 2);
}

TEST_F(Transmission, UnDocumentDejaOuvertEstRameneSansSecondeFenetre) {
    executer("\"/d/un.abf\"");
    executer("\"/d/deux.abf\"");
    sousFenetres()[0]->showMinimized();
    cadre->showMinimized();
    executer("\"/d/un.abf\"");
    EXPECT_EQ(sousFenetres().size(), 2);
    EXPECT_EQ(fabriquees, 2);
    EXPECT_FALSE(sousFenetres()[0]->isMinimized());
    EXPECT_EQ(cadre->zoneMDI()->currentSubWindow(), sousFenetres()[0]);
    EXPECT_FALSE(cadre->isMinimized());
    // The comparison is exact: another letter case is another document.
    executer("\"/d/UN.abf\"");
    EXPECT_EQ(sousFenetres().size(), 3);
}

TEST_F(Transmission, UneCommandeVideRameneLeCadre) {
    cadre->showMinimized();
    QApplication::processEvents();
    executer("");
    EXPECT_FALSE(cadre->isMinimized());
    EXPECT_TRUE(sousFenetres().isEmpty());
}

TEST_F(Transmission, TypeInconnuSansFenetreOuIlliblesNOuvrentRienEnSilence) {
    for (const char* commande : {"\"/d/notes.txt\"", "notes.txt", "\"/d/sans point\"", "\"/d/plan.dge\"",
                                 "\"/d/suite.LGM\"", "\"\"", "\"/d/echec.abf\""}) {
        executer(commande);
        EXPECT_TRUE(sousFenetres().isEmpty()) << commande;
    }
    EXPECT_EQ(fabriquees, 1);  // only echec.abf got as far as a window
    EXPECT_EQ(cadre->listeFenetres().size(), 1);
    EXPECT_TRUE(boites.titres.isEmpty()) << boites.titres.join(',').toStdString();
}

// ---- Real starts ---------------------------------------------------------------------------------

namespace {

// Copies of the viewer started for one test, on a channel of their own; whatever still runs at
// the end is killed.
struct Copies {
    QTemporaryDir dossier;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> processus;

    Copies() {
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("ORVANNE_CANAL"), canal());
        environnement.insert(QStringLiteral("ORV_RAPPORT"), rapport());
    }
    ~Copies() {
        for (auto& p : processus) {
            if (p->state() != QProcess::NotRunning) p->kill();
            p->waitForFinished(5000);
        }
    }
    QString canal() const { return dossier.filePath(QStringLiteral("canal")); }
    QString rapport() const { return dossier.filePath(QStringLiteral("rapport")); }

    // A copy of a sample tree under another name, in the test's folder.
    QString document(const QString& nom) const {
        const QString chemin = dossier.filePath(nom);
        QFile::copy(QStringLiteral(ORV_EXEMPLES "/Arbre minimal.abf"), chemin);
        return chemin;
    }

    QProcess* lancer(const QString& programme, const QStringList& arguments, const QString& repertoire = {}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environnement);
        p->setWorkingDirectory(repertoire.isEmpty() ? dossier.path() : repertoire);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programme, arguments);
        p->waitForStarted(10000);
        processus.push_back(std::move(p));
        return processus.back().get();
    }
    QProcess* lancerCopie(const QStringList& arguments, const QString& repertoire = {}) {
        return lancer(QStringLiteral(ORV_COPIE), arguments, repertoire);
    }

    // The documents of the running copy, as it last wrote them.
    QStringList documents() const {
        QFile f(rapport());
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(pas de rapport)")};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool attendreDocuments(const QStringList& attendus, int delaiMs = 20000) const {
        return attendre([&] { return documents() == attendus; }, delaiMs);
    }
    QString echecs() const {
        QFile f(rapport() + QStringLiteral(".echecs"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static bool attendre(const std::function<bool()>& fini, int delaiMs) {
        QElapsedTimer chrono;
        chrono.start();
        while (!fini()) {
            if (chrono.elapsed() > delaiMs) return false;
            // The processes' states follow the events.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return true;
    }
    // A copy that hands over ends at once, successfully.
    static bool termineeAvecSucces(QProcess* p, int delaiMs = 15000) {
        return p->waitForFinished(delaiMs) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }
};

}  // namespace

TEST(Demarrages, LaSecondeCopieTransmetEtSeTermineLaTroisiemeRameneLePremier) {
    Copies copies;
    const QString un = copies.document(QStringLiteral("un.abf"));
    QDir(copies.dossier.path()).mkdir(QStringLiteral("ailleurs"));
    copies.document(QStringLiteral("deux.abf"));

    // Relative to the working folder of each start.
    QProcess* premiere = copies.lancerCopie({QStringLiteral("un.abf")});
    ASSERT_TRUE(copies.attendreDocuments({QLatin1Char('*') + un})) << copies.documents().join(',').toStdString();

    QElapsedTimer chrono;
    chrono.start();
    QProcess* seconde = copies.lancerCopie({QStringLiteral("../deux.abf")}, copies.dossier.filePath("ailleurs"));
    EXPECT_TRUE(Copies::termineeAvecSucces(seconde));
    EXPECT_LT(chrono.elapsed(), 10000);
    const QString deux = copies.dossier.filePath(QStringLiteral("deux.abf"));
    EXPECT_TRUE(copies.attendreDocuments({un, QLatin1Char('*') + deux})) << copies.documents().join(',').toStdString();

    // Again the first one, between quotes: brought forward, not opened twice.
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({QLatin1Char('"') + un + QLatin1Char('"')})));
    EXPECT_TRUE(copies.attendreDocuments({QLatin1Char('*') + un, deux})) << copies.documents().join(',').toStdString();

    // Without an argument, or with a file of another kind: the copy ends, nothing changes.
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({})));
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({QStringLiteral("notes.txt")})));
    Copies::attendre([] { return false; }, 300);
    EXPECT_EQ(copies.documents(), (QStringList{QLatin1Char('*') + un, deux}));
    EXPECT_EQ(premiere->state(), QProcess::Running);
    EXPECT_TRUE(copies.echecs().isEmpty()) << copies.echecs().toStdString();

    // Quitting removes the socket and the lock.
    QFile(copies.rapport() + QStringLiteral(".fin")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Copies::termineeAvecSucces(premiere));
    EXPECT_FALSE(QFile::exists(copies.canal()));
    EXPECT_FALSE(QFile::exists(copies.canal() + QStringLiteral(".verrou")));
}

TEST(Demarrages, VingtCopiesLanceesEnsembleLaissentUneCopieAvecVingtDocuments) {
    Copies copies;
    constexpr int N = 20;
    QStringList chemins;
    for (int i = 1; i <= N; ++i) chemins << copies.document(QStringLiteral("arbre %1.abf").arg(i, 2, 10, QLatin1Char('0')));
    for (const QString& chemin : chemins) copies.lancerCopie({chemin});

    // All but one hand over and end.
    ASSERT_TRUE(Copies::attendre(
        [&] {
            int finies = 0;
            for (auto& p : copies.processus) finies += p->state() == QProcess::NotRunning;
            return finies == N - 1;
        },
        90000));
    QProcess* restante = nullptr;
    for (auto& p : copies.processus) {
        if (p->state() != QProcess::NotRunning) {
            restante = p.get();
            continue;
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    ASSERT_NE(restante, nullptr);

    // The one left shows the twenty documents, each once.
    EXPECT_TRUE(Copies::attendre([&] { return copies.documents().size() == N; }, 30000))
        << copies.documents().join(',').toStdString();
    QStringList vus;
    for (QString ligne : copies.documents()) vus << ligne.remove(0, ligne.startsWith('*') ? 1 : 0);
    vus.sort();
    EXPECT_EQ(vus, chemins);
    EXPECT_TRUE(copies.echecs().isEmpty()) << copies.echecs().toStdString();
    Copies::attendre([] { return false; }, 200);
    EXPECT_EQ(restante->state(), QProcess::Running);
}

TEST(Demarrages, LeSocketDUneCopieTueeNEmpechePasLaSuivante) {
    // The viewer itself, as installed.
    Copies copies;
    const QString un = copies.document(QStringLiteral("un.abf"));
    const QString deux = copies.document(QStringLiteral("deux.abf"));
    const QString visionneuse = QStringLiteral(ORV_VISIONNEUSE);

    QProcess* premiere = copies.lancer(visionneuse, {un});
    ASSERT_TRUE(Copies::attendre([&] { return QFile::exists(copies.canal()); }, 15000));
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancer(visionneuse, {deux})));
    EXPECT_EQ(premiere->state(), QProcess::Running);

    premiere->kill();
    premiere->waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(copies.canal()));  // left behind

    // The next start becomes the running copy, and the one after hands over to it.
    QProcess* suivante = copies.lancer(visionneuse, {un});
    EXPECT_FALSE(suivante->waitForFinished(1500));
    EXPECT_EQ(suivante->state(), QProcess::Running);
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancer(visionneuse, {deux})));
    EXPECT_EQ(suivante->state(), QProcess::Running);
}

// ---- The installed icon ---------------------------------------------------------------------------

TEST(Icone, LeSvgInstalleDessineLEmblemeDeLaBoiteAPropos) {
    QSvgRenderer svg(QStringLiteral(ORV_INSTALLATION "/orvanne.svg"));
    ASSERT_TRUE(svg.isValid());
    // At the size the about box draws it.
    for (int taille : {64}) {
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            svg.render(&p, QRectF(0, 0, taille, taille));
        }
        const QImage embleme = dlgApropos::dessinerEmbleme(taille).toImage().convertToFormat(image.format());
        double ecart = 0;
        int differents = 0;
        for (int y = 0; y < taille; ++y)
            for (int x = 0; x < taille; ++x) {
                const QColor a = image.pixelColor(x, y), b = embleme.pixelColor(x, y);
                const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
                ecart += d;
                differents += d > 60;
            }
        // The same picture; only anti-aliased edges differ.
        EXPECT_LT(ecart / (taille * taille), 6.0) << taille;
        EXPECT_LT(differents, taille * taille / 50) << taille;
    }
}
