// A fourth kind of document, registered with one line under a description of its own (the
// made-up kind of tests/support/TypeFactice.h): the open dialog's filter, the settings file,
// a window, its parameters dialog, the search dialog's scope, printing and the copy, and every
// command of orvanne-outil take it without a line of theirs naming it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Parametres.h"
#include "fenetres/base/BoitesMessage.h"
#include "fenetres/cadre/wndMDI.h"
#include "fenetres/dialogues/dlgParametres.h"
#include "fenetres/dialogues/wndCommentaire.h"
#include "outil/Commandes.h"
#include "platform/FichierIni.h"
#include "platform/FichierParametres.h"
#include "fenetres/dialogues/dlgRechercher.h"
#include "sortie/Copie.h"
#include "support/Fenetres.h"
#include "support/TypeFactice.h"
#include "support/CadreEssai.h"

using namespace orv;

namespace {

// What `commande` writes on standard output, and its result.
std::string sortieDe(const std::function<int()>& commande, int& code) {
    std::fflush(stdout);
    std::FILE* fichier = std::tmpfile();
    const int sauve = dup(1);
    dup2(fileno(fichier), 1);
    code = commande();
    std::fflush(stdout);
    dup2(sauve, 1);
    close(sauve);
    std::rewind(fichier);
    std::string texte;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, fichier)) > 0;) texte.append(tampon, n);
    std::fclose(fichier);
    return texte;
}

int lancerOutil(const QStringList& arguments, std::string* sortie = nullptr) {
    int code = -1;
    const std::string texte =
        sortieDe([&] { return orv::outil::executer(QStringList{"orvanne-outil"} + arguments); }, code);
    if (sortie) *sortie = texte;
    return code;
}

struct Factice : test::CadreEssai {

    void SetUp() override {
        preparer();
        test::enregistrerFactice();
        montrerCadre(900, 700);
        cadre->chargerAvecLigneDeCommande(QString());
    }
    void TearDown() override {
        if (dlgRechercher* d = dlgRechercher::instance()) delete d;
        fermer();
    }
    std::string chemin(const char* nom) const { return dossier.filePath(QString::fromUtf8(nom)).toStdString(); }
    FenetreDocument* ouvrirParDialogue(const std::string& c) {
        cadre->choisirFichier = [c] { return QString::fromStdString(c); };
        cadre->Ouvrir();
        QApplication::processEvents();
        return qobject_cast<FenetreDocument*>(cadre->fenDocumentCourant());
    }
    std::string cle(const char* nom) const {
        return lireEntreeIni(cheminFichierParametres(), SECTION_AFFICHAGE, nom).value_or("(absente)");
    }
};

}  // namespace

TEST_F(Factice, FiltreDOuvertureEtClesDuFichierDeParametres) {
    EXPECT_EQ(filtresOuverture(),
              QStringList({QStringLiteral("Logigramme (*.lgm)"), QString::fromUtf8("Diagramme d'enchaînement (*.dge)"),
                           QStringLiteral("Arbre Fonctionnel (*.abf)"), QStringLiteral("Document factice (*.fac)"),
                           QStringLiteral("Tous fichiers (*.*)")}));
    // The start-up wrote the kind's one key with its default, after the three kinds' keys.
    EXPECT_EQ(cle("Couleur Factice"), "1");
    QFile fichier(QString::fromStdString(cheminFichierParametres()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QString texte = QString::fromLatin1(fichier.readAll());
    EXPECT_GT(texte.indexOf(QStringLiteral("Couleur Factice=1")),
              texte.indexOf(QStringLiteral("Sauvegarde architecture Arbre=1")));
    EXPECT_LT(texte.indexOf(QStringLiteral("Couleur Factice=1")), texte.indexOf(QStringLiteral("[Browser]")));

    // A value of the file becomes the kind's default, and a new window's flag.
    ecrireEntreeIni(cheminFichierParametres(), SECTION_AFFICHAGE, "Couleur Factice", "0");
    ChargerParametres();
    FenetreDocument* f = ouvrirParDialogue(chemin("abc.fac"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), test::CONTROLE_COULEUR));
}

TEST_F(Factice, FenetreEtDialogueDeParametresDecritsParLeType) {
    FenetreDocument* f = ouvrirParDialogue(chemin("abcd.fac"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Tag(), QStringLiteral("Document Factice"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Factice [abcd]"));
    EXPECT_EQ(OUT_CompterFenetresDocument(), 1);
    // Chosen again, the open window comes forward instead of a second one.
    ouvrirParDialogue(chemin("abcd.fac"));
    EXPECT_EQ(OUT_CompterFenetresDocument(), 1);

    // The dialog is built from the description: its caption, size and one box, no options.
    std::unique_ptr<dlgParametres> d = creerDialogueParametres(test::TYPE_FACTICE, f);
    d->remplir(*f);
    EXPECT_EQ(d->objectName(), QStringLiteral("dlgParametresFactice"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Paramètres Factice"));
    EXPECT_EQ(d->size(), QSize(d->pixelsX(4185), d->pixelsY(1200)));
    EXPECT_EQ(d->findChildren<QCheckBox*>().size(), 1);
    EXPECT_EQ(d->FramOptions, nullptr);
    QCheckBox* couleur = d->caseDe(test::CONTROLE_COULEUR);
    ASSERT_NE(couleur, nullptr);
    EXPECT_EQ(couleur->text(), QString::fromUtf8("Boîte en couleur"));
    EXPECT_TRUE(couleur->isChecked());
    EXPECT_FALSE(d->btnOK->isEnabled());

    // A click: the window, the default and the key at once; the third box is no longer red.
    const auto& doc = static_cast<test::DocumentFactice&>(f->document());
    const RectL b3 = doc.boite(3);
    auto rougeAuMilieu = [&] {
        QApplication::processEvents();
        const QImage image = f->picCadre->grab().toImage();
        const PointL p = f->document().mapping(f->vue).versPhysique({b3.gauche + 10, b3.haut + 10});
        return image.pixelColor(p.x, p.y) == QColor(255, 0, 0);
    };
    EXPECT_TRUE(rougeAuMilieu());
    couleur->click();
    EXPECT_FALSE(drapeau(f->document().drapeauxAffichage(), test::CONTROLE_COULEUR));
    EXPECT_FALSE(drapeau(parametres().affichageDe(test::TYPE_FACTICE).defauts, test::CONTROLE_COULEUR));
    EXPECT_EQ(cle("Couleur Factice"), "0");
    EXPECT_FALSE(rougeAuMilieu());
    // "Annuler" puts the opening values back, in the window and the file.
    d->btnAnnuler->click();
    EXPECT_TRUE(drapeau(f->document().drapeauxAffichage(), test::CONTROLE_COULEUR));
    EXPECT_EQ(cle("Couleur Factice"), "1");
    EXPECT_TRUE(rougeAuMilieu());
}

TEST_F(Factice, RechercheDansLesDocumentsDuType) {
    FenetreDocument* f = ouvrirParDialogue(chemin("abc.fac"));
    FenetreDocument* g = ouvrirParDialogue(chemin("wxyz.fac"));
    ASSERT_TRUE(f && g);
    g->mnuEdition[3]->trigger();
    QApplication::processEvents();
    dlgRechercher* d = dlgRechercher::instance();
    ASSERT_NE(d, nullptr);
    // One option a kind, the made-up kind's last; only those with a window are enabled.
    ASSERT_EQ(d->optTypes.size(), 4u);
    QRadioButton* option = d->optionType(test::TYPE_FACTICE);
    ASSERT_EQ(option, d->optTypes.back().second);
    EXPECT_EQ(option->text(), QStringLiteral("Documents &factices"));
    EXPECT_TRUE(option->isEnabled());
    EXPECT_FALSE(d->optionType(DocumentKind("ABF"))->isEnabled());
    // The frame and the dialog grow by a line: the fourth option is inside both.
    EXPECT_TRUE(d->cadDomaine->rect().contains(option->geometry()));
    EXPECT_TRUE(d->rect().contains(d->cadDomaine->geometry()));

    // Its scope: the boxes of both windows, in window order, each brought forward.
    option->click();
    d->ediRechercher->setText(QString::fromUtf8("boîte 3"));
    d->btnSuivant_Click();
    EXPECT_EQ(d->pas.nNbRecherche(), 3 + 4);
    EXPECT_EQ(cadre->fenDocumentCourant(), f);
    d->btnSuivant_Click();
    EXPECT_EQ(cadre->fenDocumentCourant(), g);
    EXPECT_TRUE(boites->boites().empty());
}

TEST_F(Factice, CopieParLaFenetre) {
    FenetreDocument* f = ouvrirParDialogue(chemin("abc.fac"));
    ASSERT_NE(f, nullptr);
    f->mnuCopier[1]->trigger();
    EXPECT_TRUE(boites->boites().empty());
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(m && m->hasFormat(QString::fromLatin1(MIME_PNG)));
    QImage image;
    ASSERT_TRUE(image.loadFromData(m->data(QString::fromLatin1(MIME_PNG)), "PNG"));
    EXPECT_EQ(image.size(), QSize(3 * 150 + 50, 140));
    EXPECT_EQ(image.pixelColor(360, 60), QColor(255, 0, 0));
}

TEST_F(Factice, ChaqueCommandeDeLOutil) {
    const QString doc = QString::fromStdString(chemin("abc.fac"));
    QFile(doc).open(QIODevice::WriteOnly);
    std::string sortie;

    ASSERT_EQ(lancerOutil({"info", doc}, &sortie), 0);
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(sortie)).object();
    EXPECT_EQ(info.value("type").toString(), QStringLiteral("FACTICE"));
    EXPECT_EQ(info.value("nbBoites").toInt(), 3);

    const QString png = QString::fromStdString(chemin("abc.png"));
    ASSERT_EQ(lancerOutil({"exporter", doc, png}), 0);
    EXPECT_EQ(QImage(png).size(), QSize(3 * 150 + 50, 140));

    const QString pdf = QString::fromStdString(chemin("abc.pdf"));
    ASSERT_EQ(lancerOutil({"imprimer", doc, pdf}), 0);
    QFile fichierPdf(pdf);
    ASSERT_TRUE(fichierPdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichierPdf.readAll().startsWith("%PDF"));

    ASSERT_EQ(lancerOutil({"chercher", QString::fromUtf8("boîte 2"), doc}, &sortie), 0);
    const QJsonObject trouve = QJsonDocument::fromJson(QByteArray::fromStdString(sortie)).object();
    EXPECT_EQ(trouve.value("strType").toString(), QString::fromUtf8("Boîte"));
    EXPECT_EQ(trouve.value("nIndiceElt").toInt(), 2);

    // The third box's reference, to a tree missing beside the document.
    EXPECT_EQ(lancerOutil({"liens", doc}, &sortie), 1);
    const QJsonObject lien = QJsonDocument::fromJson(QByteArray::fromStdString(sortie)).object();
    EXPECT_EQ(lien.value("element").toString(), QString::fromUtf8("Boîte 3"));
    EXPECT_EQ(lien.value("strFichier").toString(), QStringLiteral("AUTRE.ABF"));
    EXPECT_EQ(lien.value("action").toString(), QStringLiteral("viewer"));
}
