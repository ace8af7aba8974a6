/*
 * Keeps each document kind's display settings inside the application-wide parameters and reads or
 * writes only the flags its description gives it a control or key for. ReglageAffichage drives one
 * dialog and needs ouvrir first. ouvrir may copy the cancel values over the defaults, and it
 * records the opening window's flags in ancien. cocher and choisir apply one change to every given
 * document, to the kind's defaults and to the settings file, and do nothing while bChargement is
 * set. valider only clears the cancel flag. annuler sets it and writes ancien back everywhere.
 */
#include "dialogues/ParametresAffichage.h"

#include "platform/FichierParametres.h"
#include "view/DocumentVue.h"

namespace orv {

namespace {

// The flags of a set of values that the kind has; the others read as unset.
DrapeauxAffichage garderPresents(DocumentKind kind, DrapeauxAffichage d) {
    const DescriptionType& t = descriptionType(kind);
    // Each of the three shared controls is cleared when the kind lacks it. The content is cleared
    // when there is no content key. Each of the NB_DRAPEAUX_PROPRES kind-specific flags in
    // bPropres is cleared when its control is absent.
    for (ControleAffichage c : {ControleAffichage::Coordonnees, ControleAffichage::Grille, ControleAffichage::Liens})
        if (!t.aControle(c)) drapeau(d, c) = false;
    if (!t.parametres.cleContenu) definirContenu(d, ContenuLiens::Aucun);
    for (int i = 0; i < NB_DRAPEAUX_PROPRES; ++i)
        if (!t.aControle(controlePropre(i))) d.bPropres[i] = false;
    return d;
}

// Copies into `cible` the flags the kind has.
void copierPresents(DocumentKind kind, const DrapeauxAffichage& d, DrapeauxAffichage& cible) {
    const DescriptionType& t = descriptionType(kind);
    // Only the flags listed among the dialog's boxes are copied; the target's other flags keep
    // their values. The three content flags travel together, and only when the kind has a content
    // key.
    for (const CaseParametre& c : t.parametres.cases) drapeau(cible, c.controle) = drapeau(d, c.controle);
    if (t.parametres.cleContenu) {
        cible.bPresenceReferences = d.bPresenceReferences;
        cible.bPresenceLibelles = d.bPresenceLibelles;
        cible.bPresenceReferencesLibelles = d.bPresenceReferencesLibelles;
    }
}

// Booleans are stored in the file as "1" or "0".
const char* texteBooleen(bool valeur) { return valeur ? "1" : "0"; }
const char* texteContenu(ContenuLiens c) {
    // Indexes by the enum's underlying value, so it relies on that value being 0, 1 or 2.
    const char* const textes[] = {"0", "1", "2"};
    return textes[static_cast<int>(c)];
}

}  // namespace

// A control counts as present exactly when the kind's description gives it a key, so the dialog's
// controls and the stored keys agree.
bool controlePresent(DocumentKind kind, ControleAffichage controle) {
    return cleAffichage(kind, controle) != nullptr;
}

const char* cleAffichage(DocumentKind kind, ControleAffichage controle) {
    return descriptionType(kind).cleControle(controle);
}

// Null for a kind without content options, and ecrire then writes nothing.
const char* cleContenu(DocumentKind kind) { return descriptionType(kind).parametres.cleContenu; }

DrapeauxAffichage defautsAffichage(DocumentKind kind, const Parametres& p) {
    const AffichageType& a = p.affichageDe(kind);
    // Absent controls read unset. The choice flag is then taken from the kind's own field, which
    // sits beside the flags rather than among them.
    DrapeauxAffichage d = garderPresents(kind, a.defauts);
    d.bChoixLibelles = a.bChoixLibelles;
    return d;
}
void definirDefautsAffichage(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p) {
    copierPresents(kind, d, p.affichageDe(kind).defauts);
}
DrapeauxAffichage valeursAnnulees(DocumentKind kind, const Parametres& p) {
    const AffichageType& a = p.affichageDe(kind);
    DrapeauxAffichage d = garderPresents(kind, a.annules);
    d.bChoixLibelles = a.bChoixLibelles;
    return d;
}
void definirValeursAnnulees(DocumentKind kind, const DrapeauxAffichage& d, Parametres& p) {
    copierPresents(kind, d, p.affichageDe(kind).annules);
}
// These return references so that callers can set the flags in place.
bool& parametresAnnules(DocumentKind kind, Parametres& p) { return p.affichageDe(kind).bParametresAnnules; }
bool& choixLibelles(DocumentKind kind, Parametres& p) { return p.affichageDe(kind).bChoixLibelles; }

Parametres parametresNouvelleFenetre(DocumentKind kind, const Parametres& p) {
    // Works on a copy, so p itself never changes. While the cancel flag is set, the copy's
    // defaults hold the cancel values.
    Parametres copie = p;
    if (parametresAnnules(kind, copie)) definirDefautsAffichage(kind, valeursAnnulees(kind, p), copie);
    return copie;
}

// ---- One dialog ------------------------------------------------------------------------------------

ReglageAffichage::ReglageAffichage(DocumentKind kind, Parametres& p) : kind_(kind), p_(p) {}

DrapeauxAffichage ReglageAffichage::ouvrir(const DrapeauxAffichage& fenetre) {
    // The cancel values replace the defaults before the defaults are returned. So after a
    // cancelled dialog, the boxes open on the values that dialog put back.
    if (parametresAnnules(kind_, p_)) definirDefautsAffichage(kind_, valeursAnnulees(kind_, p_), p_);
    // The window's three content flags are kept even when links are off by default, so that
    // "Annuler" never leaves a window with links shown and no content.
    ancien = fenetre;
    return defautsAffichage(kind_, p_);
}

void ReglageAffichage::cocher(ControleAffichage controle, bool coche, const std::vector<DocumentVue*>& documents) {
    // Does nothing while the controls are being filled, or for a control the kind lacks. Each
    // document is changed on a copy and set back whole.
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
    // Aucun is never applied. The choice flag is set both in each document and for the kind.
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
    ecrire(cleContenu(kind_), texteContenu(c));
}

void ReglageAffichage::valider() { parametresAnnules(kind_, p_) = false; }

void ReglageAffichage::annuler(const std::vector<DocumentVue*>& documents) {
    const DialogueParametres& dialogue = descriptionType(kind_).parametres;
    parametresAnnules(kind_, p_) = true;
    // The choice flag is cleared first when the kind's dialog says so, so the documents receive
    // the cleared value.
    if (dialogue.annulerOublieChoix) choixLibelles(kind_, p_) = false;
    const bool choix = choixLibelles(kind_, p_);
    for (DocumentVue* document : documents) {
        DrapeauxAffichage d = document->drapeauxAffichage();
        for (const CaseParametre& c : dialogue.cases) drapeau(d, c.controle) = drapeau(ancien, c.controle);
        d.bPresenceReferences = ancien.bPresenceReferences;
        d.bPresenceLibelles = ancien.bPresenceLibelles;
        d.bPresenceReferencesLibelles = ancien.bPresenceReferencesLibelles;
        d.bChoixLibelles = choix;
        document->definirDrapeauxAffichage(d);
    }
    definirValeursAnnulees(kind_, ancien, p_);
    // The defaults go back too, so that they say what the file says again.
    definirDefautsAffichage(kind_, ancien, p_);

    // Every box but the links from the bottom of the dialog up, then the links and their content.
    for (auto c = dialogue.cases.rbegin(); c != dialogue.cases.rend(); ++c)
        if (c->controle != ControleAffichage::Liens) ecrire(c->cle, texteBooleen(drapeau(ancien, c->controle)));
    // The links key is written after the other boxes. Without a links key, the content key is not
    // written either. The content key is written only when links were on and ancien had a content.
    const char* cleLiens = cleAffichage(kind_, ControleAffichage::Liens);
    if (!cleLiens) return;
    if (ancien.bPresenceLiens) {
        ecrire(cleLiens, "1");
        const ContenuLiens c = contenu(ancien);
        if (c != ContenuLiens::Aucun) ecrire(cleContenu(kind_), texteContenu(c));
    } else {
        ecrire(cleLiens, "0");
    }
}

void ReglageAffichage::ecrire(const char* cle, const char* valeur) const {
    // A null key writes nothing, which covers absent controls and kinds without content options.
    if (cle) SYS_EcrireEntreeFichierIni(cheminFichierParametres(), SECTION_AFFICHAGE, cle, valeur);
}

}  // namespace orv
