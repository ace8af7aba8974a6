#include "platform/SurfaceQt.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "view/CoupureTexte.h"

namespace orv {

namespace {

// Beyond this distance from the device, coordinates are brought in before drawing: nothing
// out there is visible, and the raster engine works in fixed point.
constexpr double MARGE_HORS_ECRAN = 1024.0;
constexpr double LIMITE_ABSOLUE = double(1 << 22);
constexpr int TAILLE_POLICE_MAX = 4000;
constexpr int LARGEUR_PLUME_MAX = 4000;

QColor couleurQt(Couleur c) { return QColor(rougeDe(c), vertDe(c), bleuDe(c)); }

double borner(double v, double mini, double maxi) { return std::clamp(v, mini, maxi); }

// Liang-Barsky: keeps the part of the segment inside the box; false when nothing is left.
bool couperSegment(QPointF& a, QPointF& b, const QRectF& boite) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - boite.left(), boite.right() - a.x(), a.y() - boite.top(), boite.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const QPointF debut = a;
    if (t1 < 1.0) b = QPointF(debut.x() + t1 * dx, debut.y() + t1 * dy);
    if (t0 > 0.0) a = QPointF(debut.x() + t0 * dx, debut.y() + t0 * dy);
    return true;
}

// Sutherland-Hodgman against a box: the winding number of every point inside the box is kept,
// so the filled (and clipped) area inside the box does not change.
QPolygonF couperPolygone(const QPolygonF& entree, const QRectF& boite) {
    QPolygonF courant = entree;
    for (int cote = 0; cote < 4 && !courant.isEmpty(); ++cote) {
        auto dedans = [&](const QPointF& p) {
            switch (cote) {
                case 0: return p.x() >= boite.left();
                case 1: return p.x() <= boite.right();
                case 2: return p.y() >= boite.top();
                default: return p.y() <= boite.bottom();
            }
        };
        auto intersection = [&](const QPointF& p, const QPointF& q) {
            double t;
            switch (cote) {
                case 0: t = (boite.left() - p.x()) / (q.x() - p.x()); break;
                case 1: t = (boite.right() - p.x()) / (q.x() - p.x()); break;
                case 2: t = (boite.top() - p.y()) / (q.y() - p.y()); break;
                default: t = (boite.bottom() - p.y()) / (q.y() - p.y()); break;
            }
            return QPointF(p.x() + t * (q.x() - p.x()), p.y() + t * (q.y() - p.y()));
        };
        QPolygonF sortie;
        sortie.reserve(courant.size() + 4);
        for (qsizetype i = 0; i < courant.size(); ++i) {
            const QPointF& p = courant[i];
            const QPointF& q = courant[(i + 1) % courant.size()];
            const bool pd = dedans(p), qd = dedans(q);
            if (pd) sortie << p;
            if (pd != qd) sortie << intersection(p, q);
        }
        courant = std::move(sortie);
    }
    return courant;
}

bool dansBoite(const QPointF& p, const QRectF& b) {
    return p.x() >= b.left() && p.x() <= b.right() && p.y() >= b.top() && p.y() <= b.bottom();
}

// A device rectangle as the half-open pixel ranges [x0, x1) x [y0, y1), normalised.
struct RectDevice {
    double x0, y0, x1, y1;
    bool vide() const { return x1 <= x0 || y1 <= y0; }
    RectDevice borne(const QRectF& b) const {
        return {borner(x0, b.left(), b.right()), borner(y0, b.top(), b.bottom()), borner(x1, b.left(), b.right()),
                borner(y1, b.top(), b.bottom())};
    }
    QRect qrect() const { return QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)); }
};

RectDevice rectDevice(const Mapping& m, const RectL& r) {
    const PointL a = m.versPhysique({r.gauche, r.haut});
    const PointL b = m.versPhysique({r.droite, r.bas});
    return {double(std::min(a.x, b.x)), double(std::min(a.y, b.y)), double(std::max(a.x, b.x)),
            double(std::max(a.y, b.y))};
}

}  // namespace

SurfaceQt::SurfaceQt(QPainter* painter) : painter_(painter) {
    if (actif()) {
        painter_->save();
        if (painter_->hasClipping()) clipAppelant_ = painter_->clipRegion();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
}

SurfaceQt::~SurfaceQt() {
    if (actif()) painter_->restore();
}

bool SurfaceQt::actif() const { return painter_ && painter_->isActive(); }

// ---- State ------------------------------------------------------------------------------

int SurfaceQt::sauver() {
    pile_.push_back(etat_);
    return int(pile_.size());
}

void SurfaceQt::restaurer(int niveau) {
    const long long taille = static_cast<long long>(pile_.size());
    const long long cible = niveau < 0 ? taille + niveau + 1 : niveau;
    if (niveau == 0 || cible < 1 || cible > taille) return;
    const bool clipChange = pile_[std::size_t(cible - 1)].clip != etat_.clip;
    etat_ = std::move(pile_[std::size_t(cible - 1)]);
    pile_.resize(std::size_t(cible - 1));
    if (clipChange) appliquerClip();
}

// ---- Mapping ----------------------------------------------------------------------------

void SurfaceQt::definirFenetre(PointL origine, TailleL etendue) {
    etat_.mapping.fenetreOrigine = origine;
    etat_.mapping.fenetreEtendue = etendue;
}

void SurfaceQt::definirViewport(PointL origine, TailleL etendue) {
    etat_.mapping.viewportOrigine = origine;
    etat_.mapping.viewportEtendue = etendue;
}

PointL SurfaceQt::versPhysique(PointL logique) const { return etat_.mapping.versPhysique(logique); }
PointL SurfaceQt::versLogique(PointL physique) const { return etat_.mapping.versLogique(physique); }

// ---- Objects ----------------------------------------------------------------------------

Plume SurfaceQt::choisirPlume(const Plume& plume) { return std::exchange(etat_.plume, plume); }
Brosse SurfaceQt::choisirBrosse(const Brosse& brosse) { return std::exchange(etat_.brosse, brosse); }
Police SurfaceQt::choisirPolice(const Police& police) { return std::exchange(etat_.police, police); }
Couleur SurfaceQt::choisirCouleurTexte(Couleur couleur) { return std::exchange(etat_.couleurTexte, couleur); }
void SurfaceQt::definirFondTransparent(bool transparent) { etat_.fondTransparent = transparent; }
void SurfaceQt::definirModeInversion(bool inversion) { etat_.inversion = inversion; }

int SurfaceQt::largeurPlumePixels() const {
    if (etat_.plume.largeur <= 1) return 1;
    return std::clamp(etat_.mapping.longueurPhysiqueX(double(etat_.plume.largeur)), 1, LARGEUR_PLUME_MAX);
}

bool SurfaceQt::plumeFine() const { return largeurPlumePixels() <= 1; }

// The part of the painter's coordinates that can show on the device, with a margin.
QRect SurfaceQt::zoneVisible() const {
    const QPaintDevice* d = painter_ ? painter_->device() : nullptr;
    const int l = d ? d->width() : 0, h = d ? d->height() : 0;
    if (l <= 0 || h <= 0) {
        const int m = int(LIMITE_ABSOLUE);
        return QRect(-m, -m, 2 * m, 2 * m);
    }
    QRectF zone(0, 0, l, h);
    // The world transform, not the device transform: on a widget the latter also holds the
    // offset of the backing store, which is not part of the widget's own coordinates.
    if (!painter_->worldTransform().isIdentity()) {
        bool inversible = false;
        const QTransform inverse = painter_->worldTransform().inverted(&inversible);
        if (inversible)
            zone = inverse.mapRect(zone);
        else
            zone = QRectF(-LIMITE_ABSOLUE, -LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE);
    }
    zone = zone.intersected(QRectF(-LIMITE_ABSOLUE, -LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE));
    return zone.toAlignedRect();
}

void SurfaceQt::preparerForme(bool avecPlume, bool avecBrosse) {
    QPainter& p = *painter_;
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool inversion = etat_.inversion && p.paintEngine() &&
                           p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    p.setCompositionMode(inversion ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_SourceOver);
    if (avecPlume && etat_.plume.style != StylePlume::Aucune) {
        QPen pen(couleurQt(etat_.plume.couleur));
        if (plumeFine()) {
            pen.setWidth(1);
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            if (etat_.plume.style == StylePlume::Pointille) pen.setDashPattern({1.0, 1.0});
        } else {
            pen.setWidth(largeurPlumePixels());
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (avecBrosse && !etat_.brosse.vide)
        p.setBrush(couleurQt(etat_.brosse.couleur));
    else
        p.setBrush(Qt::NoBrush);
}

// ---- Shapes -----------------------------------------------------------------------------

void SurfaceQt::ligne(PointL de, PointL a) {
    annoncerTrace();
    if (!actif() || etat_.plume.style == StylePlume::Aucune) return;
    const PointL p = versPhysique(de), q = versPhysique(a);
    if (p == q) return;
    QPointF debut(p.x, p.y), fin(q.x, q.y);
    const QRectF boite = QRectF(zoneVisible()).adjusted(-MARGE_HORS_ECRAN, -MARGE_HORS_ECRAN, MARGE_HORS_ECRAN,
                                                        MARGE_HORS_ECRAN);
    const bool dedans = dansBoite(debut, boite) && dansBoite(fin, boite);
    if (!dedans && !couperSegment(debut, fin, boite)) return;
    preparerForme(true, false);
    if (!plumeFine()) {
        painter_->drawLine(QLineF(debut, fin));
        return;
    }
    if (painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster) {
        // The pixels are chosen here, as the classic device context does: one per step of the
        // major axis, the nearest to the exact line on the other axis, the last one left out.
        const std::int64_t n = std::max(std::llabs(std::int64_t(q.x) - p.x), std::llabs(std::int64_t(q.y) - p.y));
        std::int64_t iDebut = 0, iFin = n;
        if (!dedans) {
            // Only the steps that fall within the box (the segment was cut to it).
            const double lx = double(q.x) - p.x, ly = double(q.y) - p.y;
            const bool axeX = std::fabs(lx) >= std::fabs(ly);
            const double t0 = axeX ? (debut.x() - p.x) / lx : (debut.y() - p.y) / ly;
            const double t1 = axeX ? (fin.x() - p.x) / lx : (fin.y() - p.y) / ly;
            iDebut = std::max<std::int64_t>(0, std::int64_t(std::floor(std::min(t0, t1) * double(n))) - 1);
            iFin = std::min<std::int64_t>(n, std::int64_t(std::ceil(std::max(t0, t1) * double(n))) + 1);
        }
        tracerLigneFine(p, q, iDebut, iFin);
        return;
    }
    // On other devices the line goes through the pixel centres of its minor axis.
    const bool axeX = std::fabs(fin.x() - debut.x()) >= std::fabs(fin.y() - debut.y());
    const QPointF decalage = axeX ? QPointF(0.0, 0.5) : QPointF(0.5, 0.0);
    painter_->drawLine(QLineF(debut + decalage, fin + decalage));
}

// Steps iDebut to iFin - 1 of the thin line from p to q (step 0 is p, step n would be q), drawn
// as runs of pixels sharing their minor coordinate; a dotted pen draws every other step.
void SurfaceQt::tracerLigneFine(PointL p, PointL q, std::int64_t iDebut, std::int64_t iFin) {
    const std::int64_t dx = std::int64_t(q.x) - p.x, dy = std::int64_t(q.y) - p.y;
    const bool axeX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = axeX ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t pasMajeur = (axeX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t mineur = axeX ? dy : dx;
    const std::int64_t origineMajeur = axeX ? p.x : p.y, origineMineur = axeX ? p.y : p.x;
    const bool pointille = etat_.plume.style == StylePlume::Pointille;
    const QColor couleur = couleurQt(etat_.plume.couleur);
    // round(i * mineur / n), halves upwards, without overflow.
    auto decalageMineur = [&](std::int64_t i) {
        const __int128 num = 2 * __int128(i) * mineur + n, den = 2 * __int128(n);
        __int128 r = num / den;
        if ((num % den != 0) && ((num < 0) != (den < 0))) --r;
        return std::int64_t(r);
    };
    auto tracer = [&](std::int64_t premier, std::int64_t dernier, std::int64_t m) {
        const std::int64_t a = origineMajeur + pasMajeur * premier, b = origineMajeur + pasMajeur * dernier;
        const int debutRun = int(std::min(a, b)), longueur = int(std::llabs(b - a) + 1);
        const int mm = int(origineMineur + m);
        painter_->fillRect(axeX ? QRect(debutRun, mm, longueur, 1) : QRect(mm, debutRun, 1, longueur), couleur);
    };
    if (mineur == 0 && !pointille && iDebut < iFin) {
        tracer(iDebut, iFin - 1, 0);  // along an axis: one run
        return;
    }
    std::int64_t debutRun = -1, mineurRun = 0;
    for (std::int64_t i = iDebut; i < iFin; ++i) {
        const bool allume = !pointille || (i % 2 == 0);
        const std::int64_t m = decalageMineur(i);
        if (debutRun >= 0 && (!allume || m != mineurRun)) {
            tracer(debutRun, i - 1, mineurRun);
            debutRun = -1;
        }
        if (allume && debutRun < 0) {
            debutRun = i;
            mineurRun = m;
        }
    }
    if (debutRun >= 0) tracer(debutRun, iFin - 1, mineurRun);
}

void SurfaceQt::rectangle(const RectL& r) {
    annoncerTrace();
    if (!actif()) return;
    const QRectF boite = QRectF(zoneVisible()).adjusted(-MARGE_HORS_ECRAN, -MARGE_HORS_ECRAN, MARGE_HORS_ECRAN,
                                                        MARGE_HORS_ECRAN);
    const RectDevice d = rectDevice(etat_.mapping, r).borne(boite);
    if (d.vide()) return;
    const bool plume = etat_.plume.style != StylePlume::Aucune;
    const bool brosse = !etat_.brosse.vide;
    QPainter& p = *painter_;
    const int x0 = int(d.x0), y0 = int(d.y0), l = int(d.x1 - d.x0), h = int(d.y1 - d.y0);
    if (!plume) {
        if (!brosse) return;
        preparerForme(false, true);
        p.fillRect(QRect(x0, y0, l, h), couleurQt(etat_.brosse.couleur));
        return;
    }
    if (plumeFine()) {
        preparerForme(true, false);
        // Fill inside the border, then the border pixels: each pixel is drawn once, which the
        // inverting mode needs.
        if (brosse && l > 2 && h > 2) p.fillRect(QRect(x0 + 1, y0 + 1, l - 2, h - 2), couleurQt(etat_.brosse.couleur));
        if (etat_.plume.style == StylePlume::Solide) {
            const QColor c = couleurQt(etat_.plume.couleur);
            p.fillRect(QRect(x0, y0, l, 1), c);
            if (h > 1) p.fillRect(QRect(x0, y0 + h - 1, l, 1), c);
            if (h > 2) {
                p.fillRect(QRect(x0, y0 + 1, 1, h - 2), c);
                if (l > 1) p.fillRect(QRect(x0 + l - 1, y0 + 1, 1, h - 2), c);
            }
        } else if (l == 1 || h == 1) {
            p.drawLine(QLine(x0, y0, x0 + l - 1 + (h == 1 ? 1 : 0), y0 + h - 1 + (l == 1 ? 1 : 0)));
        } else {
            const QPoint coins[4] = {{x0, y0}, {x0 + l - 1, y0}, {x0 + l - 1, y0 + h - 1}, {x0, y0 + h - 1}};
            p.drawPolygon(coins, 4);
        }
        return;
    }
    preparerForme(true, true);
    p.drawRect(QRectF(x0, y0, l - 1, h - 1));
}

void SurfaceQt::rectangleArrondi(const RectL& r, std::int32_t largeurCoin, std::int32_t hauteurCoin) {
    annoncerTrace();
    if (!actif()) return;
    const QRectF boite(-LIMITE_ABSOLUE, -LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE);
    const RectDevice d = rectDevice(etat_.mapping, r).borne(boite);
    if (d.vide()) return;
    const bool plume = etat_.plume.style != StylePlume::Aucune;
    if (!plume && etat_.brosse.vide) return;
    const double l = d.x1 - d.x0, h = d.y1 - d.y0;
    const double rx = std::min(double(etat_.mapping.longueurPhysiqueX(largeurCoin)) / 2.0, l / 2.0);
    const double ry = std::min(double(etat_.mapping.longueurPhysiqueY(hauteurCoin)) / 2.0, h / 2.0);
    preparerForme(true, true);
    if (plume)
        painter_->drawRoundedRect(QRectF(d.x0, d.y0, l - 1, h - 1), rx, ry, Qt::AbsoluteSize);
    else
        painter_->drawRoundedRect(QRectF(d.x0, d.y0, l, h), rx, ry, Qt::AbsoluteSize);
}

void SurfaceQt::ellipse(const RectL& r) {
    annoncerTrace();
    if (!actif()) return;
    const QRectF boite(-LIMITE_ABSOLUE, -LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE);
    const RectDevice d = rectDevice(etat_.mapping, r).borne(boite);
    if (d.vide()) return;
    const bool plume = etat_.plume.style != StylePlume::Aucune;
    if (!plume && etat_.brosse.vide) return;
    preparerForme(true, true);
    if (plume)
        painter_->drawEllipse(QRectF(d.x0, d.y0, d.x1 - d.x0 - 1, d.y1 - d.y0 - 1));
    else
        painter_->drawEllipse(QRectF(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0));
}

void SurfaceQt::polygone(const std::vector<PointL>& points) {
    annoncerTrace();
    if (!actif() || points.size() < 2) return;
    const bool plume = etat_.plume.style != StylePlume::Aucune;
    if (!plume && etat_.brosse.vide) return;
    const QRectF boite = QRectF(zoneVisible()).adjusted(-MARGE_HORS_ECRAN, -MARGE_HORS_ECRAN, MARGE_HORS_ECRAN,
                                                        MARGE_HORS_ECRAN);
    QPolygon entiers;
    entiers.reserve(qsizetype(points.size()));
    bool dedans = true;
    for (const auto& pt : points) {
        const PointL d = versPhysique(pt);
        entiers << QPoint(d.x, d.y);
        dedans = dedans && dansBoite(QPointF(d.x, d.y), boite);
    }
    preparerForme(true, true);
    if (dedans) {
        painter_->drawPolygon(entiers, Qt::WindingFill);
        return;
    }
    QPolygonF coupe = couperPolygone(QPolygonF(entiers), boite);
    if (coupe.size() >= 2) painter_->drawPolygon(coupe, Qt::WindingFill);
}

// ---- Text -------------------------------------------------------------------------------

QString SurfaceQt::familleReelle(const std::string& nom) {
    const QString n = QString::fromStdString(nom).trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    if (n.isEmpty()) return QStringLiteral("Liberation Sans");
    return n;
}

const SurfaceQt::PoliceRealisee& SurfaceQt::realiser() const {
    const double taille = std::fabs(double(etat_.police.hauteur) * etat_.mapping.echelleY());
    const int pixels = std::clamp(versEntier32Borne(std::min(taille, double(TAILLE_POLICE_MAX))), 1, TAILLE_POLICE_MAX);
    for (std::size_t i = 0; i < polices_.size(); ++i) {
        if (polices_[i]->taillePixels == pixels && polices_[i]->police == etat_.police) {
            if (i != 0) std::rotate(polices_.begin(), polices_.begin() + std::ptrdiff_t(i), polices_.begin() + std::ptrdiff_t(i) + 1);
            return *polices_.front();
        }
    }
    constexpr std::size_t POLICES_GARDEES = 8;
    if (polices_.size() >= POLICES_GARDEES) polices_.pop_back();
    auto r = std::make_unique<PoliceRealisee>();
    r->police = etat_.police;
    r->taillePixels = pixels;
    QFont f(familleReelle(etat_.police.nom));
    f.setPixelSize(pixels);
    f.setBold(etat_.police.gras);
    f.setItalic(etat_.police.italique);
    f.setUnderline(etat_.police.souligne);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    r->font = f;
    r->metriques.emplace(f);
    // Whole pixels above and below the baseline, each rounded up as the classic platform's
    // text metrics do, so that descenders are never cut off between two lines.
    r->ascent = versEntier32Borne(std::ceil(r->metriques->ascent() - 1e-6));
    r->hauteurLigne = std::max(1, r->ascent + versEntier32Borne(std::ceil(r->metriques->descent() - 1e-6)));
    r->avancesLatin.fill(-1.0);
    polices_.insert(polices_.begin(), std::move(r));
    return *polices_.front();
}

// The advance of a character in the current font (realised first by the caller).
double SurfaceQt::avance(char32_t c) const {
    PoliceRealisee& r = *polices_.front();
    if (c < 256 && r.avancesLatin[c] >= 0.0) return r.avancesLatin[c];
    if (c >= 256) {
        const auto it = r.avances.constFind(c);
        if (it != r.avances.constEnd()) return it.value();
    }
    const char32_t u = c;
    const double a = std::max(0.0, r.metriques->horizontalAdvance(QString::fromUcs4(&u, 1)));
    if (c < 256)
        r.avancesLatin[c] = a;
    else
        r.avances.insert(c, a);
    return a;
}

QFont SurfaceQt::policeQt() const { return realiser().font; }

double SurfaceQt::largeurPixels(std::string_view texte, double seuil, std::size_t& fin) const {
    double largeur = 0.0;
    std::size_t i = 0;
    while (i < texte.size() && !(largeur > seuil)) largeur += avance(lireCodePoint(texte, i));
    fin = i;
    return largeur;
}

TailleL SurfaceQt::mesurerTexte(const std::string& texte) const {
    return mesurerTexteBorne(texte, std::numeric_limits<std::int32_t>::max());
}

// A width in device pixels as a text's measure gives it: rounded to whole pixels, then to whole
// logical units.
std::int32_t SurfaceQt::largeurLogique(double pixels) const {
    const double ex = std::fabs(etat_.mapping.echelleX());
    if (!(ex > 0.0)) return 0;
    return versEntier32Borne(double(versEntier32Borne(pixels)) / ex);
}

// The widest line, in device pixels, whose measure is at most `largeur` logical units: the
// width a line may reach in a box that wide. It is not the box's own width in pixels: a measure
// is rounded, and so are the box's edges.
double SurfaceQt::seuilPixels(std::int32_t largeur) const {
    const double ex = std::fabs(etat_.mapping.echelleX());
    if (largeur < 0) return -1.0;
    if (!(ex > 0.0)) return std::numeric_limits<double>::infinity();
    // The most whole pixels that measure at most `largeur`: the first guess is one or two past it.
    double p = std::floor((double(largeur) + 0.5) * ex) + 1.0;
    for (int essai = 0; essai < 8 && p >= 0.0 && largeurLogique(p) > largeur; ++essai) p -= 1.0;
    // Up to half a pixel more still rounds to those pixels.
    return std::max(0.0, p) + 0.5;
}

TailleL SurfaceQt::mesurerTexteBorne(const std::string& texte, std::int32_t largeurMax) const {
    const PoliceRealisee& r = realiser();
    const double ex = std::fabs(etat_.mapping.echelleX()), ey = std::fabs(etat_.mapping.echelleY());
    const std::int32_t cy = ey > 0.0 ? versEntier32Borne(double(r.hauteurLigne) / ey) : 0;
    if (!(ex > 0.0)) return {0, cy};
    // The logical width only grows with the pixel width: past this many pixels it is past the
    // bound, whatever follows.
    const double seuil = largeurMax == std::numeric_limits<std::int32_t>::max()
                             ? std::numeric_limits<double>::infinity()
                             : (double(largeurMax) + 1.0) * ex + 1.0;
    std::size_t fin = 0;
    const double largeur = largeurPixels(texte, seuil, fin);
    return {largeurLogique(largeur), cy};
}

void SurfaceQt::couperTexte(std::string_view texte, std::int32_t largeur, bool coupureMots,
                            const std::function<bool(const LigneCoupee&)>& ligne) const {
    realiser();
    largeur = versEntier32Borne(std::fabs(double(largeur)));
    CoupeurLignes coupeur(texte, seuilPixels(largeur), coupureMots, [this](char32_t c) { return avance(c); });
    for (LigneCoupee l; coupeur.suivante(l);) {
        l.largeur = double(largeurLogique(l.largeur));
        if (!ligne(l)) return;
    }
}

// Draws the bytes [debut, fin) of the text with the top-left corner at (x, y) in device pixels,
// leaving out what falls outside the device. `largeur` is the width of those bytes, or, when they
// run past the device's right edge, of their start up to past it.
void SurfaceQt::dessinerLigneTexte(int x, int y, std::string_view texte, std::size_t debut, std::size_t fin,
                                   double largeur) {
    const PoliceRealisee& r = realiser();
    const QRect zone = zoneVisible();
    if (double(y) + r.hauteurLigne < zone.top() || y > zone.bottom()) return;
    const double marge = 2.0 * r.taillePixels;
    if (double(x) > zone.right() + marge || double(x) + largeur < zone.left() - marge) return;
    QPainter& p = *painter_;
    const bool inversion = etat_.inversion && p.paintEngine() &&
                           p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    p.setCompositionMode(inversion ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_SourceOver);
    if (!etat_.fondTransparent)
        p.fillRect(QRectF(x, y, double(versEntier32Borne(largeur)), r.hauteurLigne), couleurQt(BLANC));

    // Skip what lies left of the device and stop past its right edge.
    double gauche = x;
    std::size_t i = debut;
    while (i < fin) {
        std::size_t apres = i;
        const double a = avance(lireCodePoint(texte, apres));
        if (gauche + a >= zone.left() - marge) break;
        gauche += a;
        i = apres;
    }
    std::u32string visible;
    double droite = gauche;
    while (i < fin && droite <= zone.right() + marge) {
        const char32_t c = lireCodePoint(texte, i);
        droite += avance(c);
        visible += c;
    }
    if (visible.empty()) return;
    p.setFont(r.font);
    p.setPen(couleurQt(etat_.couleurTexte));
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(gauche, double(y) + r.ascent), QString::fromUcs4(visible.data(), qsizetype(visible.size())));
}

// How far a left-aligned line from x (device pixels) is worth measuring: past the device's right
// edge, with room to spare beyond what `dessinerLigneTexte` draws. Short texts are measured
// whole, so that what is drawn of them (the background behind a line in a vector file too) is
// what their whole width gives.
double SurfaceQt::largeurUtile(std::size_t tailleTexte, double x) const {
    constexpr std::size_t TEXTE_COURT = 4096;
    if (tailleTexte <= TEXTE_COURT) return std::numeric_limits<double>::infinity();
    return double(zoneVisible().right()) + 4.0 * polices_.front()->taillePixels - x;
}

void SurfaceQt::ecrireTexte(PointL position, const std::string& texte) {
    annoncerTrace();
    if (!actif() || texte.empty()) return;
    const PoliceRealisee& r = realiser();
    const PointL d = versPhysique(position);
    const int x = int(borner(d.x, -LIMITE_ABSOLUE, LIMITE_ABSOLUE));
    const int y = int(borner(d.y, -LIMITE_ABSOLUE, LIMITE_ABSOLUE));
    // Nothing to measure for a line that cannot show.
    const QRect zone = zoneVisible();
    if (double(y) + r.hauteurLigne < zone.top() || y > zone.bottom() ||
        double(x) > zone.right() + 2.0 * r.taillePixels)
        return;
    std::size_t fin = 0;
    const double largeur = largeurPixels(texte, largeurUtile(texte.size(), x), fin);
    dessinerLigneTexte(x, y, texte, 0, fin, largeur);
}

std::int32_t SurfaceQt::dessinerTexte(const std::string& texte, RectL& boite, unsigned format) {
    if (!(format & DT_CALCULER)) annoncerTrace();
    const PoliceRealisee& r = realiser();
    const RectDevice d = rectDevice(etat_.mapping, boite);
    const bool coupure = (format & DT_COUPURE_MOTS) != 0;
    // Lines are cut as `couperTexte` cuts them: a line fits when its measure fits the box.
    const double seuil = seuilPixels(versEntier32Borne(std::fabs(double(boite.droite) - double(boite.gauche))));
    CoupeurLignes coupeur(texte, seuil, coupure, [this](char32_t c) { return avance(c); });

    const double ex = std::fabs(etat_.mapping.echelleX()), ey = std::fabs(etat_.mapping.echelleY());
    auto hauteurDe = [&](std::size_t nbLignes) {
        const double hauteurPixels = double(nbLignes) * r.hauteurLigne;
        return ey > 0.0 ? versEntier32Borne(hauteurPixels / ey) : 0;
    };
    LigneCoupee l;
    if (format & DT_CALCULER) {
        std::size_t nbLignes = 0;
        double plusLarge = 0.0;
        while (coupeur.suivante(l)) {
            ++nbLignes;
            plusLarge = std::max(plusLarge, double(versEntier32Borne(l.largeur)));
        }
        const std::int32_t hauteur = hauteurDe(nbLignes);
        boite.bas = versEntier32Borne(double(boite.haut) + hauteur);
        if (!coupure)
            boite.droite = versEntier32Borne(double(boite.gauche) + (ex > 0.0 ? arrondir(plusLarge / ex) : 0.0));
        return hauteur;
    }
    if (!actif() || texte.empty()) return 0;

    const QRectF limites(-LIMITE_ABSOLUE, -LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE, 2 * LIMITE_ABSOLUE);
    const RectDevice b = d.borne(limites);
    QRect zone = zoneVisible();
    QPainter& p = *painter_;
    p.save();
    const bool clip = !(format & DT_SANS_CLIP);
    if (clip) {
        if (b.y1 <= b.y0) {
            p.restore();
            return 0;
        }
        // Down, the lines are laid out within the box; across, each line is clipped on its own
        // (below): a box as narrow as nothing still shows a line measured as wide as nothing.
        zone = zone.intersected(QRect(zone.left(), int(b.y0), zone.width(), int(b.y1 - b.y0)));
    }
    const std::int32_t hauteurBoite = versEntier32Borne(std::fabs(double(boite.bas) - double(boite.haut)));
    // The lines are cut as they come, down to the bottom of what can show; those above it are
    // passed over.
    const double largeurBoite = d.x1 - d.x0;
    const double xGauche = borner(d.x0, -LIMITE_ABSOLUE, LIMITE_ABSOLUE);
    std::size_t nbLignes = 0;
    for (;; ++nbLignes) {
        const double y = b.y0 + double(nbLignes) * r.hauteurLigne;
        if (y > zone.bottom()) break;
        const bool auDessus = y + r.hauteurLigne < zone.top();
        double utile = std::numeric_limits<double>::infinity();
        if (auDessus)
            utile = -1.0;
        else if (!(format & DT_CENTRE))
            utile = largeurUtile(texte.size(), double(int(xGauche)));
        if (!coupeur.suivante(l, utile)) break;
        if (auDessus) continue;
        double x = d.x0;
        if (format & DT_CENTRE) x += arrondir((largeurBoite - double(versEntier32Borne(l.largeur))) / 2.0);
        x = borner(x, -LIMITE_ABSOLUE, LIMITE_ABSOLUE);
        if (!clip) {
            dessinerLigneTexte(int(x), int(y), texte, l.debut, l.fin, l.largeur);
            continue;
        }
        // A line that fits (its measure fits the box's width, and the lines down to it its height)
        // shows whole, even where the rounding of the measures and of the box's edges leaves it
        // a pixel or two past the box; what does not fit (a word wider than the box, lines below
        // its height) is clipped to the box.
        double gauche = b.x0, droite = b.x1, bas = b.y1;
        if (l.largeur <= seuil) {
            gauche = std::min(gauche, std::floor(x));
            droite = std::max(droite, std::ceil(x + l.largeur) + 1.0);
        }
        if (hauteurDe(nbLignes + 1) <= hauteurBoite) bas = std::max(bas, y + r.hauteurLigne);
        p.save();
        p.setClipRect(QRectF(gauche, b.y0, droite - gauche, bas - b.y0).toAlignedRect(), Qt::IntersectClip);
        dessinerLigneTexte(int(x), int(y), texte, l.debut, l.fin, l.largeur);
        p.restore();
    }
    p.restore();
    return hauteurDe(nbLignes);
}

// ---- Pixels -----------------------------------------------------------------------------

void SurfaceQt::dessinerPixels(PointL origine, std::int32_t largeur, std::int32_t hauteur, const std::uint32_t* pixels,
                               std::int32_t pas) {
    if (!actif() || largeur <= 0 || hauteur <= 0 || pas < largeur) return;
    // Opaque pixels and transparent zeros are the same premultiplied or not.
    const QImage image(reinterpret_cast<const uchar*>(pixels), largeur, hauteur, qsizetype(pas) * 4,
                       QImage::Format_ARGB32_Premultiplied);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->drawImage(QPoint(origine.x, origine.y), image);
}

// ---- Clipping ---------------------------------------------------------------------------

void SurfaceQt::appliquerClip() {
    if (!actif()) return;
    if (etat_.clip) {
        if (clipAppelant_) {
            painter_->setClipRegion(*clipAppelant_, Qt::ReplaceClip);
            painter_->setClipRegion(*etat_.clip, Qt::IntersectClip);
        } else {
            painter_->setClipRegion(*etat_.clip, Qt::ReplaceClip);
        }
    } else if (clipAppelant_) {
        painter_->setClipRegion(*clipAppelant_, Qt::ReplaceClip);
    } else {
        painter_->setClipping(false);
    }
}

void SurfaceQt::clipRectangle(const RectL& physique) {
    // Only the part on the device matters; the region is kept small.
    const QRectF zone = QRectF(zoneVisible()).adjusted(-2, -2, 2, 2);
    const RectDevice d = RectDevice{double(std::min(physique.gauche, physique.droite)),
                                    double(std::min(physique.haut, physique.bas)),
                                    double(std::max(physique.gauche, physique.droite)),
                                    double(std::max(physique.haut, physique.bas))}
                             .borne(zone);
    etat_.clip = d.vide() ? QRegion() : QRegion(d.qrect());
    appliquerClip();
}

void SurfaceQt::clipPolygone(const std::vector<PointL>& physique) {
    const QRectF zone = QRectF(zoneVisible()).adjusted(-2, -2, 2, 2);
    QPolygonF poly;
    poly.reserve(qsizetype(physique.size()));
    for (const auto& p : physique) poly << QPointF(p.x, p.y);
    QRegion region;
    if (poly.size() >= 3) {
        const QPolygonF coupe = couperPolygone(poly, zone);
        if (coupe.size() >= 3) {
            QPolygon entiers;
            entiers.reserve(coupe.size());
            for (const QPointF& p : coupe) entiers << QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
            region = QRegion(entiers, Qt::WindingFill);
        }
    }
    etat_.clip = region;
    appliquerClip();
}

void SurfaceQt::supprimerClip() {
    etat_.clip.reset();
    appliquerClip();
}

}  // namespace orv
