/*
 * Builds the about box and the program's emblem. The constructor makes every label through one
 * helper, draws the emblem with a painter, and lays the widgets out as the emblem beside a column
 * of texts, then a separator, then the wrapped warning beside the OK button. Form_Load then fills
 * the texts that come from the version data, and only after that is the layout's size fixed.
 * showEvent places the box on its owner each time it appears, and reject is routed to accept.
 */
#include "fenetres/cadre/dlgApropos.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Version.h"
#include "fenetres/base/BoitesMessage.h"

namespace orv {

const char* const dlgApropos::TEXTE_AVERTISSEMENT =
    "Avertissement : ce logiciel est protégé par la législation sur le droit d'auteur et par les "
    "conventions internationales. Toute reproduction ou diffusion, même partielle, sans "
    "l'autorisation écrite du titulaire des droits est interdite et peut donner lieu à des "
    "poursuites.";

const char* const dlgApropos::TEXTE_FABRICANT = "Conçu et réalisé par l'équipe Keldra";

namespace {

// The family is named as it is, with no lookup of a replacement family.
QFont arial(double points, bool gras = false) {
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

// Plain text, so characters such as "<" in the given texts are shown as they are and never read as
// markup. The parent owns the label.
QLabel* etiquette(QWidget* parent, double points, bool gras = false) {
    auto* label = new QLabel(parent);
    label->setFont(arial(points, gras));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// Every measure is a fraction of `taille`. For 64 pixels the corner radius is about 10.7, the pen
// is 64/24 ≈ 2.7 wide, and the trunk stands at x = 32.
QPixmap dlgApropos::dessinerEmbleme(int taille) {
    QPixmap image(taille, taille);
    // The corners outside the rounded tile stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = taille;
    // A rounded tile with a small tree of three linked missions.
    QLinearGradient degrade(0, 0, t, t);
    degrade.setColorAt(0, QColor(40, 90, 160));
    degrade.setColorAt(1, QColor(15, 45, 95));
    QPainterPath tuile;
    // The tile is inset by one pixel on each side so that its antialiased edge is not clipped by
    // the image's border.
    tuile.addRoundedRect(QRectF(1, 1, t - 2, t - 2), t / 6, t / 6);
    p.fillPath(tuile, degrade);
    // The pen is never thinner than one pixel, even for small sizes.
    p.setPen(QPen(QColor(230, 236, 245), std::max(1.0, t / 24)));
    // At 64 pixels the root is at (17.9, 32), and the two leaves are at (46.1, 17.9) and (46.1,
    // 46.1).
    const QPointF racine(t * 0.28, t * 0.5), haut(t * 0.72, t * 0.28), bas(t * 0.72, t * 0.72);
    const double x = t * 0.5;
    p.drawLine(racine, QPointF(x, racine.y()));
    p.drawLine(QPointF(x, haut.y()), QPointF(x, bas.y()));
    p.drawLine(QPointF(x, haut.y()), haut);
    p.drawLine(QPointF(x, bas.y()), bas);
    // The blocks are drawn after the lines, so they cover the line ends. Each block is 20% by 14%
    // of the size, centred on its point: 12.8 by 9 pixels at 64.
    p.setBrush(QColor(245, 190, 60));
    const QSizeF bloc(t * 0.2, t * 0.14);
    for (const QPointF& centre : {racine, haut, bas})
        p.drawRect(QRectF(centre - QPointF(bloc.width() / 2, bloc.height() / 2), bloc));
    return image;
}

dlgApropos::dlgApropos(QWidget* parent) : QDialog(parent) {
    // A title bar with a system menu and a close button only, so there is no minimise or maximise
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    picEmbleme = new QLabel(this);
    picEmbleme->setPixmap(dessinerEmbleme(64));
    picEmbleme->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    staNomVersion = etiquette(this, 12, true);
    staDescription = etiquette(this, 9.75);
    staMentionLegale = etiquette(this, 8.25);
    staAvertissement = etiquette(this, 8.25);
    staAvertissement->setWordWrap(true);
    staAvertissement->setText(QString::fromUtf8(TEXTE_AVERTISSEMENT));
    staFabricant = etiquette(this, 8.25);
    staFabricant->setText(QString::fromUtf8(TEXTE_FABRICANT));

    linSeparateur = new QFrame(this);
    linSeparateur->setFrameShape(QFrame::HLine);
    linSeparateur->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* textes = new QVBoxLayout;
    textes->addWidget(staNomVersion);
    textes->addWidget(staDescription);
    textes->addSpacing(8);
    textes->addWidget(staMentionLegale);
    textes->addWidget(staFabricant);
    textes->addStretch(1);

    auto* haut = new QHBoxLayout;
    haut->addWidget(picEmbleme, 0, Qt::AlignTop);
    haut->addSpacing(12);
    haut->addLayout(textes, 1);

    auto* bas = new QHBoxLayout;
    bas->addWidget(staAvertissement, 1);
    bas->addSpacing(12);
    bas->addWidget(cmdOK, 0, Qt::AlignBottom);

    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addWidget(linSeparateur);
    tout->addLayout(bas);
    // The fixed width gives the word-wrapped warning the width it breaks its lines at. Without it,
    // the wrapped label would take its own width.
    staAvertissement->setFixedWidth(320);

    // The texts are set before the size is fixed, so the size the layout computes includes them.
    Form_Load();

    // Fixed size: the size its contents need, no resizing.
    tout->setSizeConstraint(QLayout::SetFixedSize);
}

void dlgApropos::Form_Load() {
    try {
        setWindowTitle(QStringLiteral("À propos de ") + QString::fromUtf8(TITRE_PROGRAMME));
        staNomVersion->setText(QString::fromStdString(
            texteNomVersion(TITRE_PROGRAMME, VERSION_MAJEURE, VERSION_MINEURE, VERSION_REVISION)));
        staDescription->setText(QString::fromUtf8(DESCRIPTION_PROGRAMME));
        staMentionLegale->setText(QString::fromUtf8(MENTION_LEGALE));
    } catch (...) {
        // If anything throws, the error is shown and the labels not yet filled stay empty. The box
        // is still built and can be shown.
        MSG_Afficher(echecCourant(), 1, StyleBoite::IconeExclamation, "Form_Load dlgApropos");
    }
}

void dlgApropos::showEvent(QShowEvent* evenement) {
    // Centred on its owner (on the screen without one).
    if (QWidget* proprietaire = parentWidget()) {
        // The owner's top-level window is used with its frame, so the box is centred on the whole
        // frame, not only on the child widget that owns it.
        const QRect cadre = proprietaire->window()->frameGeometry();
        move(cadre.center() - QPoint(width() / 2, height() / 2));
    } else {
        SYS_Centrer(this);
    }
    // The box is moved before the base class shows it, so it first appears in place.
    QDialog::showEvent(evenement);
}

// Escape and the close button act as the OK button.
void dlgApropos::reject() { accept(); }

}  // namespace orv
