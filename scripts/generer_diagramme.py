#!/usr/bin/env python3
"""Writes the sample sequence diagram of exemples/ as the suite writes it:
Windows-1252 bytes, CR LF line breaks, every tag on its own line.

Positions are in grid units: x counts columns (the left edge of column c is c - 1), y counts
rows (the centre of row r is r - 1)."""

import os

ICI = os.path.dirname(os.path.abspath(__file__))
EXEMPLES = os.path.join(ICI, "..", "exemples")


def couleur(r, g, b):
    """Windows colour value 0x00BBGGRR, written in decimal."""
    return str(r | (g << 8) | (b << 16))


NOIR = couleur(0, 0, 0)
BLEU_FONCE = couleur(0, 0, 128)
ROUGE_FONCE = couleur(128, 0, 0)
VERT_FONCE = couleur(0, 128, 0)
JAUNE_PALE = couleur(255, 255, 192)
BLEU_PALE = couleur(192, 224, 255)
VERT_PALE = couleur(204, 255, 204)
ROSE_PALE = couleur(255, 204, 204)
GRIS_PALE = couleur(232, 232, 232)
BLANC = couleur(255, 255, 255)

# A process is 160 units wide in columns of 240: 2/3 of a column.
LARGEUR = 2 / 3


def nombre(v):
    texte = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if texte == "-0" else texte


def bloc(tag, texte):
    return ["<%s>" % tag] + texte.split("\n") + ["<!%s>" % tag]


def reference(fichier, type_, ref, lib, lien=None):
    assert " " not in fichier, "a target is written without blanks"
    lignes = ["<FILE=%s TYPE=%s>" % (fichier, type_)]
    if lien is not None:
        lignes += ["<LIEN>", lien, "<!LIEN>"]
    lignes += ["<REF>", ref, "<!REF>", "<LIB>", lib, "<!LIB>", "<!FILE>"]
    return lignes


def bloc_references(refs):
    lignes = ["<URL>"]
    for r in refs:
        lignes += reference(*r)
    lignes.append("<!URL>")
    return lignes


P = "PRINCIPAL"
ENTREE, PROCESSUS, SORTIE = 2, 1, 3


def processus(type_, lig, col, lib, colc, colf, nbcol=1, misa=False, logiga=False, com=None, refs=None):
    ligne = "<ID NTYPE=%d LIG=%d COL=%d NBCOL=%d COLF=%s COLC=%s" % (type_, lig, col, nbcol, colf, colc)
    if misa:
        ligne += " MISA=Vrai"
    if logiga:
        ligne += " LOGIGA=Vrai"
    lignes = [ligne + ">"] + bloc("LIB", lib)
    if com:
        lignes += bloc("COM", com)
    if refs:
        lignes += bloc_references(refs)
    return lignes + ["<!ID>"]


def lien_h(lx, ly, px, py, lib=None, cond=None, com=None, cible=None):
    ligne = "<ID LX=%s LY=%s PX=%s PY=%s" % (nombre(lx), nombre(ly), nombre(px), nombre(py))
    if cond is not None:
        ligne += " COND=Vrai"
    lignes = [ligne + ">"]
    if lib:
        lignes += bloc("LIB", lib)
    if cond is not None:
        lignes += bloc("LIBCOND", cond)
    if com:
        lignes += bloc("COM", com)
    if cible:
        lignes += ["<URL>", "<FILE=%s TYPE=LOGIGRAMME>" % cible, "<!URL>"]
    return lignes + ["<!ID>"]


def lien_i(num, points):
    """points: (x, y) corners; only the coordinate that changes is written, as the suite does."""
    ligne = "<ID NUM=%d" % num
    precedent = None
    for i, (x, y) in enumerate(points, 1):
        if precedent is None or x != precedent[0]:
            ligne += " %dX=%s" % (i, nombre(x))
        if precedent is None or y != precedent[1]:
            ligne += " %dY=%s" % (i, nombre(y))
        precedent = (x, y)
    return [ligne + ">", "<!ID>"]


def lien_v(x, y1, y2, lx, ly, lib, cond=None, com=None):
    ligne = "<ID LX=%s LY=%s PX=%s PY=%s X1=%s Y1=%s Y2=%s" % (
        nombre(lx), nombre(ly), nombre(x), nombre((y1 + y2) / 2), nombre(x), nombre(y1), nombre(y2))
    if cond is not None:
        ligne += " COND=Vrai"
    lignes = [ligne + ">"] + bloc("LIB", lib)
    if cond is not None:
        lignes += bloc("LIBCOND", cond)
    if com:
        lignes += bloc("COM", com)
    return lignes + ["<!ID>"]


def traitement_des_commandes():
    lignes = ["<DGE VERSION=2.0>", "<TITLE>"]
    lignes += bloc("LBD", "Traitement des commandes clients")
    lignes += bloc("REF", "DE-COM-001")
    lignes += bloc("REV", "B")
    lignes += bloc("COM", "Enchaînement des activités du traitement d'une commande,\n"
                          "de sa réception jusqu'au règlement de la facture.\n"
                          "Revu avec les services logistique et comptabilité le 3 mars.")
    lignes += bloc_references([
        ("../Gestion-des-commandes.abf", "ARBRE", "AF-COM-001", "Gestion des commandes", "PARENT"),
        ("../qualite/Manuel-qualité.doc", "PROCEDURE", "MQ-001", "Manuel qualité"),
        ("http://intranet.keldra.fr/commandes/index.html", "WEB", "INTRA-COM", "Espace commandes de l'intranet"),
    ])
    lignes += ["<!TITLE>", "<PARAM>", "<LARPROC=160>", "<HAUTPROC=3>",
               "<COLH=%s>" % couleur(0, 0, 160), "<COLV=%s>" % couleur(0, 128, 0),
               "<NBLIG=4>", "<NBCOL=8>", "<COPIE=Faux>", "<!PARAM>", "<BODY>"]

    lignes += ["<PHASE>"]
    for col, nb, lib, colc, colf, com in [
        (1, 2, "Réception", BLEU_FONCE, BLEU_PALE, "Les commandes arrivent par courrier, télécopie ou internet."),
        (3, 2, "Contrôle", ROUGE_FONCE, ROSE_PALE, None),
        (5, 2, "Préparation", VERT_FONCE, VERT_PALE, None),
        (7, 2, "Livraison et facturation", BLEU_FONCE, JAUNE_PALE, None),
    ]:
        lignes += ["<ID COL=%d NBCOL=%d COLF=%s COLC=%s>" % (col, nb, colf, colc)] + bloc("LIB", lib)
        if com:
            lignes += bloc("COM", com)
        lignes += ["<!ID>"]
    lignes += ["<!PHASE>"]

    lignes += ["<PROCESS>"]
    for p in [
        # Row 1: the order received by mail, checked, prepared, shipped.
        dict(type_=ENTREE, lig=1, col=1, lib="Commande par courrier", colc=NOIR, colf=GRIS_PALE,
             com="Courrier et télécopie, saisis le jour même."),
        dict(type_=PROCESSUS, lig=1, col=2, lib="Enregistrer la commande", colc=BLEU_FONCE, colf=BLEU_PALE,
             logiga=True, refs=[("commandes/Réception.lgm", "LOGIGRAMME", "LG-COM-100", "Réception", P),
                                ("../qualite/PR-012.doc", "PROCEDURE", "PR-012", "Enregistrement des commandes")]),
        dict(type_=PROCESSUS, lig=1, col=3, lib="Vérifier le client", colc=ROUGE_FONCE, colf=ROSE_PALE,
             refs=[("commandes/Contrôle.lgm", "LOGIGRAMME", "LG-COM-130", "Contrôle", P)]),
        dict(type_=PROCESSUS, lig=1, col=4, lib="Vérifier l'encours", colc=ROUGE_FONCE, colf=ROSE_PALE, misa=True,
             com="Au-delà de l'encours autorisé, la commande\npart en validation auprès du responsable crédit.",
             refs=[("finances/Encours.lgm", "LOGIGRAMME", "LG-FIN-210", "Encours", P),
                   ("../qualite/PR-031.doc", "PROCEDURE", "PR-031", "Règles de crédit client")]),
        dict(type_=PROCESSUS, lig=1, col=5, lib="Réserver le stock", colc=VERT_FONCE, colf=VERT_PALE, logiga=True,
             refs=[("logistique/Réservation.lgm", "LOGIGRAMME", "LG-LOG-210", "Réservation", P)]),
        dict(type_=PROCESSUS, lig=1, col=6, lib="Prélever les articles", colc=VERT_FONCE, colf=VERT_PALE),
        dict(type_=PROCESSUS, lig=1, col=7, lib="Planifier la tournée", colc=BLEU_FONCE, colf=JAUNE_PALE),
        dict(type_=PROCESSUS, lig=1, col=8, lib="Remettre au transporteur", colc=BLEU_FONCE, colf=JAUNE_PALE,
             refs=[("http://transport.example.com/suivi", "WEB", "WEB-02", "Suivi des colis")]),
        # Row 2: the orders of the web site, the credit check, the supplies, the packing.
        dict(type_=ENTREE, lig=2, col=1, lib="Commande internet", colc=NOIR, colf=GRIS_PALE),
        dict(type_=PROCESSUS, lig=2, col=2, lib="Importer les commandes du site", colc=BLEU_FONCE, colf=BLEU_PALE,
             com="Fichier d'échange reçu chaque nuit."),
        dict(type_=PROCESSUS, lig=2, col=3, lib="Vérifier les articles", colc=ROUGE_FONCE, colf=ROSE_PALE),
        dict(type_=PROCESSUS, lig=2, col=4, lib="Valider le crédit", colc=ROUGE_FONCE, colf=ROSE_PALE, misa=True,
             refs=[("finances/Crédit.lgm", "LOGIGRAMME", "LG-FIN-220", "Crédit", P),
                   ("finances/Dérogations.lgm", "LOGIGRAMME", "LG-FIN-230", "Dérogations", P)]),
        dict(type_=PROCESSUS, lig=2, col=5, lib="Réapprovisionner", colc=VERT_FONCE, colf=VERT_PALE, logiga=True,
             refs=[("achats/Réapprovisionnement.lgm", "LOGIGRAMME", "LG-ACH-120", "Achats", P)]),
        dict(type_=PROCESSUS, lig=2, col=6, lib="Emballer et étiqueter", colc=VERT_FONCE, colf=VERT_PALE,
             com="Étiquette transporteur obligatoire."),
        dict(type_=PROCESSUS, lig=2, col=7, nbcol=2, lib="Expédier la commande et prévenir le client",
             colc=BLEU_FONCE, colf=JAUNE_PALE,
             refs=[("logistique/Expédition.lgm", "LOGIGRAMME", "LG-LOG-300", "Expédition", P)]),
        # Row 3: refusals, supplier deliveries, invoicing.
        dict(type_=PROCESSUS, lig=3, col=3, lib="Refuser la commande", colc=ROUGE_FONCE, colf=BLANC),
        dict(type_=SORTIE, lig=3, col=4, lib="Commande refusée", colc=NOIR, colf=GRIS_PALE),
        dict(type_=PROCESSUS, lig=3, col=5, lib="Attendre la livraison fournisseur", colc=VERT_FONCE, colf=BLANC),
        dict(type_=PROCESSUS, lig=3, col=7, lib="Établir la facture", colc=BLEU_FONCE, colf=JAUNE_PALE, logiga=True,
             com="Facture émise le jour de l'expédition.",
             refs=[("finances/Facturation.lgm", "LOGIGRAMME", "LG-FIN-400", "Facturation", P),
                   ("finances/Facturation.dge", "DIAGRAMME", "DE-FIN-400", "Enchaînement de la facturation")]),
        dict(type_=PROCESSUS, lig=3, col=8, lib="Envoyer la facture", colc=BLEU_FONCE, colf=JAUNE_PALE),
        # Row 4: payment.
        dict(type_=PROCESSUS, lig=4, col=6, lib="Relancer le client", colc=ROUGE_FONCE, colf=ROSE_PALE, misa=True,
             refs=[("finances/Relances.lgm", "LOGIGRAMME", "LG-FIN-420", "Relances", P)]),
        dict(type_=PROCESSUS, lig=4, col=7, lib="Enregistrer le règlement", colc=BLEU_FONCE, colf=JAUNE_PALE),
        dict(type_=SORTIE, lig=4, col=8, lib="Commande soldée", colc=NOIR, colf=GRIS_PALE),
    ]:
        lignes += processus(**p)
    lignes += ["<!PROCESS>"]

    # H links (label, anchor) and their routes (I links), in the same order.
    def suivant(c, r, lib=None, cond=None, com=None, cible=None):
        """From the process in column c, row r, to the one on its right."""
        x0, y = c - 1 + LARGEUR, r - 1
        h = lien_h(x0 + 0.03, y - (0.5 if cond else 0.3), x0 + 0.12, y, lib, cond, com, cible)
        return h, [(x0, y), (c, y)]

    def descente(c, r, vers_r, vers_c=None, lib=None, cond=None, com=None):
        """From the right of (c, r) down to the right of the process in row vers_r (column vers_c)."""
        vers_c = c if vers_c is None else vers_c
        x0, y0, y1 = c - 1 + LARGEUR, r - 1, vers_r - 1
        xv = x0 + 0.07
        h = lien_h(xv + 0.02, y0 + 0.08, xv, y0 + 0.3, lib, cond, com)
        if vers_c == c:
            return h, [(x0, y0), (xv, y0), (xv, y1), (x0, y1)]
        return h, [(x0, y0), (xv, y0), (xv, y1), (vers_c - 1, y1)]

    liens = [
        suivant(1, 1, "Courrier"),
        suivant(2, 1, "Bon"),
        suivant(3, 1, "Client", "connu"),
        suivant(4, 1, "Encours", "respecté", com="Encours lu dans la comptabilité client."),
        suivant(5, 1, "Stock", "disponible", cible="logistique/Stock.lgm"),
        suivant(6, 1, "Colis"),
        suivant(7, 1, "Tournée"),
        suivant(1, 2, "Fichier"),
        descente(2, 2, 1, 3, None),
        suivant(3, 2, "Articles", "connus"),
        descente(4, 1, 2, 4, None, "dépassé"),
        descente(3, 1, 3, 3, None, "non"),
        suivant(3, 3, "Refus"),
        descente(5, 1, 2, 5, None, "rupture"),
        descente(5, 2, 3, 5, None),
        suivant(6, 2, "Colis prêt"),
        # From the bottom of the wide "Expédier" box down to the right edge of the invoice.
        (lien_h(6.87, 1.38, 6.85, 1.5, "Expédiée"), [(6.85, 1.168), (6.85, 1.88), (6 + LARGEUR, 1.88)]),
        suivant(7, 3, "Facture"),
        descente(8, 3, 4, 8, "Payée"),
        suivant(6, 4, "Relance"),
        suivant(7, 4, "Soldée"),
    ]
    lignes += ["<LIENH>"]
    for h, _ in liens:
        lignes += h
    lignes += ["<!LIENH>", "<LIENI>"]
    for i, (_, route) in enumerate(liens, 1):
        lignes += lien_i(i, route)
    lignes += ["<!LIENI>"]

    lignes += ["<LIENV>"]
    lignes += lien_v(5 + LARGEUR / 2, 0.2, 0.8, 5.4, 0.4, "Échanges", com="Le magasin signale les écarts de stock.")
    lignes += lien_v(3.6, 1.2, 1.8, 3.64, 1.4, "Décision", cond="accord")
    lignes += lien_v(6.6, 2.2, 2.8, 6.64, 2.42, "Retours")
    lignes += ["<!LIENV>"]

    lignes += ["<!BODY>", "<!DGE>"]
    chemin = os.path.join(EXEMPLES, "Traitement des commandes.dge")
    with open(chemin, "wb") as f:
        f.write(("\r\n".join(lignes) + "\r\n").encode("cp1252"))
    print(chemin)


if __name__ == "__main__":
    os.makedirs(EXEMPLES, exist_ok=True)
    traitement_des_commandes()
