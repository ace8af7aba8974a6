#include "app/instance/InstanceUnique.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "app/Messages.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace orv {

namespace {

constexpr char MARQUE[4] = {'O', 'R', 'V', '1'};
constexpr int ENTETE = 8;  // mark and length
constexpr char ACCUSE = '\x06';

qint64 utilisateurCourant() {
#ifdef Q_OS_UNIX
    return qint64(::getuid());
#else
    return 0;
#endif
}

// Whether the process at the other end of a connected local socket runs as `utilisateur`.
// Where the system cannot tell, the socket's own file permissions are the only guard.
bool pairEstUtilisateur(qintptr descripteur, qint64 utilisateur) {
#if defined(Q_OS_LINUX)
    struct ucred pair{};
    socklen_t taille = sizeof pair;
    if (descripteur < 0 || ::getsockopt(int(descripteur), SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0) return false;
    return qint64(pair.uid) == utilisateur;
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (descripteur < 0 || ::getpeereid(int(descripteur), &uid, &gid) != 0) return false;
    return qint64(uid) == utilisateur;
#else
    Q_UNUSED(descripteur);
    Q_UNUSED(utilisateur);
    return true;
#endif
}

// An absolute path with its empty, "." and ".." steps resolved (".." stops at the root).
std::string resoudre(const std::string& absolu) {
    std::vector<std::string> etapes;
    std::size_t debut = 0;
    while (debut <= absolu.size()) {
        std::size_t fin = absolu.find('/', debut);
        if (fin == std::string::npos) fin = absolu.size();
        const std::string etape = absolu.substr(debut, fin - debut);
        if (etape == "..") {
            if (!etapes.empty()) etapes.pop_back();
        } else if (!etape.empty() && etape != ".") {
            etapes.push_back(etape);
        }
        debut = fin + 1;
    }
    std::string chemin;
    for (const std::string& etape : etapes) chemin += '/' + etape;
    return chemin.empty() ? std::string("/") : chemin;
}

// The path the system reaches from `chemin` (links followed) when it exists; otherwise its
// steps resolved as written.
std::string absolu(const std::string& chemin) {
#ifdef Q_OS_UNIX
    if (char* reel = ::realpath(chemin.c_str(), nullptr)) {
        std::string resultat(reel);
        std::free(reel);
        return resultat;
    }
#endif
    return resoudre(chemin);
}

}  // namespace

// One connection being read by the running copy. Deleting it drops its socket and its timer
// and every signal connected through it.
struct InstanceUnique::Connexion : QObject {
    QLocalSocket* socket = nullptr;
    QTimer* delai = nullptr;
    QByteArray tampon;
    qint32 longueur = -1;  // length of the text, once the header is read
    bool lue = false;      // the whole message was read and answered
    bool fermee = false;
};

QString cheminCanal() {
    const QByteArray impose = qgetenv("ORVANNE_CANAL");
    if (!impose.isEmpty()) return QFile::decodeName(impose);
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty()) dossier = QDir::tempPath();
    return dossier + QStringLiteral("/orvanne-") + QString::number(utilisateurCourant());
}

std::string commandeAbsolue(const std::string& ligneDeCommande, const std::string& dossier) {
    // Blanks only, as the frame trims its command line.
    std::size_t debut = 0, fin = ligneDeCommande.size();
    while (debut < fin && ligneDeCommande[debut] == ' ') ++debut;
    while (fin > debut && ligneDeCommande[fin - 1] == ' ') --fin;
    if (debut < fin && ligneDeCommande[debut] == '"') ++debut;
    if (fin > debut && ligneDeCommande[fin - 1] == '"') --fin;
    std::string chemin = ligneDeCommande.substr(debut, fin - debut);
    if (chemin.empty()) return chemin;
    if (chemin.front() != '/' && !dossier.empty()) chemin = absolu(dossier + '/' + chemin);
    // Between quotes, so that a name that itself starts or ends with one survives the reading.
    return '"' + chemin + '"';
}

std::string dossierCourant() {
#ifdef Q_OS_UNIX
    std::vector<char> tampon(4096);
    for (int essai = 0; essai < 8; ++essai) {
        if (::getcwd(tampon.data(), tampon.size())) return std::string(tampon.data());
        if (errno != ERANGE) break;
        tampon.resize(tampon.size() * 2);
    }
    return std::string();
#else
    return QDir::currentPath().toStdString();
#endif
}

QByteArray InstanceUnique::message(const std::string& commande) {
    const QByteArray texte = QByteArray::fromStdString(commande);
    QByteArray octets(MARQUE, 4);
    char longueur[4];
    qToBigEndian(quint32(texte.size()), longueur);
    octets.append(longueur, 4);
    octets.append(texte);
    return octets;
}

InstanceUnique::InstanceUnique(QString chemin, QObject* parent)
    : QObject(parent), chemin_(std::move(chemin)), utilisateur_(utilisateurCourant()) {}

InstanceUnique::~InstanceUnique() {
    // The socket file goes first, then the lock: a copy that then takes the lock finds no
    // socket of ours to remove.
    if (serveur_) serveur_->close();
    for (Connexion* c : connexions_) {
        c->fermee = true;
        c->socket->abort();
        delete c;
    }
    connexions_.clear();
    verrou_.reset();
}

bool InstanceUnique::ecoute() const { return serveur_ && serveur_->isListening(); }

InstanceUnique::Role InstanceUnique::demarrer(const std::string& commande) {
    if (serveur_) return Role::Serveur;
    verrou_ = std::make_unique<QLockFile>(chemin_ + QStringLiteral(".verrou"));
    // The running copy keeps the lock for its whole run: only a dead holder makes it stale.
    verrou_->setStaleLockTime(0);

    QElapsedTimer chrono;
    chrono.start();
    for (;;) {
        switch (transmettre(commande)) {
            case Transmission::Faite:
                return Role::Transmise;
            case Transmission::SansReponse:
                // A copy holds the channel but does not answer: run on our own.
                return Role::Seule;
            case Transmission::PasDeServeur:
                break;
        }
        if (verrou_->tryLock(0)) {
            if (ecouter()) return Role::Serveur;
            verrou_->unlock();
            return Role::Seule;
        }
        // No lock can be made there at all (a folder that is missing or not ours).
        if (verrou_->error() != QLockFile::LockFailedError) return Role::Seule;
        // Another copy holds the lock and is about to listen (or is closing): try again shortly.
        if (chrono.elapsed() > delais_.attenteServeurMs) return Role::Seule;
        QThread::msleep(15 + QRandomGenerator::global()->bounded(30));
    }
}

InstanceUnique::Transmission InstanceUnique::transmettre(const std::string& commande) {
    QLocalSocket socket;
    socket.connectToServer(chemin_, QIODevice::ReadWrite);
    if (!socket.waitForConnected(1000)) return Transmission::PasDeServeur;
    // A socket at our name served by someone else is not our running copy.
    if (!pairEstUtilisateur(socket.socketDescriptor(), utilisateur_)) return Transmission::PasDeServeur;

    QElapsedTimer chrono;
    chrono.start();
    const auto reste = [&] { return int(std::max<qint64>(0, delais_.reponseMs - chrono.elapsed())); };
    socket.write(message(commande));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(reste())) {
            if (socket.state() != QLocalSocket::ConnectedState) return Transmission::PasDeServeur;
            if (reste() == 0) return Transmission::SansReponse;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(reste())) {
            if (socket.bytesAvailable() >= 1) break;
            // Closed without an answer: the copy refused us or ended; look again.
            if (socket.state() != QLocalSocket::ConnectedState) return Transmission::PasDeServeur;
            if (reste() == 0) return Transmission::SansReponse;
        }
    }
    char reponse = 0;
    if (socket.read(&reponse, 1) != 1 || reponse != ACCUSE) return Transmission::PasDeServeur;
    socket.disconnectFromServer();
    return Transmission::Faite;
}

bool InstanceUnique::ecouter() {
    auto* serveur = new QLocalServer(this);
    serveur->setSocketOptions(QLocalServer::UserAccessOption);
    // Many copies started at once wait in the system's queue while this copy is still loading.
    serveur->setListenBacklogSize(256);
    // We hold the lock: whatever is left at the name belongs to a copy that is gone.
    QLocalServer::removeServer(chemin_);
    if (!serveur->listen(chemin_)) {
        delete serveur;
        return false;
    }
    serveur_ = serveur;
    connect(serveur_, &QLocalServer::newConnection, this, &InstanceUnique::nouvellesConnexions);
    return true;
}

void InstanceUnique::nouvellesConnexions() {
    while (QLocalSocket* socket = serveur_->nextPendingConnection()) {
        if (connexions_.size() >= CONNEXIONS_MAX ||
            !pairEstUtilisateur(socket->socketDescriptor(), utilisateur_)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* c = new Connexion;
        c->socket = socket;
        socket->setParent(c);
        c->delai = new QTimer(c);
        c->delai->setSingleShot(true);
        connexions_.append(c);
        connect(c->delai, &QTimer::timeout, c, [this, c] { fermer(c); });
        connect(socket, &QLocalSocket::readyRead, c, [this, c] { lire(c); });
        connect(socket, &QLocalSocket::disconnected, c, [this, c] { fermer(c); });
        connect(socket, &QLocalSocket::errorOccurred, c, [this, c] { fermer(c); });
        c->delai->start(delais_.lectureMs);
        lire(c);
    }
}

void InstanceUnique::lire(Connexion* c) {
    if (c->fermee || c->lue) return;
    QLocalSocket* socket = c->socket;
    if (c->longueur < 0) {
        c->tampon += socket->read(ENTETE - c->tampon.size());
        if (c->tampon.size() < ENTETE) return;
        if (!c->tampon.startsWith(QByteArray(MARQUE, 4))) return fermer(c);
        const quint32 longueur = qFromBigEndian<quint32>(c->tampon.constData() + 4);
        if (longueur > quint32(LONGUEUR_MAX)) return fermer(c);
        c->longueur = qint32(longueur);
        c->tampon.clear();
    }
    // Only the announced bytes are read: whatever follows is never buffered.
    c->tampon += socket->read(c->longueur - c->tampon.size());
    if (c->tampon.size() < c->longueur) return;

    // The text is a path, taken byte for byte; no path holds a zero byte.
    if (c->tampon.contains('\0')) return fermer(c);
    const std::string commande = c->tampon.toStdString();

    // The delay keeps running: a peer that never hangs up is dropped all the same.
    c->lue = true;
    socket->write(&ACCUSE, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (enAttente_.size() < ATTENTE_MAX) enAttente_.append(commande);
    // Handled once this event is over: the connection's own handling never runs the frame.
    QTimer::singleShot(0, this, &InstanceUnique::traiterEnAttente);
}

void InstanceUnique::fermer(Connexion* c) {
    if (c->fermee) return;
    c->fermee = true;
    connexions_.removeOne(c);
    c->delai->stop();
    c->socket->abort();
    c->deleteLater();
}

void InstanceUnique::accepter(std::function<void(const std::string&)> traitement) {
    traitement_ = std::move(traitement);
    traiterEnAttente();
}

void InstanceUnique::traiterEnAttente() {
    // A command opened while another is handled (a box of the first one runs its own event
    // loop) waits for the first to finish.
    if (enTraitement_ || !traitement_) return;
    enTraitement_ = true;
    while (!enAttente_.isEmpty()) {
        const std::string commande = enAttente_.takeFirst();
        protegerEnSilence([&] { traitement_(commande); });
    }
    enTraitement_ = false;
}

}  // namespace orv
