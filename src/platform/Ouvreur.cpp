#include "platform/Ouvreur.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace orv {

namespace {

// A desktop entry: its first group, after blank lines and comments, is "[Desktop Entry]".
bool entreeBureau(const QByteArray& debut) {
    for (const QByteArray& ligne : debut.split('\n')) {
        const QByteArray l = ligne.trimmed();
        if (l.isEmpty() || l.startsWith('#')) continue;
        return l == "[Desktop Entry]";
    }
    return false;
}

}  // namespace

NatureFichierLocal natureFichierLocal(const std::string& chemin) {
    const QString nom = QFile::decodeName(QByteArray::fromStdString(chemin));
    // The file a chain of links leads to.
    const QString reel = QFileInfo(nom).canonicalFilePath();
    if (reel.isEmpty()) return NatureFichierLocal::Illisible;
    const QFileInfo cible(reel);
    if (cible.isDir()) return NatureFichierLocal::Document;
    // A pipe or a device is never read: it could block or never end.
    if (!cible.isFile()) return NatureFichierLocal::Illisible;
    QFile f(reel);
    if (!f.open(QIODevice::ReadOnly)) return NatureFichierLocal::Illisible;
    const QByteArray debut = f.read(4096);
    if (f.error() != QFileDevice::NoError) return NatureFichierLocal::Illisible;
    if (debut.startsWith("\x7F" "ELF") || debut.startsWith("#!") || entreeBureau(debut))
        return NatureFichierLocal::Programme;
    return NatureFichierLocal::Document;
}

bool ouvrirAvecLeSysteme(const std::string& adresse, bool locale) {
    if (locale && natureFichierLocal(adresse) != NatureFichierLocal::Document) return false;
    const QUrl url = locale ? QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(adresse)))
                            : QUrl(QString::fromUtf8(adresse.data(), qsizetype(adresse.size())), QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace orv
