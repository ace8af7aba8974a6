/*
 * Keeps one process-wide list of followed references and matches document references against it on
 * their address text, folded to upper case. Each visit's key is built from its folder and target,
 * then compared with the text each reference spells from its own document's folder.
 */
#include "navigation/Visites.h"

#include "docread/Tag.h"
#include "navigation/Adresse.h"
#include "view/CapaciteReferences.h"

namespace orv {

namespace {

// A function-local static: the list exists from its first use, and every caller in the process
// shares it.
std::vector<Visite>& visites() {
    static std::vector<Visite> liste;
    return liste;
}

// The text a visit or a reference is compared on, before case folding.
std::size_t longueurCle(const std::string& dossier, const std::string& cible, bool absolue) {
    return absolue ? cible.size() : dossier.size() + cible.size();
}
std::string cle(const std::string& dossier, const std::string& cible, bool absolue) {
    return absolue ? cible : dossier + cible;
}

// Upper-casing keeps the byte length of every text, so texts of different lengths never match.
bool correspond(const std::string& dossier, const std::string& cible, const std::string& cleVisite) {
    // An empty target matches nothing. The length test rejects most references before any string
    // is built: folder "doc/" with target "a.txt" gives 9 bytes, which cannot equal a 7-byte key.
    if (cible.empty()) return false;
    const bool absolue = estAdresseAbsolue(cible);
    if (longueurCle(dossier, cible, absolue) != cleVisite.size()) return false;
    return majuscules(cle(dossier, cible, absolue)) == cleVisite;
}

std::string cleDeVisite(const Visite& v) {
    return majuscules(cle(v.chemin, v.cible, estAdresseAbsolue(v.cible)));
}

}  // namespace

const std::vector<Visite>& listeVisites() { return visites(); }
void ajouterVisite(Visite visite) { visites().push_back(std::move(visite)); }
void viderVisites() { visites().clear(); }

bool referenceVisitee(const std::string& dossier, const std::string& cible, const Visite& visite) {
    return correspond(dossier, cible, cleDeVisite(visite));
}

bool marquerVisite(DocumentVue& document, const std::string& dossier, const Visite& visite) {
    // The visit's key is built once here, not once for each reference.
    const std::string cleVisite = cleDeVisite(visite);
    bool change = false;
    parcourirReferences(document, [&](const ReferenceElement& e) {
        // Elements with no mark to set, marks already set and elements without a reference are
        // skipped. So change becomes true only when a mark goes from false to true.
        if (!e.visite || *e.visite || !e.reference) return;
        if (correspond(dossier, e.reference->strFichier, cleVisite)) {
            *e.visite = true;
            change = true;
        }
    });
    return change;
}

}  // namespace orv
