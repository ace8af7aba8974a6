#pragma once
// One running viewer per user. The first copy of the program listens on a local socket for the
// whole run; a later copy hands its command line over that socket and ends. The socket lives in
// the user's runtime folder, carries the user's number in its name, and only serves connections
// of that user. A lock file beside it decides which copy listens: the copy holding the lock is
// the running one, so that copies started together, or after a copy that crashed, never end up
// with two listeners or none.
//
// A message is one command line: a 4-byte mark, its length (32 bits, big-endian) and its bytes
// as the program was given them (a file name need not be UTF-8); the running copy answers one
// byte once it has the whole text. A connection that sends
// anything else, too much, or nothing within the read delay is closed. The running copy only
// ever hands the text to its handler, which opens it as a document or brings the frame forward.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace orv {

// The channel's socket for this user: "orvanne-<user number>" in the user's runtime folder.
// The variable ORVANNE_CANAL, when set, names another socket path (the tests use their own).
QString cheminCanal();

// The command line as both copies use it: trimmed of blanks, one path, quotes dropped, then put
// back between double quotes; a relative path is made absolute against `dossier` (the running
// copy has another working folder than the copy that was started): the path the system
// reaches when the file exists, otherwise with its "." and ".." steps resolved as written.
// Empty stays empty. Bytes in, bytes out.
std::string commandeAbsolue(const std::string& ligneDeCommande, const std::string& dossier);

// The working folder of this process, as the system names it (bytes); empty when unknown.
std::string dossierCourant();

class InstanceUnique : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Transmise,  // a running copy took the command line: this copy ends
        Serveur,    // this copy is the running one and listens
        Seule,      // no channel could be had: this copy runs on its own, without listening
    };

    struct Delais {
        int reponseMs = 100000;         // a second copy waits this long for the running copy's answer
        int lectureMs = 5000;           // a connection has this long to send its whole message
        int attenteServeurMs = 10000;   // how long a copy waits for the lock holder to listen
    };

    // The longest command line a message may carry, in bytes.
    static constexpr qint32 LONGUEUR_MAX = 64 * 1024;
    // Connections served at once; more are closed at once (their copies try again).
    static constexpr int CONNEXIONS_MAX = 64;
    // Commands waiting for the frame; more are dropped.
    static constexpr int ATTENTE_MAX = 1024;

    explicit InstanceUnique(QString chemin = cheminCanal(), QObject* parent = nullptr);
    ~InstanceUnique() override;

    // Hands `commande` to this user's running copy, or becomes the running copy when none
    // answers (a socket left by a copy that crashed is removed first). Blocking; no message.
    Role demarrer(const std::string& commande);

    // From now on each command received is handed to `traitement`, one at a time, in the order
    // received; those received before wait until this call.
    void accepter(std::function<void(const std::string&)> traitement);

    // ---- Tests -------------------------------------------------------------------------------
    void definirDelais(const Delais& delais) { delais_ = delais; }
    // The user whose connections are served (this process's user by default).
    void definirUtilisateurAccepte(qint64 utilisateur) { utilisateur_ = utilisateur; }
    bool ecoute() const;
    int connexionsOuvertes() const { return int(connexions_.size()); }
    const QString& chemin() const { return chemin_; }

    // The bytes of a message carrying `commande`.
    static QByteArray message(const std::string& commande);

private:
    enum class Transmission { Faite, PasDeServeur, SansReponse };
    struct Connexion;

    Transmission transmettre(const std::string& commande);
    bool ecouter();
    void nouvellesConnexions();
    void lire(Connexion* connexion);
    void fermer(Connexion* connexion);
    void traiterEnAttente();

    QString chemin_;
    Delais delais_;
    qint64 utilisateur_;
    std::unique_ptr<QLockFile> verrou_;
    QLocalServer* serveur_ = nullptr;
    QList<Connexion*> connexions_;
    QList<std::string> enAttente_;
    std::function<void(const std::string&)> traitement_;
    bool enTraitement_ = false;
};

}  // namespace orv
