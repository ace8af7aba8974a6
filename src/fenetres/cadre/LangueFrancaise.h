#pragma once
// French for Qt's own texts and formats too, whatever the system's language: the standard
// dialogs (the open dialog's columns, buttons and folder types), the context menus of text
// fields, and dates, sizes and numbers as the toolkit writes them.
//
// Qt reads the system's locale once, when the application is made: an object of this class
// made before the application has it read as French; `installer`, once the application
// exists, puts the process's environment and the C library's locale back as they were (so
// that programs started from the viewer get the user's own), makes French the default locale
// and loads Qt's French translations (Debian's qt6-translations-l10n).

#include <QByteArray>
#include <QTranslator>

namespace orv {

class LangueFrancaise {
public:
    LangueFrancaise();
    LangueFrancaise(const LangueFrancaise&) = delete;
    LangueFrancaise& operator=(const LangueFrancaise&) = delete;

    // Once the application exists. True when Qt's translations were found and installed.
    bool installer();

private:
    // Texts that Qt has moved to a context of their own while the translations still give them
    // under their former one: the file types of the open dialog ("Folder", "Drive", ...).
    class TextesDeplaces : public QTranslator {
    public:
        explicit TextesDeplaces(const QTranslator& traduction) : traduction_(traduction) {}
        QString translate(const char* contexte, const char* texte, const char* precision = nullptr,
                          int n = -1) const override;
        bool isEmpty() const override { return false; }

    private:
        const QTranslator& traduction_;
    };

    bool avaitLcAll_ = false;
    QByteArray lcAll_;
    QTranslator traductionQt_;
    TextesDeplaces textesDeplaces_{traductionQt_};
};

}  // namespace orv
