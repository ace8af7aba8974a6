#pragma once
// Message boxes of the viewer: the box of failure reports, the message routine `MSG_Afficher`
// and the centring of windows on the screen.
//
// Every box goes through `afficherBoite`. Boxes take the classic message-box style flags and
// return the classic code of the chosen button. While a `SimulateurBoites` exists (tests),
// boxes are recorded and answered without being shown, so that a test can check that "a box
// titled X with the text Y was shown" without blocking.

#include <QMessageBox>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Messages.h"

class QWidget;

namespace orv {

// Style flags: one button set, plus one icon, plus the default button.
namespace StyleBoite {
inline constexpr int OK = 0;
inline constexpr int OKAnnuler = 1;
inline constexpr int AbandonnerReessayerIgnorer = 2;
inline constexpr int OuiNonAnnuler = 3;
inline constexpr int OuiNon = 4;
inline constexpr int ReessayerAnnuler = 5;
inline constexpr int IconeArret = 16;
inline constexpr int IconeQuestion = 32;
inline constexpr int IconeExclamation = 48;
inline constexpr int IconeInformation = 64;
inline constexpr int DeuxiemeBoutonParDefaut = 256;
inline constexpr int TroisiemeBoutonParDefaut = 512;
}  // namespace StyleBoite

// Codes of the chosen button.
namespace BoutonBoite {
inline constexpr int OK = 1;
inline constexpr int Annuler = 2;
inline constexpr int Abandonner = 3;
inline constexpr int Reessayer = 4;
inline constexpr int Ignorer = 5;
inline constexpr int Oui = 6;
inline constexpr int Non = 7;
}  // namespace BoutonBoite

// A box as it was (or would have been) shown.
struct BoiteAffichee {
    std::string titre;
    std::string texte;
    int style = 0;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    std::vector<int> boutons;  // codes of its buttons, in order
    int boutonParDefaut = 0;   // code of its default button
    int reponse = 0;           // code returned
};

// Builds the modal box of a style, not shown. Unknown button sets give the OK button.
std::unique_ptr<QMessageBox> construireBoite(const std::string& titre, const std::string& texte, int style,
                                             QWidget* parent = nullptr);

// Shows a modal box (owned by the active window) and returns the code of the chosen button.
// The pointer is the arrow while the box is open, whatever pointer the caller put up.
int afficherBoite(const std::string& titre, const std::string& texte, int style, QWidget* parent = nullptr);

// While one exists, boxes are recorded and answered without being shown. Simulators nest: the
// latest one made receives the boxes.
class SimulateurBoites {
public:
    SimulateurBoites();
    ~SimulateurBoites();
    SimulateurBoites(const SimulateurBoites&) = delete;
    SimulateurBoites& operator=(const SimulateurBoites&) = delete;

    // The boxes shown so far, in order.
    const std::vector<BoiteAffichee>& boites() const { return boites_; }
    // A box with this title and text was shown.
    bool aAffiche(const std::string& titre, const std::string& texte) const;
    void effacer() { boites_.clear(); }

    // The answer to the following boxes: a button code, or a function of the box. By default
    // each box is answered with its default button.
    void repondre(int code);
    void repondre(std::function<int(const BoiteAffichee&)> reponse);

private:
    friend int afficherBoite(const std::string&, const std::string&, int, QWidget*);
    std::vector<BoiteAffichee> boites_;
    std::function<int(const BoiteAffichee&)> reponse_;
    SimulateurBoites* precedent_ = nullptr;
};

// Installs the viewer's handler of failure reports: a modal box with the failure description
// as text, the exclamation icon, an OK button and the procedure's name as title.
// Returns the previous handler.
GestionnaireEchecs installerBoitesEchec();

// ---- The message routine ------------------------------------------------------------------

// The failure being handled, captured inside a catch block.
struct EchecCourant {
    std::string description;
};
// Inside a catch block: the failure being handled; elsewhere a failure "Erreur Inconnue.".
EchecCourant echecCourant();

// What `MSG_Afficher` shows: a text, a number, the current failure, or (made empty) a value
// of another type.
class MessageAffiche {
public:
    enum class Sorte { Autre, Texte, Nombre, Echec };

    MessageAffiche() = default;
    MessageAffiche(const char* texte) : sorte_(Sorte::Texte), texte_(texte ? texte : "") {}
    MessageAffiche(std::string texte) : sorte_(Sorte::Texte), texte_(std::move(texte)) {}
    MessageAffiche(const QString& texte) : sorte_(Sorte::Texte), texte_(texte.toStdString()) {}
    template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
    MessageAffiche(N nombre) : sorte_(Sorte::Nombre), nombre_(double(nombre)) {}
    MessageAffiche(EchecCourant echec) : sorte_(Sorte::Echec), texte_(std::move(echec.description)) {}

    Sorte sorte() const { return sorte_; }
    const std::string& texte() const { return texte_; }
    double nombre() const { return nombre_; }

private:
    Sorte sorte_ = Sorte::Autre;
    std::string texte_;
    double nombre_ = 0;
};

// Shows a message under the program's title and returns the code of the chosen button, or 0:
//  - a text is shown with the given buttons (style flags); the result is the button chosen;
//  - the current failure with kind 1 is shown with its description; the result is 0;
//  - a number with kind 1 or 2 shows nothing; the result is 0;
//  - anything else shows "Message inconnu" with the exclamation icon; the result is 0.
// The hourglass is up for the routine's duration (the box itself has the arrow).
std::int16_t MSG_Afficher(const MessageAffiche& message, std::int16_t genre, std::int32_t boutons,
                          const std::string& procedure = std::string());

// ---- Windows ------------------------------------------------------------------------------

// Moves the window to the centre of the primary screen's available area, keeping its size;
// a window larger than the area goes to the area's top-left corner. Returns 0; a failure is
// reported under "SYS_Centrer".
std::int16_t SYS_Centrer(QWidget* fenetre);

}  // namespace orv
