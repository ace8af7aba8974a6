#include "fenetres/cadre/OuvertureTransmise.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Messages.h"
#include "app/TypesDocument.h"
#include "fenetres/cadre/wndMDI.h"
#include "view/RegistreTypes.h"

namespace orv {

void ramenerAuPremierPlan(wndMDI& cadre) {
    if (cadre.isMinimized()) cadre.setWindowState(cadre.windowState() & ~Qt::WindowMinimized);
    cadre.raise();
    cadre.activateWindow();
}

void executerOuvertureTransmise(wndMDI& cadre, const std::string& commande) {
    // Each step goes on whatever became of the previous one.
    if (commande.empty()) {
        protegerEnSilence([&] { ramenerAuPremierPlan(cadre); });
        return;
    }

    std::string chemin = commande;
    if (!chemin.empty() && chemin.front() == '"') chemin.erase(0, 1);
    if (!chemin.empty() && chemin.back() == '"') chemin.pop_back();
    const DescriptionType* type = protegerEnSilence<const DescriptionType*>(nullptr, [&] { return typeDuChemin(chemin); });

    // A document already open in a window of its kind is brought forward, not opened twice
    // (same path, same letter case).
    bool dejaOuvert = false;
    protegerEnSilence([&] {
        if (!type) return;
        const QString tag = QString::fromUtf8(type->tag);
        for (FenetreDocument* doc : cadre.fenetresDocument()) {
            if (doc->Tag() != tag || doc->strNomFichier != chemin) continue;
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

    // An unknown kind, or a kind this program cannot read yet, opens nothing, silently.
    if (!type || !typeEnregistre(type->kind())) return;
    protegerEnSilence([&] {
        if (cadre.ouvrirChemin(chemin, false)) ramenerAuPremierPlan(cadre);
    });
}

}  // namespace orv
