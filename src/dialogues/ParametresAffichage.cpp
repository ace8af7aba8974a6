#include "dialogues/ParametresAffichage.h"

#include "platform/FichierParametres.h"
#include "view/DocumentVue.h"

namespace orv {

namespace {

using Champ = bool Parametres::*;

// A kind's keys and its application-wide values: the defaults, then the cancel values, in the
// order coordinates, grid, links, references, labels, both, rake, architecture (none where the
// kind has no such control).
struct ValeursType {
    const char* cles[5];  // by ControleAffichage
    const char* cleContenu;
    Champ defauts[8];
    Champ annules[8];
    Champ annule;
    Champ choix;
};

const ValeursType ARBRE = {
    {"Présence des coordonnées Arbre", nullptr, "Présence des liens Arbre", "Tracé Rateau Arbre",
     "Sauvegarde architecture Arbre"},
    "Présence des libellés Arbre",
    {&Parametres::gbPresenceCoordonneesArbre, nullptr, &Parametres::gbPresenceLiensArbre,
     &Parametres::gbReferencesArbre, &Parametres::gbLibellesArbre, &Parametres::gbReferencesLibellesArbre,
     &Parametres::gbTraceRateauArbre, &Parametres::gbSauvegarderArchitectureArbre},
    {&Parametres::gbPresenceCoordonneesArbreAnnule, nullptr, &Parametres::gbPresenceLiensArbreAnnule,
     &Parametres::gbReferencesArbreAnnule, &Parametres::gbLibellesArbreAnnule,
     &Parametres::gbReferencesLibellesArbreAnnule, &Parametres::gbTraceRateauArbreAnnule,
     &Parametres::gbSauvegarderArchitectureArbreAnnule},
    &Parametres::gbParametresAnnulesArbre,
    &Parametres::gbChoixLibellesArbre,
};

const ValeursType DIAGRAMME = {
    {"Présence des coordonnées Diagramme", "Présence de la grille Diagramme", "Présence des liens Diagramme",
     nullptr, nullptr},
    "Présence des libellés Diagramme",
    {&Parametres::gbPresenceCoordonneesDiagramme, &Parametres::gbPresenceGrilleDiagramme,
     &Parametres::gbPresenceLiensDiagramme, &Parametres::gbReferencesDiagramme, &Parametres::gbLibellesDiagramme,
     &Parametres::gbReferencesLibellesDiagramme, nullptr, nullptr},
    {&Parametres::gbPresenceCoordonneesDiagrammeAnnule, &Parametres::gbPresenceGrilleDiagrammeAnnule,
     &Parametres::gbPresenceLiensDiagrammeAnnule, &Parametres::gbReferencesDiagrammeAnnule,
     &Parametres::gbLibellesDiagrammeAnnule, &Parametres::gbReferencesLibellesDiagrammeAnnule, nullptr, nullptr},
    &Parametres::gbParametresAnnulesDiagramme,
    &Parametres::gbChoixLibellesDiagramme,
};

const ValeursType LOGIGRAMME = {
    {"Présence des coordonnées Logigramme", "Présence de la grille Logigramme", "Présence des liens Logigramme",
     nullptr, nullptr},
    "Présence des libellés Logigramme",
    {&Parametres::gbPresenceCoordonneesLogigramme, &Parametres::gbPresenceGrilleLogigramme,
     &Parametres::gbPresenceLiensLogigramme, &Parametres::gbReferencesLogigramme,
     &Parametres::gbLibellesLogigramme, &Parametres::gbReferencesLibellesLogigramme, nullptr, nullptr},
    {&Parametres::gbPresenceCoordonneesLogigrammeAnnule, &Parametres::gbPresenceGrilleLogigrammeAnnule,
     &Parametres::gbPresenceLiensLogigrammeAnnule, &Parametres::gbReferencesLogigrammeAnnule,
     &Parametres::gbLibellesLogigrammeAnnule, &Parametres::gbReferencesLibellesLogigrammeAnnule, nullptr,
     nullptr},
    &Parametres::gbParametresAnnulesLogigramme,
    &Parametres::gbChoixLibellesLogigramme,
};

const ValeursType& valeurs(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::ABF: return ARBRE;
        case DocumentKind::DGE: return DIAGRAMME;
        case DocumentKind::LGM: break;
    }
    return LOGIGRAMME;
}

// The flags of a set of values in the order of the tables above.
bool* champs(DrapeauxAffichage& d, int i) {
    bool* const tous[8] = {&d.bPresenceCoordonnees,        &d.bPresenceGrille,
                           &d.bPresenceLiens,              &d.bPresenceReferences,
                           &d.bPresenceLibelles,           &d.bPresenceReferencesLibelles,
                           &d.bTraceRateauArbrePrincipal,  &d.bSauvegarderArchitectureArbre};
    return tous[i];
}

DrapeauxAffichage lire(const Champ (&table)[8], Champ choix, const Parametres& p) {
    DrapeauxAffichage d;
    for (int i = 0; i < 8; ++i) *champs(d, i) = table[i] ? p.*table[i] : false;
    d.bChoixLibelles = p.*choix;
    return d;
}

void ecrireValeurs(const Champ (&table)[8], DrapeauxAffichage d, Parametres& p) {
    for (int i = 0; i < 8; ++i)
        if (table[i]) p.*table[i] = *champs(d, i);
}

const char* texteBooleen(bool valeur) { return valeur ? "1" : "0"; }

}  // namespace

bool controlePresent(DocumentKind kind, ControleAffichage controle) {
    return cleAffichage(kind, controle) != nullptr;
}

const char* cleAffichage(DocumentKind kind, ControleAffichage controle) {
    return valeurs(kind).cles[static_cast<int>(controle)];
}

const char* cleContenu(DocumentKind kind) { return valeurs(kind).cleContenu; }

bool& drapeau(DrapeauxAffichage& d, ControleAffichage controle) {
    switch (controle) {
        case ControleAffichage::Coordonnees: return d.bPresenceCoordonnees;
        case ControleAffichage::Grille: return d.bPresenceGrille;
        case ControleAffichage::Liens: return d.bPresenceLiens;
        case ControleAffichage::Rateau: return d.bTraceRateauArbrePrincipal;
        case ControleAffichage::Architecture: break;
    }
    return d.bSauvegarderArchitectureArbre;
}

ContenuLiens contenu(const DrapeauxAffichage& d) {
    if (d.bPresenceReferences) return ContenuLiens::References;
    if (d.bPresenceLibelles) return ContenuLiens::Libelles;
    if (d.bPresenceReferencesLibelles) return ContenuLiens::ReferencesLibelles;
    return ContenuLiens::Aucun;
}

void definirContenu(DrapeauxAffichage& d, ContenuLiens c) {
    d.bPresenceReferences = c == ContenuLiens::References;
    d.bPresenceLibelles = c == ContenuLiens::Libelles;
    d.bPresenceReferencesLibelles = c == ContenuLiens::ReferencesLibelles;
}

DrapeauxAffichage defautsAffichage(DocumentKind kind, const Parametres& p) {
    return lire(valeurs(kind).defauts, valeurs(kind).choix, p);
}
void definirDefautsAffichage(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p) {
    ecrireValeurs(valeurs(kind).defauts, d, p);
}
DrapeauxAffichage valeursAnnulees(DocumentKind kind, const Parametres& p) {
    return lire(valeurs(kind).annules, valeurs(kind).choix, p);
}
void definirValeursAnnulees(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p) {
    ecrireValeurs(valeurs(kind).annules, d, p);
}
bool& parametresAnnules(DocumentKind kind, Parametres& p) { return p.*valeurs(kind).annule; }
bool& choixLibelles(DocumentKind kind, Parametres& p) { return p.*valeurs(kind).choix; }

Parametres parametresNouvelleFenetre(DocumentKind kind, const Parametres& p) {
    Parametres copie = p;
    if (parametresAnnules(kind, copie)) definirDefautsAffichage(kind, valeursAnnulees(kind, p), copie);
    return copie;
}

// ---- One dialog ------------------------------------------------------------------------------------

ReglageAffichage::ReglageAffichage(DocumentKind kind, Parametres& p) : kind_(kind), p_(p) {}

DrapeauxAffichage ReglageAffichage::ouvrir(const DrapeauxAffichage& fenetre) {
    if (parametresAnnules(kind_, p_)) definirDefautsAffichage(kind_, valeursAnnulees(kind_, p_), p_);
    // The window's three content flags are kept even when links are off by default, so that
    // "Annuler" never leaves a window with links shown and no content.
    ancien = fenetre;
    return defautsAffichage(kind_, p_);
}

void ReglageAffichage::cocher(ControleAffichage controle, bool coche, const std::vector<DocumentVue*>& documents) {
    if (bChargement || !controlePresent(kind_, controle)) return;
    for (DocumentVue* document : documents) {
        DrapeauxAffichage d = document->drapeauxAffichage();
        drapeau(d, controle) = coche;
        document->definirDrapeauxAffichage(d);
    }
    DrapeauxAffichage defauts = defautsAffichage(kind_, p_);
    drapeau(defauts, controle) = coche;
    definirDefautsAffichage(kind_, defauts, p_);
    ecrire(cleAffichage(kind_, controle), texteBooleen(coche));
}

void ReglageAffichage::choisir(ContenuLiens c, const std::vector<DocumentVue*>& documents) {
    if (bChargement || c == ContenuLiens::Aucun) return;
    for (DocumentVue* document : documents) {
        DrapeauxAffichage d = document->drapeauxAffichage();
        definirContenu(d, c);
        d.bChoixLibelles = true;
        document->definirDrapeauxAffichage(d);
    }
    choixLibelles(kind_, p_) = true;
    DrapeauxAffichage defauts = defautsAffichage(kind_, p_);
    definirContenu(defauts, c);
    definirDefautsAffichage(kind_, defauts, p_);
    const char* const textes[] = {"0", "1", "2"};
    ecrire(cleContenu(kind_), textes[static_cast<int>(c)]);
}

void ReglageAffichage::valider() { parametresAnnules(kind_, p_) = false; }

void ReglageAffichage::annuler(const std::vector<DocumentVue*>& documents) {
    parametresAnnules(kind_, p_) = true;
    // The flowchart forgets that an option was chosen; the other kinds remember it.
    if (kind_ == DocumentKind::LGM) choixLibelles(kind_, p_) = false;
    const bool choix = choixLibelles(kind_, p_);
    for (DocumentVue* document : documents) {
        DrapeauxAffichage d = document->drapeauxAffichage();
        for (ControleAffichage c : {ControleAffichage::Coordonnees, ControleAffichage::Grille, ControleAffichage::Liens,
                                    ControleAffichage::Rateau, ControleAffichage::Architecture})
            if (controlePresent(kind_, c)) drapeau(d, c) = drapeau(ancien, c);
        d.bPresenceReferences = ancien.bPresenceReferences;
        d.bPresenceLibelles = ancien.bPresenceLibelles;
        d.bPresenceReferencesLibelles = ancien.bPresenceReferencesLibelles;
        d.bChoixLibelles = choix;
        document->definirDrapeauxAffichage(d);
    }
    definirValeursAnnulees(kind_, ancien, p_);
    // The defaults go back too, so that they say what the file says again.
    definirDefautsAffichage(kind_, ancien, p_);

    if (kind_ == DocumentKind::ABF) {
        ecrire(cleAffichage(kind_, ControleAffichage::Architecture), texteBooleen(ancien.bSauvegarderArchitectureArbre));
        ecrire(cleAffichage(kind_, ControleAffichage::Rateau), texteBooleen(ancien.bTraceRateauArbrePrincipal));
    } else {
        ecrire(cleAffichage(kind_, ControleAffichage::Grille), texteBooleen(ancien.bPresenceGrille));
    }
    ecrire(cleAffichage(kind_, ControleAffichage::Coordonnees), texteBooleen(ancien.bPresenceCoordonnees));
    if (ancien.bPresenceLiens) {
        ecrire(cleAffichage(kind_, ControleAffichage::Liens), "1");
        const ContenuLiens c = contenu(ancien);
        const char* const textes[] = {"0", "1", "2"};
        if (c != ContenuLiens::Aucun) ecrire(cleContenu(kind_), textes[static_cast<int>(c)]);
    } else {
        ecrire(cleAffichage(kind_, ControleAffichage::Liens), "0");
    }
}

void ReglageAffichage::ecrire(const char* cle, const char* valeur) const {
    if (cle) SYS_EcrireEntreeFichierIni(cheminFichierParametres(), SECTION_AFFICHAGE, cle, valeur);
}

}  // namespace orv
