#include "navigation/Adresse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <array>

#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "platform/Ouvreur.h"

namespace orv {

namespace {

bool separateur(char c) { return c == '/' || c == '\\'; }

std::string remplacerBarres(std::string texte) {
    for (char& c : texte)
        if (c == '|') c = ':';
    return texte;
}

// The length of the scheme that starts the text ("http" in "http://..."), 0 when it has none:
// a letter, then letters, digits, "+", "-" or ".", then ":".
std::size_t longueurSchema(std::string_view t) {
    auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (t.empty() || !lettre(t[0])) return 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ':') return i;
        if (!lettre(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

// The byte length of the UTF-8 character that starts at i.
std::size_t longueurCaractere(std::string_view t, std::size_t i) {
    std::size_t j = i + 1;
    while (j < t.size() && (static_cast<unsigned char>(t[j]) & 0xC0) == 0x80) ++j;
    return j - i;
}

QString plier(const QString& nom) { return nom.normalized(QString::NormalizationForm_C).toCaseFolded(); }

// Local files that would start a program rather than show a document.
bool programme(const QString& chemin) {
    static constexpr std::array<const char*, 20> TYPES = {
        "application/x-executable",   "application/x-pie-executable", "application/x-sharedlib",
        "application/x-shellscript",  "application/x-desktop",        "application/x-ms-dos-executable",
        "application/x-msdownload",   "application/vnd.microsoft.portable-executable",
        "application/x-msi",          "application/x-bat",            "application/x-perl",
        "text/x-python",              "text/x-python3",               "application/x-ruby",
        "application/x-java-archive", "application/x-java-jnlp-file", "application/vnd.appimage",
        "application/x-csh",          "application/x-powershell",     "application/x-ms-shortcut"};
    static constexpr std::array<const char*, 18> SUFFIXES = {"desktop", "sh",  "bash", "csh", "run", "bin",
                                                             "appimage", "exe", "com",  "bat", "cmd", "msi",
                                                             "jar",     "jnlp", "py",   "pl",  "rb",  "lnk"};
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix().toLower();
    for (const char* s : SUFFIXES)
        if (suffixe == QLatin1String(s)) return true;
    // The contents tell a program without a telling name only when it may be run at all.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        info, info.isExecutable() ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
    for (const char* t : TYPES)
        if (type.inherits(QLatin1String(t))) return true;
    return false;
}

}  // namespace

bool estAdresseAbsolue(const std::string& cible) {
    const std::string t = remplacerBarres(cible);
    if (!t.empty() && separateur(t[0])) return true;
    // A scheme ("http:"), or a drive letter followed by a separator ("C:/", written "C|/").
    const std::size_t n = longueurSchema(t);
    return n > 1 || (n == 1 && t.size() > 2 && separateur(t[2]));
}

bool GES_EtablirURLComplet(const std::string& cible, const std::string& chemin, std::string& adresse) {
    return proteger("GES_EtablirURLComplet", false, [&]() -> bool {
        if (estAdresseAbsolue(cible)) {
            adresse = remplacerBarres(cible);
            return true;
        }
        std::string dossier = chemin;
        // A folder address given as an address ("file:///C|/Docs/") writes its drive the way
        // targets do; a folder of the disk is taken as it is, "|" in its names included.
        bool adresseDossier = true;
        if (const auto p = dossier.find("///"); p != std::string::npos)
            dossier.erase(0, p + 3);
        else if (const auto q = dossier.find("//"); q != std::string::npos)
            dossier.erase(0, q + 2);
        else
            adresseDossier = false;
        std::string_view reste = cible;
        while (reste.size() >= 2 && reste.substr(0, 2) == "..") {
            // The ".." and the character after it.
            reste.remove_prefix(reste.size() > 2 ? 2 + longueurCaractere(reste, 2) : 2);
            // Without a folder address there is nothing to climb: the ".." goes without effect.
            if (dossier.empty()) continue;
            bool trouve = false;
            for (std::size_t i = dossier.size() - 1; i-- > 0;) {
                if (separateur(dossier[i])) {
                    dossier.resize(i + 1);
                    trouve = true;
                    break;
                }
            }
            if (!trouve) return false;
        }
        adresse = (adresseDossier ? remplacerBarres(dossier) : dossier) + remplacerBarres(std::string(reste));
        return true;
    });
}

std::string dossierDocument(const std::string& cheminFichier) {
    const QString nom = QFile::decodeName(QByteArray::fromStdString(cheminFichier));
    QString dossier = QDir::cleanPath(QFileInfo(nom).absolutePath());
    if (!dossier.endsWith('/')) dossier += '/';
    return QFile::encodeName(dossier).toStdString();
}

// ---- Letter case ----------------------------------------------------------------------------

const QHash<QString, QStringList>& ResolveurSansCasse::entrees(const QString& dossier) {
    auto it = dossiers_.find(dossier);
    if (it != dossiers_.end()) return *it;
    QHash<QString, QStringList> parNom;
    const QStringList noms =
        QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : noms) parNom[plier(n)].append(n);
    return *dossiers_.insert(dossier, std::move(parNom));
}

std::optional<QString> ResolveurSansCasse::resoudre(const QString& chemin) {
    if (!chemin.startsWith('/')) return std::nullopt;
    const QString propre = QDir::cleanPath(chemin);
    const auto connu = chemins_.constFind(propre);
    if (connu != chemins_.constEnd()) return *connu;
    std::optional<QString> trouve = chercher(propre);
    chemins_.insert(propre, trouve);
    return trouve;
}

std::optional<QString> ResolveurSansCasse::chercher(const QString& propre) {
    if (QFileInfo::exists(propre)) return propre;
    QString courant = QStringLiteral("/");
    for (const QString& nom : propre.split('/', Qt::SkipEmptyParts)) {
        const QString suivant = courant.endsWith('/') ? courant + nom : courant + '/' + nom;
        if (QFileInfo::exists(suivant)) {
            courant = suivant;
            continue;
        }
        const QHash<QString, QStringList>& liste = entrees(courant);
        const auto trouve = liste.constFind(plier(nom));
        if (trouve == liste.constEnd() || trouve->size() != 1) return std::nullopt;
        courant = courant.endsWith('/') ? courant + trouve->front() : courant + '/' + trouve->front();
    }
    return QFileInfo::exists(courant) ? std::optional<QString>(courant) : std::nullopt;
}

NatureFichierLocal ResolveurSansCasse::nature(const QString& chemin) {
    auto it = natures_.constFind(chemin);
    if (it != natures_.constEnd()) return *it;
    // The first bytes tell a program whatever its name; the name and the type tell the others.
    NatureFichierLocal n = natureFichierLocal(QFile::encodeName(chemin).toStdString());
    if (n == NatureFichierLocal::Document && QFileInfo(chemin).isFile() && programme(chemin))
        n = NatureFichierLocal::Programme;
    natures_.insert(chemin, n);
    return n;
}

bool ResolveurSansCasse::estProgramme(const QString& chemin) { return nature(chemin) == NatureFichierLocal::Programme; }

// ---- Destination --------------------------------------------------------------------------------

Destination destinationReference(const std::string& cible, const std::string& chemin, ResolveurSansCasse* resolveur) {
    Destination d;
    if (cible.find_first_not_of(' ') == std::string::npos) return d;
    std::string adresse;
    if (!GES_EtablirURLComplet(cible, chemin, adresse)) return d;
    d.composee = true;
    d.adresse = adresse;

    QString local;
    if (!adresse.empty() && separateur(adresse[0])) {
        local = QFile::decodeName(QByteArray::fromStdString(adresse));
    } else if (const std::size_t n = longueurSchema(adresse); n > 0) {
        const QString schema = QString::fromStdString(adresse.substr(0, n)).toLower();
        if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("ftp") ||
            schema == QLatin1String("mailto")) {
            d.action = ActionAdresse::Ouvreur;
            return d;
        }
        if (schema != QLatin1String("file")) return d;
        // "file:" then the path, with or without an authority.
        const QUrl url(QString::fromUtf8(adresse.data(), qsizetype(adresse.size())), QUrl::TolerantMode);
        local = url.isValid() ? url.toLocalFile() : QString();
        if (local.isEmpty()) return d;
    } else {
        // Relative to nothing: never resolved against the viewer's own working folder.
        return d;
    }

    // Documents written on another system may separate their names with backslashes.
    local.replace('\\', '/');
    local = QDir::cleanPath(local);
    d.locale = true;
    ResolveurSansCasse propre;
    if (!resolveur) resolveur = &propre;
    const std::optional<QString> trouve = resolveur->resoudre(local);
    if (trouve) {
        d.existe = true;
        local = *trouve;
    }
    d.adresse = QFile::encodeName(local).toStdString();
    const QFileInfo info(local);
    if (d.existe) {
        switch (resolveur->nature(local)) {
            case NatureFichierLocal::Programme:
                d.refusee = true;
                return d;
            case NatureFichierLocal::Illisible:
                // What cannot be read for its first bytes is taken for missing.
                d.existe = false;
                break;
            case NatureFichierLocal::Document:
                break;
        }
    }
    const bool document = !(d.existe && info.isDir()) && typeDuChemin(info.fileName().toStdString()) != nullptr;
    d.action = document ? ActionAdresse::Visionneuse : ActionAdresse::Ouvreur;
    return d;
}

const char* nomAction(ActionAdresse action) {
    switch (action) {
        case ActionAdresse::Visionneuse: return "viewer";
        case ActionAdresse::Ouvreur: return "ouvreur";
        case ActionAdresse::Aucune: break;
    }
    return "aucune";
}

}  // namespace orv
