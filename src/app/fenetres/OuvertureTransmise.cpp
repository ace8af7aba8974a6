#include "app/fenetres/OuvertureTransmise.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "app/fenetres/wndMDI.h"

namespace orv {

void ramenerAuPremierPlan(wndMDI& cadre) {
    if (cadre.isMinimized()) cadre.setWindowState(cadre.windowState() & ~Qt::WindowMinimized);
    cadre.raise();
    cadre.activateWindow();
}

void executerOuvertureTransmise(wndMDI& cadre, const QString& commande) {
    // Each step goes on whatever became of the previous one.
    if (commande.isEmpty()) {
        protegerEnSilence([&] { ramenerAuPremierPlan(cadre); });
        return;
    }

    QString chemin = commande;
    if (chemin.startsWith(QLatin1Char('"'))) chemin.remove(0, 1);
    if (chemin.endsWith(QLatin1Char('"'))) chemin.chop(1);
    const std::string nom = chemin.toStdString();
    const DescriptionType* type = protegerEnSilence<const DescriptionType*>(nullptr, [&] { return typeDuChemin(nom); });

    // A document already open in a window of its kind is brought forward, not opened twice
    // (same path, same letter case).
    bool dejaOuvert = false;
    protegerEnSilence([&] {
        if (!type) return;
        const QString tag = QString::fromUtf8(type->tag);
        for (FenetreDocument* doc : cadre.fenetresDocument()) {
            if (doc->Tag() != tag || doc->strNomFichier != nom) continue;
            dejaOuvert = true;
            if (QMdiSubWindow* sous = cadre.sousFenetre(doc)) {
                if (sous->isMinimized()) sous->showNormal();
                cadre.zoneMDI()->setActiveSubWindow(sous);
            }
            doc->setFocus();
            ramenerAuPremierPlan(cadre);
            return;
        }
    });
    if (dejaOuvert) return;

    // An unknown kind, or a kind this program has no window for, opens nothing, silently.
    if (!type || !wndMDI::fenetreDisponible(type->kind)) return;
    protegerEnSilence([&] {
        if (cadre.ouvrirChemin(nom, false)) ramenerAuPremierPlan(cadre);
    });
}

}  // namespace orv
