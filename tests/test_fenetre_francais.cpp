// Qt's own texts and formats in French for a user whose system speaks English: the viewer's
// open dialog (its buttons, columns, folder type and dates) and a text field's context menu.
// The test entry starts the application as the viewer does, for a user whose LC_ALL and LANG
// say en_US.UTF-8.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/Parametres.h"
#include "fenetres/cadre/wndMDI.h"

using namespace orv;

namespace {

// Fixed modification time given to each document, so the dialog's date column and the short format
// can be compared with one fixed string.
const QDateTime MODIFIE(QDate(2026, 12, 13), QTime(10, 5));

// Turns a model or header value into std::string, so the maps and gtest messages can hold it.
std::string texte(const QVariant& v) { return v.toString().toStdString(); }

}  // namespace

TEST(Francais, LeDialogueDOuvertureParleFrancais) {
    QTemporaryDir dossier;
    // A sub-folder gives the list a folder row, whose type column must read in French.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("Sous-dossier")));
    // A document of each kind: one of them passes the dialog's first filter.
    for (const char* nom : {"Plan.abf", "Plan.dge", "Plan.lgm"}) {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<TITRE>\r\n");
        f.close();
        // setFileTime needs an open file. Closing first flushes the write so it cannot move the
        // time set just after.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(MODIFIE, QFileDevice::FileModificationTime));
    }
    // The settings file lives in the temporary folder, so the user's own file is never read or
    // written.
    definirCheminFichierParametres(dossier.filePath(QStringLiteral("Orvanne.ini")).toStdString());
    const QString ancien = QDir::currentPath();
    // The test reads the rows of this folder, so it relies on the dialog starting in the current
    // directory; ancien restores it afterwards.
    QDir::setCurrent(dossier.path());
    wndMDI cadre;

    std::map<std::string, std::string> vu;  // what the dialog showed
    std::map<std::string, std::string> boutons;
    bool ouvert = false;
    QTimer::singleShot(0, &cadre, [&] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        ouvert = true;
        auto* vue = dialogue->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(vue, nullptr);
        // The folder is read on another thread: its rows come in a little later.
        QElapsedTimer t;
        t.start();
        // Pumps events 20 ms at a time, for up to 10 s, until two rows (the folder and the one
        // document) have their date column filled.
        while (t.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            const QAbstractItemModel* m = vue->model();
            if (m->rowCount(vue->rootIndex()) >= 2 && !m->index(0, 3, vue->rootIndex()).data().toString().isEmpty() &&
                !m->index(1, 3, vue->rootIndex()).data().toString().isEmpty())
                break;
        }
        const QAbstractItemModel* m = vue->model();
        // The header texts of the first four columns, kept by index.
        for (int c = 0; c < 4; ++c) vu["colonne " + std::to_string(c)] = texte(m->headerData(c, Qt::Horizontal));
        for (int r = 0; r < m->rowCount(vue->rootIndex()); ++r) {
            const std::string nom = texte(m->index(r, 0, vue->rootIndex()).data());
            vu[nom + " type"] = texte(m->index(r, 2, vue->rootIndex()).data());
            vu[nom + " date"] = texte(m->index(r, 3, vue->rootIndex()).data());
        }
        for (QAbstractButton* b : dialogue->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) boutons[texte(b->text())] = texte(b->objectName());
        // Rejecting closes the dialog, so Ouvrir returns without opening anything.
        dialogue->reject();
    });
    cadre.Ouvrir();
    QDir::setCurrent(ancien);
    definirCheminFichierParametres("");
    ASSERT_TRUE(ouvert);

    EXPECT_EQ(vu["colonne 0"], "Nom");
    EXPECT_EQ(vu["colonne 1"], "Taille");
    EXPECT_EQ(vu["colonne 2"], "Type");
    EXPECT_EQ(vu["colonne 3"], "Derni\xC3\xA8re modification");
    EXPECT_EQ(vu["Sous-dossier type"], "Dossier");
    int documents = 0;
    for (const char* nom : {"Plan.abf", "Plan.dge", "Plan.lgm"}) {
        const auto date = vu.find(std::string(nom) + " date");
        // Files hidden by the filter have no date entry. Counting those shown checks that exactly
        // one passes.
        if (date == vu.end()) continue;
        ++documents;
        EXPECT_EQ(date->second, "13/12/2026 10:05") << nom;
    }
    EXPECT_EQ(documents, 1);
    // On failure the message lists every button text seen.
    EXPECT_TRUE(boutons.count("&Ouvrir")) << "buttons: " << [&] {
        std::string t;
        for (const auto& [b, n] : boutons) t += b + " | ";
        return t;
    }();
    EXPECT_TRUE(boutons.count("Annuler"));
    EXPECT_FALSE(boutons.count("Cancel"));
}

TEST(Francais, LeMenuContextuelDUnChampDeTexteParleFrancais) {
    QLineEdit champ(QStringLiteral("texte"));
    champ.selectAll();
    // createStandardContextMenu hands back a new menu owned by the caller; the unique_ptr deletes
    // it.
    const std::unique_ptr<QMenu> menu(champ.createStandardContextMenu());
    ASSERT_NE(menu, nullptr);
    std::string textes;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) textes += texte(a->text()) + "|";
    for (const char* attendu : {"Cop&ier", "Co&uper", "Co&ller", "Tout s\xC3\xA9lectionner"})
        EXPECT_NE(textes.find(attendu), std::string::npos) << attendu << " in " << textes;
    // No English label may appear anywhere in the menu.
    for (const char* anglais : {"Copy", "Paste", "Select All", "Undo"})
        EXPECT_EQ(textes.find(anglais), std::string::npos) << anglais << " in " << textes;
}

TEST(Francais, LesFormatsSontFrancaisEtLEnvironnementResteCeluiDeLUtilisateur) {
    EXPECT_EQ(QLocale().name(), QStringLiteral("fr_FR"));
    // The system locale also formats day before month, with a 24-hour time.
    EXPECT_EQ(QLocale::system().toString(MODIFIE, QLocale::ShortFormat), QStringLiteral("13/12/2026 10:05"));
    // 2048 bytes give two decimals with a comma and a binary unit.
    EXPECT_EQ(QLocale::system().formattedDataSize(2048), QStringLiteral("2,00 Kio"));
    // Programs started from the viewer get the user's own language.
    ASSERT_NE(std::getenv("LC_ALL"), nullptr);
    EXPECT_STREQ(std::getenv("LC_ALL"), "en_US.UTF-8");
}
