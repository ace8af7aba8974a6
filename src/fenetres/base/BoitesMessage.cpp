/*
 * Turns classic message-box style flags into a Qt box: the low four bits pick the button set, the
 * next four the icon, and bits 8 to 11 the index of the default button. `afficherBoite` first
 * describes the box as a `BoiteAffichee`. If a simulator is registered, it records the box and
 * answers it. Without a `QApplication`, the text goes to the error output. Otherwise the modal box
 * is built, run, and the clicked standard button is mapped back to its code. Simulators form a
 * stack through one static pointer and each simulator's `precedent_`.
 */
#include "fenetres/base/BoitesMessage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/Version.h"
#include "docread/Nombres.h"
#include "platform/Curseur.h"

namespace orv {

namespace {

// The latest simulator, or null. It is returned by reference so that the constructor and
// destructor can reassign it.
SimulateurBoites*& simulateurCourant() {
    static SimulateurBoites* simulateur = nullptr;
    return simulateur;
}

struct Bouton {
    QMessageBox::StandardButton standard;
    int code;
};

// Example: style 3 + 32 + 256 = 291 gives 291 & 0x0F = 3, so Oui, Non, Annuler. Button-set values
// 6 to 15 fall to the default and give OK alone.
std::vector<Bouton> boutonsDuStyle(int style) {
    switch (style & 0x0F) {
        case StyleBoite::OKAnnuler:
            return {{QMessageBox::Ok, BoutonBoite::OK}, {QMessageBox::Cancel, BoutonBoite::Annuler}};
        case StyleBoite::AbandonnerReessayerIgnorer:
            return {{QMessageBox::Abort, BoutonBoite::Abandonner},
                    {QMessageBox::Retry, BoutonBoite::Reessayer},
                    {QMessageBox::Ignore, BoutonBoite::Ignorer}};
        case StyleBoite::OuiNonAnnuler:
            return {{QMessageBox::Yes, BoutonBoite::Oui},
                    {QMessageBox::No, BoutonBoite::Non},
                    {QMessageBox::Cancel, BoutonBoite::Annuler}};
        case StyleBoite::OuiNon:
            return {{QMessageBox::Yes, BoutonBoite::Oui}, {QMessageBox::No, BoutonBoite::Non}};
        case StyleBoite::ReessayerAnnuler:
            return {{QMessageBox::Retry, BoutonBoite::Reessayer}, {QMessageBox::Cancel, BoutonBoite::Annuler}};
        default:
            return {{QMessageBox::Ok, BoutonBoite::OK}};
    }
}

QMessageBox::Icon iconeDuStyle(int style) {
    // For style 291, 291 & 0xF0 = 32, so the Question icon. An icon nibble such as 80 matches no
    // case and gives no icon.
    switch (style & 0xF0) {
        case StyleBoite::IconeArret: return QMessageBox::Critical;
        case StyleBoite::IconeQuestion: return QMessageBox::Question;
        case StyleBoite::IconeExclamation: return QMessageBox::Warning;
        case StyleBoite::IconeInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// For style 291, (291 >> 8) & 0x0F = 1 picks the second button. An index past the set falls back
// to the first: OK + 512 asks for index 2 of a one-button set and gets 0.
std::size_t indiceParDefaut(int style, std::size_t nombre) {
    const std::size_t indice = std::size_t((style >> 8) & 0x0F);
    return indice < nombre ? indice : 0;
}

// The French captions of the buttons.
QString libelleBouton(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Ok: return QStringLiteral("OK");
        case QMessageBox::Cancel: return QStringLiteral("Annuler");
        case QMessageBox::Abort: return QStringLiteral("&Abandonner");
        case QMessageBox::Retry: return QStringLiteral("&Réessayer");
        case QMessageBox::Ignore: return QStringLiteral("&Ignorer");
        case QMessageBox::Yes: return QStringLiteral("&Oui");
        case QMessageBox::No: return QStringLiteral("&Non");
        default: return QString();
    }
}

// The same button order and default that `construireBoite` uses, so a simulator's record and the
// fallback answers match the shown box.
BoiteAffichee decrire(const std::string& titre, const std::string& texte, int style) {
    BoiteAffichee boite;
    boite.titre = titre;
    boite.texte = texte;
    boite.style = style;
    boite.icone = iconeDuStyle(style);
    const auto boutons = boutonsDuStyle(style);
    for (const Bouton& b : boutons) boite.boutons.push_back(b.code);
    boite.boutonParDefaut = boutons[indiceParDefaut(style, boutons.size())].code;
    return boite;
}

}  // namespace

std::unique_ptr<QMessageBox> construireBoite(const std::string& titre, const std::string& texte, int style,
                                             QWidget* parent) {
    auto boite = std::make_unique<QMessageBox>(parent);
    boite->setWindowTitle(QString::fromStdString(titre));
    boite->setText(QString::fromStdString(texte));
    // Plain text, so characters that Qt could read as markup are shown literally.
    boite->setTextFormat(Qt::PlainText);
    boite->setIcon(iconeDuStyle(style));
    // Modal to its parent window when there is one, otherwise to the whole application.
    boite->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const auto boutons = boutonsDuStyle(style);
    QMessageBox::StandardButtons ensemble;
    for (const Bouton& b : boutons) ensemble |= b.standard;
    boite->setStandardButtons(ensemble);
    // The captions can only be set after `setStandardButtons` creates the buttons, and `button()`
    // is checked because it can return null.
    for (const Bouton& b : boutons)
        if (QAbstractButton* bouton = boite->button(b.standard)) bouton->setText(libelleBouton(b.standard));
    boite->setDefaultButton(boutons[indiceParDefaut(style, boutons.size())].standard);
    return boite;
}

int afficherBoite(const std::string& titre, const std::string& texte, int style, QWidget* parent) {
    BoiteAffichee boite = decrire(titre, texte, style);
    // With a simulator, nothing is shown. The answer comes from `reponse_` or else the default
    // button, and it is stored in the recorded box before being returned.
    if (SimulateurBoites* simulateur = simulateurCourant()) {
        int reponse = simulateur->reponse_ ? simulateur->reponse_(boite) : boite.boutonParDefaut;
        boite.reponse = reponse;
        simulateur->boites_.push_back(std::move(boite));
        return reponse;
    }
    // A `QCoreApplication` that is not a `QApplication` has no widgets, so no box can be opened.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No window system (the command-line tool): the message goes to the error output.
        std::fprintf(stderr, "%s : %s\n", titre.c_str(), texte.c_str());
        return boite.boutonParDefaut;
    }
    if (!parent) parent = QApplication::activeWindow();
    auto fenetre = construireBoite(titre, texte, style, parent);
    // Held across `exec()`, so the arrow stays up while the box is open, whatever cursor the
    // caller set.
    CurseurFleche fleche;
    fenetre->exec();
    // A click that maps to none of the style's buttons, or no click at all, falls through the loop
    // below.
    const QMessageBox::StandardButton choisi = fenetre->standardButton(fenetre->clickedButton());
    for (const Bouton& b : boutonsDuStyle(style))
        if (b.standard == choisi) return b.code;
    // Closed without a button: the cancel button when there is one, otherwise the first.
    const auto& codes = boite.boutons;
    // Example: an OuiNon box closed without a click has no Annuler, so it returns Oui, the first
    // code.
    if (std::find(codes.begin(), codes.end(), BoutonBoite::Annuler) != codes.end()) return BoutonBoite::Annuler;
    return codes.front();
}

// Pushes this simulator; boxes go to it until it is destroyed.
SimulateurBoites::SimulateurBoites() : precedent_(simulateurCourant()) { simulateurCourant() = this; }

SimulateurBoites::~SimulateurBoites() {
    // It pops only when it is on top; destroyed out of order, it leaves the current pointer
    // unchanged.
    if (simulateurCourant() == this) simulateurCourant() = precedent_;
}

bool SimulateurBoites::aAffiche(const std::string& titre, const std::string& texte) const {
    return std::any_of(boites_.begin(), boites_.end(),
                       [&](const BoiteAffichee& b) { return b.titre == titre && b.texte == texte; });
}

void SimulateurBoites::repondre(int code) {
    // The code is captured by value, so every later box gets the same answer.
    reponse_ = [code](const BoiteAffichee&) { return code; };
}

void SimulateurBoites::repondre(std::function<int(const BoiteAffichee&)> reponse) { reponse_ = std::move(reponse); }

GestionnaireEchecs installerBoitesEchec() {
    return installerGestionnaireEchecs([](const std::string& titre, const std::string& description) {
        afficherBoite(titre, description, StyleBoite::OK + StyleBoite::IconeExclamation);
    });
}

EchecCourant echecCourant() {
    // Outside a catch block there is no current exception, hence the fixed text.
    if (!std::current_exception()) return {"Erreur Inconnue."};
    return {descriptionEchecCourant()};
}

std::int16_t MSG_Afficher(const MessageAffiche& message, std::int16_t genre, std::int32_t boutons,
                          const std::string& /*procedure*/) {
    CurseurSablier sablier;
    try {
        switch (message.sorte()) {
            case MessageAffiche::Sorte::Texte:
                return std::int16_t(afficherBoite(TITRE_PROGRAMME, message.texte(), boutons));
            case MessageAffiche::Sorte::Echec:
                // Only kind 1 shows a failure. Other kinds fall to the "Message inconnu" box.
                if (genre == 1) {
                    afficherBoite(TITRE_PROGRAMME, message.texte(), boutons);
                    return 0;
                }
                break;
            case MessageAffiche::Sorte::Nombre:
                if (genre == 1 || genre == 2) return 0;
                break;
            case MessageAffiche::Sorte::Autre:
                break;
        }
        // This is reached by a failure of a kind other than 1, a number of a kind other than 1 or
        // 2, and `Autre`. Style 48 is the OK button with the exclamation icon.
        afficherBoite(TITRE_PROGRAMME, "Message inconnu", StyleBoite::IconeExclamation);
        return 0;
    } catch (...) {
        // Failures carry no number here: the box says so under the program's title.
        protegerEnSilence([] { afficherBoite(TITRE_PROGRAMME, "Erreur Inconnue.", StyleBoite::IconeExclamation); });
        return 0;
    }
}

std::int16_t SYS_Centrer(QWidget* fenetre) {
    proteger("SYS_Centrer", [&] {
        // The failures are thrown inside `proteger`, and the routine returns 0 whether or not it
        // moved the window.
        if (!fenetre) throw Echec("Objet requis");
        QScreen* ecran = QGuiApplication::primaryScreen();
        if (!ecran) throw Echec("Aucun écran");
        const QRect zone = ecran->availableGeometry();
        const QSize taille = fenetre->frameGeometry().size();
        // Example: an area 1920 wide and a window 800 wide give (1920 − 800) / 2 = 560. A window
        // wider than the area gives a negative half, clamped to 0.
        const int gauche = std::max<int>(0, versEntier32((zone.width() - taille.width()) / 2.0));
        const int haut = std::max<int>(0, versEntier32((zone.height() - taille.height()) / 2.0));
        fenetre->move(zone.x() + gauche, zone.y() + haut);
    });
    return 0;
}

}  // namespace orv
