/*
 * Keeps a single comment pop-up for the whole run in a function-local guarded pointer. Afficher
 * creates the window on first use and sizes it to the text with a measuring surface.
 * SYS_AfficherCommentaire then moves it, shows it and raises it, so Afficher must come first: with
 * no window yet, that function does nothing. Fermer drops the pointer and defers the deletion, and
 * the destructor unregisters the window from the frame services that the constructor registered it
 * with.
 */
#include "fenetres/dialogues/wndCommentaire.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "app/Messages.h"
#include "fenetres/base/ServicesCadre.h"
#include "platform/Export.h"
#include "platform/SurfaceQt.h"
#include "view/Surface.h"

namespace orv {

namespace {

// The tallest window the window systems accept.
constexpr std::int32_t HAUTEUR_MAXIMALE_FENETRE = 32767;

// Being a QPointer, it turns null by itself once the widget is deleted, for example through
// WA_DeleteOnClose, so instance() never returns a destroyed window.
QPointer<wndCommentaire>& unique() {
    static QPointer<wndCommentaire> fenetre;
    return fenetre;
}

Police policeCommentaire() { return policeEnPoints("Arial", wndCommentaire::TAILLE_POLICE, false); }

// The comment's lines: a line break (CR LF, or a lone LF or CR) ends a line.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> resultat;
    std::string courante;
    // An empty text still gives one empty line, and a text ending in a break gives an empty last
    // line; "a\n\rb" gives "a", "", "b", because LF followed by CR is two breaks.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            resultat.push_back(courante);
            courante.clear();
            // CR LF counts as one break: the LF is skipped so it does not end a second, empty
            // line.
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            courante += c;
        }
    }
    resultat.push_back(courante);
    return resultat;
}

}  // namespace

wndCommentaire::wndCommentaire()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("wndCommentaire"));
    // These attributes and the window flags above make a tooltip-like window that never activates
    // and lets pointer events fall through to the window beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(255, 255, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    if (ServicesCadre* cadre = servicesCadre()) cadre->enregistrerFenetre(this);
}

wndCommentaire::~wndCommentaire() {
    if (ServicesCadre* cadre = servicesCadre()) cadre->retirerFenetre(this);
}

wndCommentaire* wndCommentaire::instance() { return unique().data(); }

bool wndCommentaire::estVisible() { return unique() && unique()->isVisible(); }

void wndCommentaire::Afficher(const std::string& strCommentaire) {
    protegerEnSilence([&] {
        if (!unique()) unique() = new wndCommentaire();
        unique()->dimensionner(strCommentaire);
    });
}

void wndCommentaire::Fermer() {
    if (wndCommentaire* f = unique().data()) {
        // The pointer is cleared before the deferred deletion, so instance() and estVisible()
        // report no pop-up at once, even though the widget lives until the event loop deletes it.
        unique() = nullptr;
        f->hide();
        f->deleteLater();
    }
}

void wndCommentaire::dimensionner(const std::string& texte) {
    strTexte_ = texte;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    mesure->choisirPolice(policeCommentaire());
    std::int32_t plusLarge = 0;
    for (const std::string& ligne : lignes(texte)) plusLarge = std::max(plusLarge, mesure->mesurerTexte(ligne).cx);
    // For example, a widest line of 120 pixels gives 122, and one of 400 pixels gives 300.
    const std::int32_t largeur = plusLarge < LARGEUR_MAXIMALE ? plusLarge + 2 : LARGEUR_MAXIMALE;
    RectL boite{0, 0, largeur, 1000};
    std::int32_t hauteur = mesure->dessinerTexte(texte, boite, DT_CALCULER | DT_COUPURE_MOTS | DT_CENTRE);
    // A comment taller than the screen could never be seen whole: the pop-up stops at the
    // screen's height (the window system cannot make a window much taller anyway) and the
    // text is cut there.
    std::int32_t plafond = HAUTEUR_MAXIMALE_FENETRE;
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) plafond = std::min(plafond, ecran->geometry().height());
    // The max with 1 keeps the cap usable if the screen reports a height of 0.
    hauteur = std::min(hauteur, std::max<std::int32_t>(1, plafond));
    setFixedSize(std::max(1, largeur), std::max(1, hauteur));
    update();
}

void wndCommentaire::paintEvent(QPaintEvent*) {
    protegerEnSilence([this] {
        QPainter painter(this);
        SurfaceQt surface(&painter);
        surface.definirFondTransparent(true);
        surface.choisirPolice(policeCommentaire());
        surface.choisirCouleurTexte(NOIR);
        RectL boite{0, 0, width(), height()};
        surface.dessinerTexte(strTexte_, boite, DT_COUPURE_MOTS | DT_GAUCHE);
    });
}

std::int16_t SYS_AfficherCommentaire(QPoint point) {
    return proteger("SYS_AfficherCommentaire", std::int16_t(0), [&]() -> std::int16_t {
        wndCommentaire* f = wndCommentaire::instance();
        if (!f) return 0;
        // The screen under the point is used, or the primary screen when the point lies on none.
        QScreen* ecran = QGuiApplication::screenAt(point);
        if (!ecran) ecran = QGuiApplication::primaryScreen();
        int x = point.x(), y = point.y();
        if (ecran) {
            const QRect g = ecran->geometry();
            // For example, with the screen's right edge at 1919, a width of 200 and x = 1800, the
            // pop-up would end at 2000, so x becomes 1720.
            if (x + f->width() > g.right() + 1) x = g.right() + 1 - f->width();
            if (y + f->height() > g.bottom() + 1) y = g.bottom() + 1 - f->height();
            // The left and top clamps come last, so a pop-up larger than the screen keeps its
            // top-left corner on the screen.
            x = std::max(x, g.left());
            y = std::max(y, g.top());
        }
        f->move(x, y);
        f->show();
        f->raise();
        return 0;
    });
}

}  // namespace orv
