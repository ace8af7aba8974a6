#include "platform/Ouvreur.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace orv {

bool ouvrirAvecLeSysteme(const std::string& adresse, bool locale) {
    const QUrl url = locale ? QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(adresse)))
                            : QUrl(QString::fromUtf8(adresse.data(), qsizetype(adresse.size())), QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace orv
