#!/usr/bin/env python3
"""Writes the sample flowcharts of exemples/ as the suite writes them: Windows-1252 bytes,
CR LF line breaks.

  commandes/Cycle-commande.lgm  the main flowchart of the tree "Gestion des commandes"
                                (reference LG-COM-000), in the tag format;
  finances/Facturation.lgm      its invoicing flowchart (LG-FIN-400), in the first format of
                                the suite (comma-separated values)."""

import os

ICI = os.path.dirname(os.path.abspath(__file__))
EXEMPLES = os.path.join(ICI, "..", "exemples")


def couleur(r, g, b):
    """Windows colour value 0x00BBGGRR, written in decimal."""
    return r | (g << 8) | (b << 16)


NOIR = couleur(0, 0, 0)
BLANC = couleur(255, 255, 255)
BLEU_FONCE = couleur(0, 0, 128)
VERT_FONCE = couleur(0, 128, 0)
ROUGE_FONCE = couleur(128, 0, 0)
GRIS = couleur(128, 128, 128)
SARCELLE = couleur(0, 128, 128)
JAUNE_PALE = couleur(255, 255, 192)
BLEU_PALE = couleur(192, 224, 255)
VERT_PALE = couleur(204, 255, 204)
ROSE_PALE = couleur(255, 204, 204)
MAUVE_PALE = couleur(230, 210, 255)
GRIS_PALE = couleur(224, 224, 224)
ORANGE_PALE = couleur(255, 228, 196)

# A task is two thirds of a column wide; half its height is about a third of a row.
LARGEUR = 2.0 / 3.0
DEMI_HAUTEUR = 0.34


def ecrire(nom, lignes):
    chemin = os.path.join(EXEMPLES, nom)
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, "wb") as f:
        f.write(("\r\n".join(lignes) + "\r\n").encode("cp1252"))
    print(chemin)


def nombre(v):
    texte = "%.4f" % v
    return texte.rstrip("0").rstrip(".") if "." in texte else texte


def reference(fichier, type_, ref, lib, lien=None):
    assert " " not in fichier, "a target is written without blanks"
    lignes = ["<FILE=%s TYPE=%s>" % (fichier, type_)]
    if lien is not None:
        lignes += ["<LIEN>", lien, "<!LIEN>"]
    lignes += ["<REF>", ref, "<!REF>", "<LIB>", lib, "<!LIB>", "<!FILE>"]
    return lignes


def bloc_references(refs):
    if not refs:
        return []
    lignes = ["<URL>"]
    for r in refs:
        lignes += reference(*r)
    lignes.append("<!URL>")
    return lignes


def texte(balise, contenu):
    if contenu is None:
        return []
    return ["<%s>" % balise] + contenu.split("\n") + ["<!%s>" % balise]


# ---- The order cycle, tag format ------------------------------------------------------------

ACTEURS = [
    # row, name, outline, fill, kind (6: tool lane), comment, references, frame (columns, colour)
    (1, "Client", BLEU_FONCE, BLEU_PALE, 1,
     "Le client professionnel qui passe commande.\nIl peut être un compte existant ou un prospect.",
     [("http://intranet.keldra.fr/clients/index.html", "WEB", "INTRA-CLI", "Fiche des comptes clients")], None),
    (2, "Service commercial", VERT_FONCE, VERT_PALE, 1,
     "Les commerciaux sédentaires du service ventes.",
     [("Réception.lgm", "LOGIGRAMME", "LG-COM-100", "Réception des commandes"),
      ("../../qualite/Charte-commerciale.doc", "PROCEDURE", "PQ-COM-02", "Charte commerciale")],
     (7, couleur(0, 160, 0))),
    (3, "Administration des ventes", VERT_FONCE, JAUNE_PALE, 1, None,
     [("Contrôle.lgm", "LOGIGRAMME", "LG-COM-130", "Contrôle des commandes")], None),
    (4, "Logistique", ROUGE_FONCE, ORANGE_PALE, 1,
     "Entrepôt de Saint-Priest : préparation et expédition.", [], None),
    (5, "Transporteur", GRIS, GRIS_PALE, 1, None, [], None),
    (6, "Comptabilité clients", BLEU_FONCE, MAUVE_PALE, 1,
     "Facturation, encaissements et relances.",
     [("../finances/Facturation.lgm", "LOGIGRAMME", "LG-FIN-400", "Facturation"),
      ("../finances/Encours.lgm", "LOGIGRAMME", "LG-FIN-210", "Suivi de l'encours client")],
     (14, couleur(0, 0, 200))),
    (7, "Progiciel de gestion", NOIR, ROSE_PALE, 6,
     "Les traitements automatiques du progiciel de gestion intégré.", [], None),
]

# column, row, kind (1 task, 2 entry connector, 3 exit connector), label, kind of work, comment,
# references
TACHES = [
    (0, 2, 2, None, None, None, [("Prospection.lgm", "LOGIGRAMME", "LG-COM-050", "Prospection")]),
    (1, 1, 1, "Exprimer le besoin", 0, None, []),
    (2, 2, 1, "Établir le devis", 1, "Le devis reprend les conditions tarifaires\nnégociées pour l'année en cours.",
     [("../../qualite/Modèle-devis.doc", "PROCEDURE", "MOD-DEV", "Modèle de devis")]),
    (2, 7, 1, "Calculer les prix et remises", None, None, []),
    (3, 1, 1, "Accepter le devis", 3, None, []),
    (4, 2, 1, "Saisir la commande", 1, None, []),
    (4, 7, 1, "Enregistrer la commande", None, "Numérotation automatique CDE-aaaa-nnnnn.", []),
    (5, 3, 1, "Contrôler la commande", 2, "Quantités, prix, conditions de livraison.",
     [("Contrôle.lgm", "LOGIGRAMME", "LG-COM-130", "Contrôle des commandes"),
      ("../../qualite/Grille-contrôle.xls", "PROCEDURE", "PQ-ADV-04", "Grille de contrôle")]),
    (6, 3, 1, "Vérifier l'encours du client", 2, None, []),
    (6, 6, 1, "Consulter la situation du compte", 1, None, []),
    (7, 6, 3, None, None, None, [("../finances/Encours.lgm", "LOGIGRAMME", "LG-FIN-210", "Suivi de l'encours")]),
    (7, 3, 1, "Confirmer la commande", 3, None, []),
    (7, 1, 1, "Recevoir l'accusé de réception", None, None, []),
    (8, 4, 1, "Préparer la commande", 1, None,
     [("../logistique/Préparation.lgm", "LOGIGRAMME", "LG-LOG-200", "Préparation des commandes")]),
    (8, 7, 1, "Éditer la liste de préparation", None, None, []),
    (9, 4, 1, "Contrôler le colis", 2, None, []),
    (9, 2, 1, "Informer le client du délai", 4, None, []),
    (10, 4, 1, "Éditer le bon de livraison", 1, None, []),
    (10, 5, 1, "Enlever la marchandise", 1, None, []),
    (11, 5, 1, "Livrer le client", 1, "Livraison sous 48 heures en France métropolitaine.", []),
    (11, 1, 1, "Réceptionner la livraison", 3, None, []),
    (12, 1, 1, "Signaler un litige", 4, None,
     [("../qualite/Réclamations.lgm", "LOGIGRAMME", "LG-QUA-300", "Traitement des réclamations")]),
    (12, 6, 1, "Établir la facture", 1, None,
     [("../finances/Facturation.lgm", "LOGIGRAMME", "LG-FIN-400", "Facturation")]),
    (12, 7, 1, "Générer la facture", None, None, []),
    (13, 1, 1, "Régler la facture", 1, None, []),
    (13, 6, 1, "Encaisser le règlement", 2, None, []),
    (14, 6, 1, "Lettrer le compte client", 4, None, []),
    (14, 7, 1, "Mettre à jour l'encours", None, None, []),
    (15, 6, 3, None, None, None,
     [("../finances/Encours.lgm", "LOGIGRAMME", "LG-FIN-210", "Suivi de l'encours"),
      ("../finances/Relances.lgm", "LOGIGRAMME", "LG-FIN-220", "Relances clients")]),
    (13, 3, 1, "Clore la commande", 3, None, []),
    (15, 3, 3, None, None, None, [("Statistiques.lgm", "LOGIGRAMME", "LG-COM-900", "Statistiques commerciales")]),
]

# Horizontal flows: from (column, row) to (column, row), label, condition, link, document.
FLUX_H = [
    ((0, 2), (2, 2), None, None, None, False),
    ((1, 1), (2, 2), "Demande de devis", None, None, False),
    ((2, 2), (3, 1), "Devis", None, ("../../qualite/Modèle-devis.doc", "PROCEDURE", "MOD-DEV", "Modèle de devis"), True),
    ((3, 1), (4, 2), "Bon de commande", "devis accepté", None, True),
    ((4, 2), (5, 3), None, None, None, False),
    ((5, 3), (6, 3), "Commande conforme", "contrôle positif", None, False),
    ((6, 3), (7, 3), None, "encours suffisant", None, False),
    ((7, 3), (7, 1), "Accusé de réception", None, None, True),
    ((7, 3), (8, 4), "Ordre de préparation", None,
     ("../logistique/Préparation.lgm", "LOGIGRAMME", "LG-LOG-200", "Préparation des commandes"), False),
    ((8, 4), (9, 4), None, None, None, False),
    ((9, 4), (10, 4), "Colis conforme", "poids vérifié", None, False),
    ((10, 4), (10, 5), "Bon de livraison", None, None, True),
    ((10, 5), (11, 5), None, None, None, False),
    ((11, 5), (11, 1), "Marchandise", None, None, False),
    ((11, 1), (12, 1), None, "livraison non conforme", None, False),
    ((11, 5), (12, 6), "Preuve de livraison", None, None, True),
    ((12, 6), (13, 1), "Facture", None, ("../finances/Facturation.lgm", "LOGIGRAMME", "LG-FIN-400", "Facturation"), True),
    ((13, 1), (13, 6), "Règlement", None, None, False),
    ((13, 6), (14, 6), None, None, None, False),
    ((14, 6), (15, 6), None, "retard de paiement", None, False),
    ((13, 6), (13, 3), "Avis d'encaissement", None, None, False),
    ((13, 3), (15, 3), None, None, None, False),
]

# Vertical flows: column, from row, to row, label, condition, comment.
FLUX_V = [
    (2, 2, 7, "Tarifs", None, None),
    (4, 2, 7, "Saisie", None, None),
    (6, 3, 6, "Encours", "dépassement", "Au-delà du plafond, la commande est bloquée\njusqu'à l'accord du responsable financier."),
    (8, 4, 7, "Liste", None, None),
    (9, 4, 2, "Délai", None, None),
    (12, 6, 7, None, None, None),
    (14, 6, 7, "Écritures", None, None),
]


def bord_droit(colonne):
    return colonne - 1 + LARGEUR


def bord_gauche(colonne):
    return colonne - 1


def flux_h(depart, arrivee, libelle, condition, lien, document):
    """The record of a horizontal flow and the polyline that draws it."""
    (c1, r1), (c2, r2) = depart, arrivee
    x1, y1 = bord_droit(c1), r1 - 1
    x2, y2 = bord_gauche(c2), r2 - 1
    if c2 == c1:
        # Up or down in the same column: out of the right edge, round the side, into the
        # right edge of the other task.
        # Upward flows take a wider turn than downward ones, so that two flows between the
        # same tasks stay apart.
        xm = x1 + (0.18 if y2 > y1 else 0.26)
        points = [("X1", x1), ("Y1", y1), ("X2", xm), ("Y3", y2), ("X4", x1)]
        ancre = (xm, (y1 + y2) / 2)
        position = (xm + 0.03, (y1 + y2) / 2 - 0.15)
    elif r1 == r2:
        points = [("X1", x1), ("Y1", y1), ("X2", x2)]
        ancre = ((x1 + x2) / 2, y1)
        position = (x1 + 0.02, y1 - 0.42)
    else:
        xm = (x1 + x2) / 2
        points = [("X1", x1), ("Y1", y1), ("X2", xm), ("Y3", y2), ("X4", x2)]
        ancre = (xm, (y1 + y2) / 2)
        position = (xm + 0.04, (y1 + y2) / 2 - 0.12)
    entete = "<ID COND=%s LX=%s LY=%s PX=%s PY=%s DOCA=%s>" % (
        "Vrai" if condition else "Faux", nombre(position[0]), nombre(position[1]), nombre(ancre[0]),
        nombre(ancre[1]), "Vrai" if document else "Faux")
    lignes = [entete]
    lignes += texte("LIB", libelle)
    lignes += texte("LIBCOND", condition)
    if lien:
        lignes += bloc_references([lien])
    lignes.append("<!ID>")
    return lignes, " ".join("%s=%s" % (k, nombre(v)) for k, v in points)


def cycle_commande():
    lignes = ["<LGM VERSION=2.0>", "<TITLE>", "<LBG>", "Cycle complet de la commande", "<!LBG>",
              "<REF>", "LG-COM-000", "<!REF>", "<REV>", "C", "<!REV>",
              "<COM>", "Logigramme principal de la mission « Gérer les commandes clients » :",
              "de l'expression du besoin jusqu'au lettrage du règlement.",
              "Validé par le comité qualité du 14 février.", "<!COM>"]
    lignes += bloc_references([
        ("Processus-général.dge", "DIAGRAMME", "DE-COM-001", "Enchaînement des activités commerciales", "PRINCIPAL"),
        ("../../qualite/Manuel-qualité.doc", "PROCEDURE", "MQ-001", "Manuel qualité"),
        ("http://intranet.keldra.fr/commandes/index.html", "WEB", "INTRA-COM", "Espace commandes de l'intranet"),
    ])
    lignes += ["<!TITLE>", "<PARAM>", "<LARAC=130>", "<LARTA=130>", "<HAUTA=3>",
               "<COLH=%d>" % BLEU_FONCE, "<COLA=%d>" % VERT_FONCE, "<COLV=%d>" % ROUGE_FONCE,
               "<COLVIO=%d>" % SARCELLE, "<NBLIG=7>", "<NBCOL=15>", "<COPIE=Faux>", "<!PARAM>", "<BODY>"]

    lignes.append("<ACTEUR>")
    for ligne, nom, contour, fond, type_, com, refs, cadre in ACTEURS:
        entete = "<ID LIG=%d COLC=%d COLF=%d NTYPE=%d" % (ligne, contour, fond, type_)
        if cadre:
            entete += " BPRESENT=1 NLONGUEUR=%d COLACTENCADRE=%d" % cadre
        else:
            entete += " BPRESENT=0"
        lignes.append(entete + ">")
        lignes += texte("LIB", nom)
        lignes += texte("COM", com)
        lignes += bloc_references(refs)
        lignes.append("<!ID>")
    lignes.append("<!ACTEUR>")

    lignes.append("<TACHE>")
    for col, lig, type_, lib, nature, com, refs in TACHES:
        entete = "<ID COL=%d LIG=%d NTYPE=%d" % (col, lig, type_)
        entete += " BPRESENT=1 LTYPE=%d>" % nature if nature is not None else " BPRESENT=0>"
        lignes.append(entete)
        lignes += texte("LIB", lib)
        lignes += texte("COM", com)
        lignes += bloc_references([r + ("PRINCIPAL",) if i == 0 and r[1] == "LOGIGRAMME" else r
                                   for i, r in enumerate(refs)])
        lignes.append("<!ID>")
    lignes.append("<!TACHE>")

    enregistrements, traces = [], []
    for numero, f in enumerate(FLUX_H, start=1):
        enregistrement, points = flux_h(*f)
        enregistrements += enregistrement
        traces += ["<ID NUM=%d %s>" % (numero, points), "<!ID>"]
    lignes += ["<FLXH>"] + enregistrements + ["<!FLXH>", "<FLXI>"] + traces + ["<!FLXI>", "<FLXV>"]
    for col, r1, r2, lib, cond, com in FLUX_V:
        x = col - 1 + LARGEUR / 2
        haut, bas = (r1, r2) if r1 < r2 else (r2, r1)
        y1, y2 = haut - 1 + DEMI_HAUTEUR, bas - 1 - DEMI_HAUTEUR
        milieu = (y1 + y2) / 2
        lignes.append("<ID COND=%s LX=%s LY=%s PX=%s PY=%s X1=%s Y1=%s Y2=%s>" % (
            "Vrai" if cond else "Faux", nombre(x + 0.04), nombre(milieu - 0.12), nombre(x), nombre(milieu),
            nombre(x), nombre(y1), nombre(y2)))
        lignes += texte("LIB", lib)
        lignes += texte("LIBCOND", cond)
        lignes += texte("COM", com)
        lignes.append("<!ID>")
    lignes += ["<!FLXV>", "<!BODY>", "<!LGM>"]
    ecrire(os.path.join("commandes", "Cycle-commande.lgm"), lignes)


# ---- Invoicing, first format -----------------------------------------------------------------

def v1_texte(t):
    return '"%s"' % t.replace('"', "'dbquote'")


def facturation():
    """The values of a version-1 flowchart, one record a line."""
    lignes = ['"1.0.0"',
              ",".join([v1_texte("Facturation des commandes livrées"), v1_texte("LG-FIN-400"), v1_texte("B")]),
              "4,9", "120", "120,3", "%d,%d" % (BLEU_FONCE, VERT_FONCE), "%d" % ROUGE_FONCE]
    acteurs = [
        (1, "Comptabilité clients", BLEU_FONCE, MAUVE_PALE, 1, 'Le service "clients" de la comptabilité.',
         "../commandes/Cycle-commande.lgm"),
        (2, "Contrôle de gestion", VERT_FONCE, VERT_PALE, 1, "", ""),
        (3, "Client", BLEU_FONCE, BLEU_PALE, 1, "Le destinataire de la facture.", ""),
        (4, "Progiciel comptable", NOIR, ROSE_PALE, 6, "", ""),
    ]
    lignes.append(str(len(acteurs)))
    for a in acteurs:
        lignes.append("%d,%s,%d,%d,%d,%s,%s" % (a[0], v1_texte(a[1]), a[2], a[3], a[4], v1_texte(a[5]), v1_texte(a[6])))
    taches = [
        (0, 1, "", 2, "", "../commandes/Cycle-commande.lgm"),
        (1, 1, "Recevoir la preuve de livraison", 1, "", ""),
        (2, 1, "Établir la facture", 1, 'Selon le modèle "standard" ou "export".', ""),
        (2, 4, "Numéroter la facture", 1, "", ""),
        (3, 2, "Viser les factures importantes", 1, "Au-delà de 50 000 euros hors taxes.", ""),
        (4, 1, "Envoyer la facture", 1, "", "http://intranet.keldra.fr/finances/envoi.html"),
        (5, 3, "Recevoir la facture", 1, "", ""),
        (6, 3, "Payer la facture", 1, "", ""),
        (7, 1, "Enregistrer le règlement", 1, "", ""),
        (7, 4, "Lettrer le compte", 1, "", ""),
        (9, 1, "", 3, "", "Encours.lgm"),
    ]
    lignes.append(str(len(taches)))
    for t in taches:
        lignes.append("%d,%d,%s,%d,%s,%s" % (t[0], t[1], v1_texte(t[2]), t[3], v1_texte(t[4]), v1_texte(t[5])))
    flux_h = [
        ("Preuve de livraison", 0.7, -0.45, 0.83, 0, 0, -1, "", ""),
        ("", 1.7, -0.45, 1.83, 0, 0, 0, "", ""),
        ("Visa (montant élevé)", 2.72, 0.2, 2.83, 0.5, -1, 0, "", ""),
        ("Facture", 3.72, 0.6, 3.83, 1, 0, -1, "Envoi par courrier ou par messagerie.",
         "http://intranet.keldra.fr/finances/envoi.html"),
        ("", 4.7, 1.55, 4.83, 2, 0, 0, "", ""),
        ("Règlement", 6.1, 0.6, 6.2, 1, 0, 0, "", ""),
        ("", 7.7, -0.45, 7.83, 0, 0, 0, "", ""),
    ]
    lignes.append(str(len(flux_h)))
    for f in flux_h:
        lignes.append("%s,%s,%s,%s,%s,%d,%d,%s,%s" % (v1_texte(f[0]), nombre(f[1]), nombre(f[2]), nombre(f[3]),
                                                      nombre(f[4]), f[5], f[6], v1_texte(f[7]), v1_texte(f[8])))
    # number of the flow, points drawn, x1, y1, x2, y2, x3, y3, x4: a staircase.
    polylignes = [
        (1, 2, 0.6667, 0, 1, 0, 1, 0, 1),
        (2, 2, 1.6667, 0, 2, 0, 2, 0, 2),
        (3, 4, 2.6667, 0, 2.83, 1, 3, 1, 3),
        (4, 4, 3.6667, 1, 3.83, 0, 4, 0, 4),
        (5, 6, 4.6667, 0, 4.83, 1, 4.9, 2, 5),
        (6, 4, 6.6667, 2, 6.8, 0, 7, 0, 7),
        (7, 2, 7.6667, 0, 8, 0, 8, 0, 8),
    ]
    lignes.append(str(len(polylignes)))
    for p in polylignes:
        lignes.append(",".join([str(p[0]), str(p[1])] + [nombre(v) for v in p[2:]]))
    flux_v = [
        ("Numéro", 1.37, 1.3, 1.33, 1.5, 0, 1.3333, 0.34, 2.66, "", ""),
        ("Écritures", 6.37, 1.3, 6.33, 1.5, 0, 6.3333, 0.34, 2.66, "", ""),
    ]
    lignes.append(str(len(flux_v)))
    for f in flux_v:
        lignes.append("%s,%s,%s,%s,%s,%d,%s,%s,%s,%s,%s" % (
            v1_texte(f[0]), nombre(f[1]), nombre(f[2]), nombre(f[3]), nombre(f[4]), f[5], nombre(f[6]),
            nombre(f[7]), nombre(f[8]), v1_texte(f[9]), v1_texte(f[10])))
    ecrire(os.path.join("finances", "Facturation.lgm"), lignes)


if __name__ == "__main__":
    cycle_commande()
    facturation()
