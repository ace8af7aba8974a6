#include "fenetres/cadre/LangueFrancaise.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>

#include <clocale>
#include <cstring>

namespace orv {

LangueFrancaise::LangueFrancaise() : avaitLcAll_(qEnvironmentVariableIsSet("LC_ALL")), lcAll_(qgetenv("LC_ALL")) {
    // Qt takes its own data for the locale named here (it need not be installed in the system).
    qputenv("LC_ALL", "fr_FR.UTF-8");
}

bool LangueFrancaise::installer() {
    // The system's locale as Qt keeps it is read now, if it was not yet.
    (void)QLocale::system();
    if (avaitLcAll_)
        qputenv("LC_ALL", lcAll_);
    else
        qunsetenv("LC_ALL");
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    const QLocale francais(QLocale::French, QLocale::France);
    for (const QString& dossier :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("/usr/share/qt6/translations")}) {
        if (traductionQt_.load(francais, QStringLiteral("qtbase"), QStringLiteral("_"), dossier)) {
            QCoreApplication::installTranslator(&textesDeplaces_);
            return QCoreApplication::installTranslator(&traductionQt_);
        }
    }
    return false;
}

QString LangueFrancaise::TextesDeplaces::translate(const char* contexte, const char* texte, const char* precision,
                                                   int n) const {
    if (contexte && std::strcmp(contexte, "QAbstractFileIconProvider") == 0)
        return traduction_.translate("QFileDialog", texte, precision, n);
    return {};
}

}  // namespace orv
