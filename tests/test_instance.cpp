// The channel between two starts of the viewer: hand-off, the running copy's defences against
// bad connections and other users, stale sockets and locks; real starts of the viewer (a second
// start hands over and ends, twenty starts at once leave one copy with twenty documents, a
// killed copy does not block the next start); and the installation files that put the viewer
// on the desktop. These tests start processes and run alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/TypesDocument.h"
#include "app/instance/InstanceUnique.h"

using namespace orv;

// Texts as texts in the failure messages.
void PrintTo(const QString& texte, std::ostream* os) { *os << '"' << texte.toStdString() << '"'; }

namespace {

// Runs the event loop until `fini` holds or `delaiMs` has passed; true when `fini` holds.
bool attendre(const std::function<bool()>& fini, int delaiMs = 5000) {
    QElapsedTimer chrono;
    chrono.start();
    // `fini` is checked before each pass, so a condition that already holds returns at once. Each
    // pass runs events for up to 10 ms and then sleeps 2 ms. The delay is checked only between
    // passes, so it can be overrun by one pass.
    while (!fini()) {
        if (chrono.elapsed() > delaiMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// A second start, in a thread of its own, while the running copy's event loop turns here.
struct SecondeCopie {
    // Stays Seule until the thread has run demarrer. It is read only after `finie` is seen true,
    // and the atomic store orders the write to `role` before it.
    InstanceUnique::Role role = InstanceUnique::Role::Seule;
    std::atomic<bool> finie{false};
    QThread* fil = nullptr;

    // The thread builds its own InstanceUnique, so its blocking demarrer runs while the test
    // thread keeps turning the running copy's event loop. The path, command and delays are copied
    // into the thread.
    SecondeCopie(const QString& chemin, const std::string& commande, InstanceUnique::Delais delais = {}) {
        fil = QThread::create([this, chemin, commande, delais] {
            InstanceUnique copie(chemin);
            copie.definirDelais(delais);
            role = copie.demarrer(commande);
            finie = true;
        });
        fil->start();
    }
    // Waits for the thread even when attendreFin gave up, so `role` and `finie` are never written
    // after the object is gone.
    ~SecondeCopie() {
        fil->wait();
        delete fil;
    }
    bool attendreFin(int delaiMs = 10000) { return attendre([this] { return finie.load(); }, delaiMs); }
};

using Commandes = std::vector<std::string>;

// Each test gets a fresh temporary folder with the channel inside it, so tests never meet each
// other's socket or lock.
struct Canal : ::testing::Test {
    QTemporaryDir dossier;
    QString chemin;
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        chemin = dossier.filePath(QStringLiteral("canal"));
    }
};

}  // namespace

TEST(CommandeAbsolue, UnCheminEntreGuillemetsAbsoluParRapportAuDossierDeLaCopie) {
    // Each line is trimmed, taken out of its quotes, made absolute from the copy's folder with "."
    // and ".." and double slashes folded, and sent back between quotes. ".." at the root stays
    // there, e.g. "../../../x.abf" from "/travail" gives "/x.abf". An empty, blank or "" line
    // gives an empty command.
    const std::pair<std::string, std::string> cas[] = {
        {"  \"Mon arbre.abf\"  ", "\"/travail/Mon arbre.abf\""},
        {"plan.lgm", "\"/travail/plan.lgm\""},
        {"./d/../e.dge", "\"/travail/e.dge\""},
        {"../../../x.abf", "\"/x.abf\""},
        {"d//f.abf", "\"/travail/d/f.abf\""},
        {"/docs/Plan.dge", "\"/docs/Plan.dge\""},
        {"\"/docs/Plan.dge\"", "\"/docs/Plan.dge\""},
        {"/docs//a/./b.abf", "\"/docs//a/./b.abf\""},  // an absolute path is sent as it is
        {"notes.txt", "\"/travail/notes.txt\""},
        {"\xe9t\xe9.abf", "\"/travail/\xe9t\xe9.abf\""},  // a name that is not UTF-8 keeps its bytes
        {"", ""},
        {"   ", ""},
        {"\"\"", ""},
    };
    for (const auto& [ligne, attendu] : cas) EXPECT_EQ(commandeAbsolue(ligne, "/travail"), attendu) << ligne;
    // With no working folder known, the name is only put between quotes.
    EXPECT_EQ(commandeAbsolue("a.abf", ""), "\"a.abf\"");  // no working folder known

    // An existing file is named as the system reaches it: ".." after a link goes up from
    // where the link leads.
    QTemporaryDir dossier;
    // Builds x/a.abf and a link "lien" to x/y, so "lien/../a.abf" goes through the link to x/y and
    // then up to x, where a.abf is.
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("x/y")));
    QFile(dossier.filePath(QStringLiteral("x/a.abf"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(dossier.filePath(QStringLiteral("x/y")), dossier.filePath(QStringLiteral("lien"))));
    // The expected prefix is the temporary folder's canonical path, because the system may reach
    // that folder by a path other than the one it was given by.
    const std::string reel = QFileInfo(dossier.path()).canonicalFilePath().toStdString();
    EXPECT_EQ(commandeAbsolue("lien/../a.abf", dossier.path().toStdString()), "\"" + reel + "/x/a.abf\"");
    EXPECT_EQ(dossierCourant(), QDir::currentPath().toStdString());
}

TEST(CheminCanal, PropreALUtilisateurDansSonDossierDExecution) {
    // The variable is saved and put back afterwards, so later tests see the environment as it was.
    const QByteArray ancien = qgetenv("ORVANNE_CANAL");
    qunsetenv("ORVANNE_CANAL");
    const QString chemin = cheminCanal();
    // Without the variable, the name ends with the user's number, e.g. "/orvanne-1000" for user
    // 1000, so two users never share a channel.
    EXPECT_TRUE(chemin.endsWith(QStringLiteral("/orvanne-") + QString::number(getuid()))) << chemin.toStdString();
    const QString execution = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!execution.isEmpty()) {
        // When the platform has a runtime folder, the channel lies inside it.
        EXPECT_TRUE(chemin.startsWith(execution + QLatin1Char('/')));
    }
    qputenv("ORVANNE_CANAL", "/tmp/essai-canal");
    // A set variable names the channel exactly as it is.
    EXPECT_EQ(cheminCanal(), QStringLiteral("/tmp/essai-canal"));
    if (ancien.isEmpty())
        qunsetenv("ORVANNE_CANAL");
    else
        qputenv("ORVANNE_CANAL", ancien);
}

TEST_F(Canal, LaSecondeCopieTransmetEtLaPremiereRecoitDansLOrdre) {
    InstanceUnique premiere(chemin);
    // The first start finds no one listening and becomes the running copy. Its own command is not
    // handed back through accepter, as the list received below shows.
    ASSERT_EQ(premiere.demarrer("\"/d/un.abf\""), InstanceUnique::Role::Serveur);
    EXPECT_TRUE(premiere.ecoute());
    // Only this user may use the socket.
    EXPECT_EQ(QFile::permissions(chemin) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());

    // Received before the frame is ready: they wait. Bytes pass as they are.
    const Commandes commandes = {"\"/d/Été à Noël.abf\"", "", "\"/d/\xe9t\xe9 \xff.abf\"", "\"notes.txt\""};
    for (const std::string& c : commandes) {
        // Each second start hands over and ends before accepter is called: the running copy keeps
        // the commands until then.
        SecondeCopie seconde(chemin, c);
        ASSERT_TRUE(seconde.attendreFin());
        EXPECT_EQ(seconde.role, InstanceUnique::Role::Transmise);
    }
    Commandes recues;
    // accepter delivers the waiting commands at once and in the order they came.
    premiere.accepter([&](const std::string& c) { recues.push_back(c); });
    EXPECT_EQ(recues, commandes);

    // After accepter, commands are delivered from the event loop, hence the wait for a fifth one.
    SecondeCopie encore(chemin, "\"/d/deux.abf\"");
    ASSERT_TRUE(encore.attendreFin());
    ASSERT_TRUE(attendre([&] { return recues.size() == 5; }));
    EXPECT_EQ(recues.back(), "\"/d/deux.abf\"");
    // Each connection is closed once its command has been read.
    EXPECT_TRUE(attendre([&] { return premiere.connexionsOuvertes() == 0; }));
}

TEST_F(Canal, UneCommandeRecueEnCoursDeTraitementAttendLaFin) {
    InstanceUnique premiere(chemin);
    ASSERT_EQ(premiere.demarrer(""), InstanceUnique::Role::Serveur);
    Commandes recues;
    int profondeur = 0, profondeurMax = 0;
    // The handler for the first command runs an event loop of its own while a second start sends
    // b. `profondeur` counts nested calls, so a maximum of 1 shows that b was held until the
    // handler returned and was delivered after a.
    premiere.accepter([&](const std::string& c) {
        profondeurMax = std::max(profondeurMax, ++profondeur);
        if (recues.empty()) {
            // Like a message box: an event loop of its own while the first command is handled.
            SecondeCopie seconde(chemin, "\"/d/b.abf\"");
            seconde.attendreFin();
        }
        recues.push_back(c);
        --profondeur;
    });
    SecondeCopie premiereCommande(chemin, "\"/d/a.abf\"");
    ASSERT_TRUE(premiereCommande.attendreFin());
    ASSERT_TRUE(attendre([&] { return recues.size() == 2; }));
    EXPECT_EQ(recues, (Commandes{"\"/d/a.abf\"", "\"/d/b.abf\""}));
    EXPECT_EQ(profondeurMax, 1);
}

TEST_F(Canal, LesConnexionsMalFormeesSontFermeesSansRienTransmettre) {
    InstanceUnique premiere(chemin);
    InstanceUnique::Delais delais;
    // A 300 ms read delay makes a connection that stops sending end quickly.
    delais.lectureMs = 300;
    premiere.definirDelais(delais);
    ASSERT_EQ(premiere.demarrer(""), InstanceUnique::Role::Serveur);
    Commandes recues;
    premiere.accepter([&](const std::string& c) { recues.push_back(c); });

    // The bad inputs are built from a four-byte mark, a four-byte length and text bytes.
    const QByteArray entete = QByteArray("ORV1", 4);
    const auto longueur = [](quint32 n) {
        // Most significant byte first: 100 gives the bytes 0, 0, 0, 100, and 0xFFFFFFFF gives four
        // bytes of 255.
        const char octets[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        return QByteArray(octets, 4);
    };
    // The cases are: nothing sent, a foreign request, a cut-off header, a length far above the
    // limit, a length one above LONGUEUR_MAX, 8 text bytes where 100 were announced, and a text
    // holding a zero byte.
    const std::pair<const char*, QByteArray> cas[] = {
        {"rien", QByteArray()},
        {"marque fausse", QByteArray("GET / HTTP/1.0\r\n\r\n")},
        {"entete coupe", entete + QByteArray("\0\0", 2)},
        {"longueur enorme", entete + longueur(0xFFFFFFFFu) + QByteArray(70000, 'x')},
        {"longueur au-dela", entete + longueur(InstanceUnique::LONGUEUR_MAX + 1) + QByteArray(1000, 'x')},
        {"texte coupe", entete + longueur(100) + QByteArray("/d/a.abf")},
        {"octet nul", entete + longueur(7) + QByteArray("a\0b.abf", 7)},
    };
    QElapsedTimer chrono;
    chrono.start();
    for (const auto& [nom, octets] : cas) {
        QLocalSocket socket;
        socket.connectToServer(chemin);
        ASSERT_TRUE(socket.waitForConnected(1000)) << nom;
        socket.write(octets);
        socket.flush();
        // The running copy hangs up (at once, or when the read delay runs out) without answering.
        EXPECT_TRUE(attendre([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 3000)) << nom;
        // Nothing may be written back on any of these connections.
        EXPECT_EQ(socket.bytesAvailable(), 0) << nom;
    }
    // Seven cases, some of which end only when the 300 ms delay runs out, must all be done within
    // 8 s.
    EXPECT_LT(chrono.elapsed(), 8 * 1000);
    EXPECT_TRUE(recues.empty());
    EXPECT_TRUE(attendre([&] { return premiere.connexionsOuvertes() == 0; }));

    // The longest text allowed still goes through, and so does the next start.
    const std::string longue = "\"/" + std::string(InstanceUnique::LONGUEUR_MAX - 7, 'a') + ".abf\"";
    ASSERT_EQ(qint64(longue.size()), InstanceUnique::LONGUEUR_MAX);
    SecondeCopie seconde(chemin, longue);
    ASSERT_TRUE(seconde.attendreFin());
    EXPECT_EQ(seconde.role, InstanceUnique::Role::Transmise);
    ASSERT_TRUE(attendre([&] { return recues.size() == 1; }));
    EXPECT_EQ(recues.front(), longue);
}

TEST_F(Canal, LesConnexionsAuDelaDuMaximumSontRefuseesPuisLeCanalRepart) {
    InstanceUnique premiere(chemin);
    ASSERT_EQ(premiere.demarrer(""), InstanceUnique::Role::Serveur);
    Commandes recues;
    premiere.accepter([&](const std::string& c) { recues.push_back(c); });
    // Silent connections, more than the running copy serves at once.
    std::vector<std::unique_ptr<QLocalSocket>> muettes;
    // Opens CONNEXIONS_MAX + 5 connections that send nothing; the extra five must be turned away.
    for (int i = 0; i < InstanceUnique::CONNEXIONS_MAX + 5; ++i) {
        muettes.push_back(std::make_unique<QLocalSocket>());
        muettes.back()->connectToServer(chemin);
        ASSERT_TRUE(muettes.back()->waitForConnected(1000));
    }
    // The wait's result is ignored; the next line checks the count that was reached.
    attendre([&] { return premiere.connexionsOuvertes() == InstanceUnique::CONNEXIONS_MAX; }, 2000);
    EXPECT_EQ(premiere.connexionsOuvertes(), InstanceUnique::CONNEXIONS_MAX);
    // Dropping the sockets closes them. Every connection must then be gone, and a real start must
    // still hand over.
    muettes.clear();
    ASSERT_TRUE(attendre([&] { return premiere.connexionsOuvertes() == 0; }));
    SecondeCopie seconde(chemin, "\"/d/a.abf\"");
    ASSERT_TRUE(seconde.attendreFin());
    EXPECT_EQ(seconde.role, InstanceUnique::Role::Transmise);
}

TEST_F(Canal, LaCopieDUnAutreUtilisateurNEstPasServie) {
    InstanceUnique premiere(chemin);
    // The running copy serves only the next user number, so this process's own connections count
    // as another user's.
    premiere.definirUtilisateurAccepte(qint64(getuid()) + 1);
    ASSERT_EQ(premiere.demarrer(""), InstanceUnique::Role::Serveur);
    Commandes recues;
    premiere.accepter([&](const std::string& c) { recues.push_back(c); });
    InstanceUnique::Delais delais;
    // The second start waits only 300 ms for a server that answers, then starts alone without
    // handing over.
    delais.attenteServeurMs = 300;
    SecondeCopie seconde(chemin, "\"/d/a.abf\"", delais);
    ASSERT_TRUE(seconde.attendreFin());
    EXPECT_EQ(seconde.role, InstanceUnique::Role::Seule);
    // Events that could still deliver a command are run before the received list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recues.empty());
}

TEST_F(Canal, UnSocketEtUnVerrouLaissesParUneCopieTermineeNeBloquentPas) {
    // A socket file nobody listens on, as a copy that was killed leaves it.
    const int descripteur = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descripteur, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nom = QFile::encodeName(chemin);
    // The name must be strictly shorter than sun_path, so the zeroed byte after it ends the name.
    ASSERT_LT(size_t(nom.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, nom.constData(), size_t(nom.size()));
    ASSERT_EQ(::bind(descripteur, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(descripteur);
    // And a lock file naming a process that no longer exists.
    {
        // The lock is written in QLockFile's layout of process number, application name and host
        // name, so it looks like one left by a process on this machine.
        QFile verrou(chemin + QStringLiteral(".verrou"));
        ASSERT_TRUE(verrou.open(QIODevice::WriteOnly));
        verrou.write("2147480000\norvanne\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    ASSERT_TRUE(QFile::exists(chemin));

    InstanceUnique copie(chemin);
    // The copy gets past the stale socket and lock and becomes the running copy, and the next
    // start hands over to it.
    EXPECT_EQ(copie.demarrer("\"/d/a.abf\""), InstanceUnique::Role::Serveur);
    EXPECT_TRUE(copie.ecoute());
    SecondeCopie seconde(chemin, "");
    ASSERT_TRUE(seconde.attendreFin());
    EXPECT_EQ(seconde.role, InstanceUnique::Role::Transmise);
}

TEST_F(Canal, UneCopieQuiNeRepondPasLaisseLaSuivanteDemarrerSeule) {
    // A copy that holds the lock and accepts connections but never answers.
    QLockFile verrou(chemin + QStringLiteral(".verrou"));
    // The test holds the lock and listens on the channel, but never reads or answers.
    ASSERT_TRUE(verrou.tryLock(0));
    QLocalServer muet;
    ASSERT_TRUE(muet.listen(chemin));
    InstanceUnique::Delais delais;
    // The second start waits 300 ms for an answer, gives up and starts alone, well within 5 s.
    delais.reponseMs = 300;
    QElapsedTimer chrono;
    chrono.start();
    SecondeCopie seconde(chemin, "\"/d/a.abf\"", delais);
    ASSERT_TRUE(seconde.attendreFin());
    EXPECT_EQ(seconde.role, InstanceUnique::Role::Seule);
    EXPECT_LT(chrono.elapsed(), 5000);
    // A start that gives up does not remove a socket someone still listens on.
    EXPECT_TRUE(muet.isListening());  // its socket was left alone
}

TEST_F(Canal, SansDossierPourLeCanalLaCopieDemarreSeuleAussitot) {
    QElapsedTimer chrono;
    chrono.start();
    // The channel's folder is missing: the copy starts alone, without listening and without
    // waiting.
    InstanceUnique copie(dossier.filePath(QStringLiteral("absent/canal")));
    EXPECT_EQ(copie.demarrer("\"/d/a.abf\""), InstanceUnique::Role::Seule);
    EXPECT_FALSE(copie.ecoute());
    EXPECT_LT(chrono.elapsed(), 2000);
}

TEST_F(Canal, LaFinDeLaCopieEnLigneRetireSocketEtVerrou) {
    {
        InstanceUnique copie(chemin);
        ASSERT_EQ(copie.demarrer(""), InstanceUnique::Role::Serveur);
        EXPECT_TRUE(QFile::exists(chemin));
        EXPECT_TRUE(QFile::exists(chemin + QStringLiteral(".verrou")));
    }
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_FALSE(QFile::exists(chemin + QStringLiteral(".verrou")));
    // The next start becomes the running copy at once.
    InstanceUnique suivante(chemin);
    EXPECT_EQ(suivante.demarrer(""), InstanceUnique::Role::Serveur);
}

TEST_F(Canal, DesCopiesQuiDemarrentEnsembleNOntQuUnServeur) {
    // Many starts at the same moment in threads of this process: one listens, every other
    // hands its command to it.
    constexpr int N = 12;
    std::atomic<int> serveurs{0}, transmises{0}, seules{0};
    std::atomic<bool> partez{false}, finir{false};
    std::set<std::string> recues;
    QMutex verrouRecues;
    std::vector<QThread*> fils;
    for (int i = 0; i < N; ++i) {
        fils.push_back(QThread::create([&, i] {
            // Each thread builds its copy before the start signal and then spins until `partez`,
            // so the demarrer calls come as close together as possible.
            InstanceUnique copie(chemin);
            while (!partez) QThread::yieldCurrentThread();
            const auto role = copie.demarrer("\"/d/" + std::to_string(i) + ".abf\"");
            // The copy that becomes the server serves from its own thread. It turns its event loop
            // until `finir`, and its handler fills the shared set under the mutex that the test
            // thread also takes.
            if (role == InstanceUnique::Role::Serveur) {
                ++serveurs;
                copie.accepter([&](const std::string& c) {
                    QMutexLocker l(&verrouRecues);
                    recues.insert(c);
                });
                while (!finir) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            } else {
                // Counts into `transmises` or `seules`, whichever the role picks.
                ++(role == InstanceUnique::Role::Transmise ? transmises : seules);
            }
        }));
        fils.back()->start();
    }
    partez = true;
    // First all N-1 other starts must end within 30 s, and then the server must hold each of their
    // N-1 distinct commands; its own command is not among them.
    const bool toutes = attendre([&] { return transmises + seules == N - 1; }, 30000) && attendre([&] {
        QMutexLocker l(&verrouRecues);
        return int(recues.size()) == N - 1;
    });
    // The server thread is told to stop only after both waits, and every thread is joined before
    // the counters are read.
    finir = true;
    for (QThread* f : fils) {
        f->wait();
        delete f;
    }
    EXPECT_TRUE(toutes);
    EXPECT_EQ(serveurs, 1);
    EXPECT_EQ(transmises, N - 1);
    EXPECT_EQ(seules, 0);
    EXPECT_EQ(int(recues.size()), N - 1);
}

// ---- Real starts ---------------------------------------------------------------------------------

namespace {

// Copies of the viewer started for one test, on a channel of their own; whatever still runs at
// the end is killed.
struct Copies {
    QTemporaryDir dossier;
    // Every copy started gets this environment: Qt's offscreen platform, this test's own channel
    // and the report file the copies write.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> processus;

    Copies() {
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environnement.insert(QStringLiteral("ORVANNE_CANAL"), canal());
        environnement.insert(QStringLiteral("ORV_RAPPORT"), rapport());
    }
    ~Copies() {
        for (auto& p : processus) {
            // Whatever is still running is killed and then waited for.
            if (p->state() != QProcess::NotRunning) p->kill();
            p->waitForFinished(5000);
        }
    }
    // A path in the test's folder, as the system names it (the viewer names documents so).
    QString chemin(const QString& nom) const {
        // Uses the folder's canonical path, because the viewer names documents by the path the
        // system reaches them by.
        return QFileInfo(dossier.path()).canonicalFilePath() + QLatin1Char('/') + nom;
    }
    QString canal() const { return dossier.filePath(QStringLiteral("canal")); }
    QString rapport() const { return dossier.filePath(QStringLiteral("rapport")); }

    // A copy of a sample tree under another name, in the test's folder.
    QString document(const QString& nom) const {
        // Copies the sample tree into the test's folder under the name given.
        QFile::copy(QStringLiteral(ORV_EXEMPLES "/Arbre minimal.abf"), chemin(nom));
        return chemin(nom);
    }

    QProcess* lancer(const QString& programme, const QStringList& arguments, const QString& repertoire = {}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environnement);
        // Without a folder given, the copy runs in the test's folder, so relative arguments are
        // resolved there.
        p->setWorkingDirectory(repertoire.isEmpty() ? dossier.path() : repertoire);
        // The copy's errors go straight to the test's own error output.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programme, arguments);
        p->waitForStarted(10000);
        // `processus` owns the process until Copies ends, so the pointer returned stays valid
        // until then.
        processus.push_back(std::move(p));
        return processus.back().get();
    }
    QProcess* lancerCopie(const QStringList& arguments, const QString& repertoire = {}) {
        return lancer(QStringLiteral(ORV_COPIE), arguments, repertoire);
    }

    // The documents of the running copy, as it last wrote them.
    QStringList documents() const {
        QFile f(rapport());
        // A missing report gives a line that no list of documents equals, so waiting on the
        // documents goes on until the report appears.
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(pas de rapport)")};
        // The report has one document per line. The leading '*' moves to whichever document the
        // latest start named, as the expectations show.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool attendreDocuments(const QStringList& attendus, int delaiMs = 20000) const {
        // Waits until the list is exactly `attendus`, order and marks included.
        return attendre([&] { return documents() == attendus; }, delaiMs);
    }
    QString echecs() const {
        // Failures are written beside the report with ".echecs" added; an absent file means none.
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
        // The copy must end in time, with a normal exit and code 0.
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
    // Started in "ailleurs", "../deux.abf" leads back to the test's folder. The copy names it by
    // its absolute path before handing it over, and must do so within 10 s.
    QProcess* seconde = copies.lancerCopie({QStringLiteral("../deux.abf")}, copies.chemin(QStringLiteral("ailleurs")));
    EXPECT_TRUE(Copies::termineeAvecSucces(seconde));
    EXPECT_LT(chrono.elapsed(), 10000);
    const QString deux = copies.chemin(QStringLiteral("deux.abf"));
    EXPECT_TRUE(copies.attendreDocuments({un, QLatin1Char('*') + deux})) << copies.documents().join(',').toStdString();

    // Again the first one, between quotes: brought forward, not opened twice.
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({QLatin1Char('"') + un + QLatin1Char('"')})));
    EXPECT_TRUE(copies.attendreDocuments({QLatin1Char('*') + un, deux})) << copies.documents().join(',').toStdString();

    // Without an argument, or with a file of another kind: the copy ends, nothing changes.
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({})));
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancerCopie({QStringLiteral("notes.txt")})));
    // A plain 300 ms pause, since the condition never holds, so anything these two starts sent
    // would show before the list is read.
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
    // Numbers are padded to two digits, e.g. 7 gives "arbre 07.abf", so the names sort as the
    // numbers do and the sorted list matches the sorted report.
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
    // Each line is taken by value, so removing its '*' leaves the report's list unchanged.
    for (QString ligne : copies.documents()) vus << ligne.remove(0, ligne.startsWith('*') ? 1 : 0);
    vus.sort();
    // Sorted, the paths seen must equal the twenty names: each document once, none lost in the
    // race.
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
    // The socket file appearing is the sign that the first viewer listens.
    ASSERT_TRUE(Copies::attendre([&] { return QFile::exists(copies.canal()); }, 15000));
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancer(visionneuse, {deux})));
    EXPECT_EQ(premiere->state(), QProcess::Running);

    // A killed viewer cannot remove its socket, and the next check requires that the socket is
    // still there.
    premiere->kill();
    premiere->waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(copies.canal()));  // left behind

    // The next start becomes the running copy, and the one after hands over to it.
    QProcess* suivante = copies.lancer(visionneuse, {un});
    // Still running after 1.5 s means it did not hand over to the dead socket but became the
    // running copy.
    EXPECT_FALSE(suivante->waitForFinished(1500));
    EXPECT_EQ(suivante->state(), QProcess::Running);
    EXPECT_TRUE(Copies::termineeAvecSucces(copies.lancer(visionneuse, {deux})));
    EXPECT_EQ(suivante->state(), QProcess::Running);
}

// ---- Installation ------------------------------------------------------------------------------

namespace {

QString lireTexte(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of a key of the desktop entry.
QString valeurEntree(const QString& entree, const QString& cle) {
    // The key is escaped and anchored at the start of a line, so "Exec" never matches "TryExec".
    // The value runs to the end of that line, and the first such line wins.
    const auto m = QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(cle) + QStringLiteral("=(.*)$"),
                                      QRegularExpression::MultilineOption)
                       .match(entree);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Runs a program; its standard output, or a null text when it cannot run or fails.
QString executer(const QString& programme, const QStringList& arguments,
                 const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment(),
                 QString* erreurs = nullptr) {
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.start(programme, arguments);
    // After 60 s the program is killed and the result is null, with `erreurs` left as it was.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    if (erreurs) *erreurs = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    // Success with no output gives an empty text that is not null, because converting no bytes can
    // give a null text; callers use isNull only to mean failure.
    return sortie.isNull() ? QStringLiteral("") : sortie;
}

const QString INSTALLATION = QStringLiteral(ORV_INSTALLATION);

}  // namespace

TEST(Installation, LEntreeDeBureauEtLesTypesDeDocumentSAccordent) {
    const QString entree = lireTexte(INSTALLATION + QStringLiteral("/orvanne.desktop"));
    ASSERT_FALSE(entree.isEmpty());
    // %f asks the desktop for a single file path.
    EXPECT_EQ(valeurEntree(entree, QStringLiteral("Exec")), QStringLiteral("orvanne %f"));
    EXPECT_EQ(valeurEntree(entree, QStringLiteral("Icon")), QStringLiteral("orvanne"));
    EXPECT_TRUE(valeurEntree(entree, QStringLiteral("Categories")).split(';').contains(QStringLiteral("Viewer")));
    // Empty parts are skipped, since the list ends with ';'.
    QStringList typesEntree = valeurEntree(entree, QStringLiteral("MimeType")).split(';', Qt::SkipEmptyParts);

    // Each kind of document is declared by its extension, and the entry opens exactly those.
    const QString paquet = lireTexte(INSTALLATION + QStringLiteral("/orvanne.xml"));
    QStringList typesPaquet, motifs;
    // Collects the types the MIME package declares and the extensions of its "*.ext" globs.
    auto it = QRegularExpression(QStringLiteral("<mime-type type=\"([^\"]+)\">")).globalMatch(paquet);
    while (it.hasNext()) typesPaquet << it.next().captured(1);
    auto itMotifs = QRegularExpression(QStringLiteral("<glob pattern=\"\\*\\.([^\"]+)\"/>")).globalMatch(paquet);
    while (itMotifs.hasNext()) motifs << itMotifs.next().captured(1).toUpper();
    QStringList extensions;
    for (const auto& t : typesDocument()) extensions << QString::fromUtf8(t.extension);
    typesEntree.sort();
    typesPaquet.sort();
    motifs.sort();
    extensions.sort();
    // Sorted, the entry's types must equal the package's, three of them, and the globs must equal
    // the document types' extensions.
    EXPECT_EQ(typesEntree, typesPaquet);
    EXPECT_EQ(typesPaquet.size(), 3);
    EXPECT_EQ(motifs, extensions);
}

TEST(Installation, LeVignetteurCouvreLesTroisTypesDeDocument) {
    const QString vignetteur = lireTexte(INSTALLATION + QStringLiteral("/orvanne.thumbnailer"));
    ASSERT_TRUE(vignetteur.startsWith(QStringLiteral("[Thumbnailer Entry]\n")));
    EXPECT_EQ(valeurEntree(vignetteur, QStringLiteral("TryExec")), QStringLiteral("orvanne-outil"));
    // %i, %o and %s stand for the input file, the output picture and its size, filled in by the
    // file manager.
    EXPECT_EQ(valeurEntree(vignetteur, QStringLiteral("Exec")), QStringLiteral("orvanne-outil vignette %i %o %s"));
    const QString entree = lireTexte(INSTALLATION + QStringLiteral("/orvanne.desktop"));
    // Thumbnails are made for exactly the types the viewer opens.
    EXPECT_EQ(valeurEntree(vignetteur, QStringLiteral("MimeType")), valeurEntree(entree, QStringLiteral("MimeType")));
}

TEST(Installation, LEntreeDeBureauPasseLeValidateur) {
    const QString validateur = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validateur.isEmpty()) GTEST_SKIP() << "desktop-file-validate absent";
    QString erreurs;
    const QString sortie = executer(validateur, {INSTALLATION + QStringLiteral("/orvanne.desktop")},
                                    QProcessEnvironment::systemEnvironment(), &erreurs);
    EXPECT_FALSE(sortie.isNull()) << erreurs.toStdString();
    // The output must be empty after trimming: not even a hint.
    EXPECT_TRUE(sortie.trimmed().isEmpty()) << sortie.toStdString();  // not even a hint
}

TEST(Installation, LePaquetMimeSuitSonFormat) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The format is the document type that heads the shared database's own package.
    const QString reference = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    if (xmllint.isEmpty() || !QFile::exists(reference)) GTEST_SKIP() << "xmllint or shared-mime-info absent";
    const QString base = lireTexte(reference);
    // The DTD lies inside the shared database's own file, between "<!DOCTYPE mime-info [" and
    // "]>".
    const int debut = base.indexOf(QStringLiteral("<!DOCTYPE mime-info ["));
    const int fin = base.indexOf(QStringLiteral("]>"), debut);
    ASSERT_TRUE(debut >= 0 && fin > debut);
    QTemporaryDir dossier;
    QFile dtd(dossier.filePath(QStringLiteral("mime-info.dtd")));
    ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
    // 21 is the length of "<!DOCTYPE mime-info [", so only the declarations between "[" and "]>"
    // go into the file xmllint reads.
    dtd.write(base.mid(debut + 21, fin - debut - 21).toUtf8());
    dtd.close();
    QString erreurs;
    EXPECT_FALSE(executer(xmllint, {QStringLiteral("--noout"), QStringLiteral("--dtdvalid"), dtd.fileName(),
                                    INSTALLATION + QStringLiteral("/orvanne.xml")},
                          QProcessEnvironment::systemEnvironment(), &erreurs)
                     .isNull())
        << erreurs.toStdString();
    // Success is not enough: xmllint must also print no message.
    EXPECT_TRUE(erreurs.trimmed().isEmpty()) << erreurs.toStdString();
}

TEST(Installation, LIconeEstDuSvgValide) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint absent";
    // Without a DTD, xmllint checks only that the icon is well-formed XML.
    EXPECT_FALSE(executer(xmllint, {QStringLiteral("--noout"), INSTALLATION + QStringLiteral("/orvanne.svg")}).isNull());
}

TEST(Installation, InstallerPuisLeBureauAssocieLesDocumentsAOrvanne) {
    QTemporaryDir dossier;
    // Installs the build into `prefixe` with cmake --install and returns the installed desktop
    // entry, or an empty text when it is missing.
    const auto installer = [&](const QString& prefixe) {
        QString erreurs;
        const QString sortie = executer(QStringLiteral(ORV_CMAKE),
                                        {QStringLiteral("--install"), QStringLiteral(ORV_CONSTRUCTION),
                                         QStringLiteral("--prefix"), prefixe},
                                        QProcessEnvironment::systemEnvironment(), &erreurs);
        EXPECT_FALSE(sortie.isNull()) << erreurs.toStdString();
        return lireTexte(prefixe + QStringLiteral("/share/applications/orvanne.desktop"));
    };
    const QString validateur = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));

    // The installed entry names the installed program by its path, quoted when it needs to be.
    const QString bizarre = dossier.filePath(QStringLiteral("pré fixe $1"));
    const QString entreeBizarre = installer(bizarre);
    // Inside the quotes "$" is escaped: the C++ literal "\\\\$1" stands for two backslashes before
    // "$" in the file. TryExec takes the plain path.
    EXPECT_EQ(valeurEntree(entreeBizarre, QStringLiteral("Exec")),
              QLatin1Char('"') + dossier.filePath(QStringLiteral("pré fixe \\\\$1")) + QStringLiteral("/bin/orvanne\" %f"));
    EXPECT_EQ(valeurEntree(entreeBizarre, QStringLiteral("TryExec")), bizarre + QStringLiteral("/bin/orvanne"));
    if (!validateur.isEmpty()) {
        // Where the validator exists, the quoted entry must pass it.
        EXPECT_FALSE(executer(validateur, {bizarre + QStringLiteral("/share/applications/orvanne.desktop")}).isNull());
    }

    const QString prefixe = dossier.filePath(QStringLiteral("préfixe"));
    const QString entree = installer(prefixe);
    for (const char* fichier : {"bin/orvanne", "bin/orvanne-outil", "share/applications/orvanne.desktop",
                                "share/mime/packages/orvanne.xml", "share/icons/hicolor/scalable/apps/orvanne.svg",
                                "share/thumbnailers/orvanne.thumbnailer"})
        EXPECT_TRUE(QFile::exists(prefixe + QLatin1Char('/') + QLatin1String(fichier))) << fichier;
    EXPECT_TRUE(QFileInfo(prefixe + QStringLiteral("/bin/orvanne")).isExecutable());
    // A plain prefix needs no quotes.
    EXPECT_EQ(valeurEntree(entree, QStringLiteral("Exec")), prefixe + QStringLiteral("/bin/orvanne %f"));

    // The thumbnailer names the installed tool by its path, quoted when it needs to be; its
    // command, run as a file manager runs it, writes the thumbnail within the size asked.
    const QString vignetteurBizarre = lireTexte(bizarre + QStringLiteral("/share/thumbnailers/orvanne.thumbnailer"));
    EXPECT_EQ(valeurEntree(vignetteurBizarre, QStringLiteral("Exec")),
              QLatin1Char('"') + dossier.filePath(QStringLiteral("pré fixe \\\\$1")) +
                  QStringLiteral("/bin/orvanne-outil\" vignette %i %o %s"));
    EXPECT_EQ(valeurEntree(vignetteurBizarre, QStringLiteral("TryExec")), bizarre + QStringLiteral("/bin/orvanne-outil"));
    const QString vignetteur = lireTexte(prefixe + QStringLiteral("/share/thumbnailers/orvanne.thumbnailer"));
    ASSERT_TRUE(vignetteur.startsWith(QStringLiteral("[Thumbnailer Entry]\n"))) << vignetteur.toStdString();
    EXPECT_EQ(valeurEntree(vignetteur, QStringLiteral("TryExec")), prefixe + QStringLiteral("/bin/orvanne-outil"));
    EXPECT_EQ(valeurEntree(vignetteur, QStringLiteral("MimeType")), valeurEntree(entree, QStringLiteral("MimeType")));
    // Splitting on spaces works for the plain prefix and gives the program, "vignette" and the
    // three codes.
    QStringList commande = valeurEntree(vignetteur, QStringLiteral("Exec")).split(QLatin1Char(' '));
    ASSERT_EQ(commande.size(), 5);
    const QString vignette = dossier.filePath(QStringLiteral("vignette.png"));
    // The codes are filled in as a file manager does: a sample diagram in, a PNG out, and 128 as
    // the size.
    commande.replaceInStrings(QStringLiteral("%i"), QStringLiteral(ORV_EXEMPLES "/Traitement des commandes.dge"));
    commande.replaceInStrings(QStringLiteral("%o"), vignette);
    commande.replaceInStrings(QStringLiteral("%s"), QStringLiteral("128"));
    QString erreursVignette;
    EXPECT_FALSE(executer(commande.first(), commande.mid(1), QProcessEnvironment::systemEnvironment(), &erreursVignette)
                     .isNull())
        << erreursVignette.toStdString();
    const QImage image(vignette);
    ASSERT_FALSE(image.isNull());
    // The picture's longer side must equal the size asked.
    EXPECT_EQ(std::max(image.width(), image.height()), 128);

    // The databases were brought up to date: the desktop tells the types and their viewer.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Only the cache checks need these tools; the installed files and the thumbnail were checked
    // before this point.
    if (xdgMime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        GTEST_SKIP() << "xdg-utils, shared-mime-info or desktop-file-utils absent";
    // The install must have brought both caches up to date inside the prefix.
    EXPECT_TRUE(QFile::exists(prefixe + QStringLiteral("/share/mime/mime.cache")));
    EXPECT_TRUE(QFile::exists(prefixe + QStringLiteral("/share/applications/mimeinfo.cache")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xdg-mime sees only the prefix's data, the system's data and a fresh configuration folder
    // with no user defaults. XDG_CURRENT_DESKTOP names no real desktop and DE is removed, so no
    // particular desktop's tools are used.
    env.insert(QStringLiteral("XDG_DATA_HOME"), prefixe + QStringLiteral("/share"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
    env.remove(QStringLiteral("DE"));
    // "plan.DGE" has its extension in capitals, so its type must be found whatever the case.
    const std::pair<const char*, const char*> documents[] = {
        {"Plan.abf", "application/x-keldra-abf"}, {"plan.DGE", "application/x-keldra-dge"},
        {"Suite.lgm", "application/x-keldra-lgm"}};
    for (auto [nom, type] : documents) {
        QFile document(dossier.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        // Each file gets the same short content, so only the name differs between them.
        document.write("<TITRE>\r\n");
        document.close();
        EXPECT_EQ(executer(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), document.fileName()}, env)
                      .trimmed(),
                  QString::fromUtf8(type))
            << nom;
        EXPECT_EQ(executer(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromUtf8(type)}, env)
                      .trimmed(),
                  QStringLiteral("orvanne.desktop"))
            << type;
    }
}
