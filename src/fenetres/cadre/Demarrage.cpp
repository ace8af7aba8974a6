#include "fenetres/cadre/Demarrage.h"

#include <QApplication>

#include "fenetres/cadre/OuvertureTransmise.h"
#include "fenetres/cadre/wndMDI.h"
#include "app/instance/InstanceUnique.h"

namespace orv {

int lancerVisionneuse(const std::string& ligneDeCommande, const std::function<void(wndMDI&)>& apresAffichage) {
    const std::string commande = commandeAbsolue(ligneDeCommande, dossierCourant());

    // A running copy takes the command line and this copy ends; otherwise (no copy, or none
    // that answers) this copy goes on as the first one.
    InstanceUnique canal;
    if (canal.demarrer(commande) == InstanceUnique::Role::Transmise) return 0;

    wndMDI cadre;
    cadre.chargerAvecLigneDeCommande(commande);
    cadre.show();
    // Command lines handed over while the frame was loading are handled now, in order.
    canal.accepter([&cadre](const std::string& recue) { executerOuvertureTransmise(cadre, recue); });
    if (apresAffichage) apresAffichage(cadre);
    return QApplication::exec();
}

}  // namespace orv
