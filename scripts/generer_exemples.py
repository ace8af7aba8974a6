#!/usr/bin/env python3
"""Writes the sample functional trees of exemples/ as the suite writes them:
Windows-1252 bytes, CR LF line breaks, every tag on its own line."""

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
BLANC = couleur(255, 255, 255)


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


def mission(num, col, lib, colc, colf, com=None, refs=None):
    lignes = ["<ID NUM=%s COL=%d COLC=%s COLF=%s>" % (num, col, colc, colf), "<LIB>", lib, "<!LIB>"]
    if com is not None:
        lignes += ["<COM>"] + com.split("\n") + ["<!COM>"]
    if refs:
        lignes += bloc_references(refs)
    lignes.append("<!ID>")
    return lignes


def ecrire(nom, lignes):
    chemin = os.path.join(EXEMPLES, nom)
    with open(chemin, "wb") as f:
        f.write(("\r\n".join(lignes) + "\r\n").encode("cp1252"))
    print(chemin)


def gestion_des_commandes():
    lignes = ["<ABF VERSION=2.0>", "<TITLE>", "<LBF>", "Gestion des commandes", "<!LBF>",
              "<REF>", "AF-COM-001", "<!REF>", "<REV>", "C", "<!REV>",
              "<COM>", "Arbre fonctionnel du processus de gestion des commandes clients,",
              "de la réception de la demande jusqu'à l'encaissement.",
              "Validé par le comité qualité du 14 février.", "<!COM>"]
    lignes += bloc_references([
        ("commandes/Processus-général.dge", "DIAGRAMME", "DE-COM-001", "Enchaînement des activités commerciales"),
        ("../qualite/Manuel-qualité.doc", "PROCEDURE", "MQ-001", "Manuel qualité"),
        ("http://intranet.keldra.fr/commandes/index.html", "WEB", "INTRA-COM", "Espace commandes de l'intranet"),
    ])
    lignes += ["<!TITLE>", "<PARAM>", "<HAUMIS=3>", "<LARMIS=160>", "<COPIE=Vrai>", "<!PARAM>", "<BODY>"]

    P = "PRINCIPAL"
    ms = [
        ("0", 1, "Gérer les commandes clients", BLEU_FONCE, JAUNE_PALE,
         "Mission principale du service commercial.\nElle couvre tout le cycle de la commande.",
         [("commandes/Cycle-commande.lgm", "LOGIGRAMME", "LG-COM-000", "Cycle complet de la commande", P)]),
        ("1", 2, "Recevoir la commande", BLEU_FONCE, BLEU_PALE, None,
         [("commandes/Réception.lgm", "LOGIGRAMME", "LG-COM-100", "Réception des commandes", P),
          ("../qualite/PR-012.doc", "PROCEDURE", "PR-012", "Enregistrement des commandes")]),
        ("1.1", 3, "Saisir la commande reçue par courrier ou télécopie", NOIR, BLEU_PALE, None, None),
        ("1.2", 3, "Saisir la commande passée sur le site", NOIR, BLEU_PALE,
         "Les commandes du site arrivent chaque nuit\npar un fichier d'échange.",
         [("http://www.keldra.fr/boutique/aide.html", "WEB", "WEB-01", "Aide de la boutique en ligne")]),
        ("1.3", 3, "Contrôler la commande", NOIR, BLEU_PALE, None,
         [("commandes/Contrôle.lgm", "LOGIGRAMME", "LG-COM-130", "Contrôle des commandes", P)]),
        ("1.3.1", 4, "Vérifier l'identité du client", NOIR, BLANC, None, None),
        ("1.3.2", 4, "Vérifier l'encours autorisé", ROUGE_FONCE, ROSE_PALE,
         "Au-delà de l'encours, la commande part\nen validation auprès du responsable crédit.\nDélai : 48 heures au plus.",
         [("finances/Encours.lgm", "LOGIGRAMME", "LG-FIN-210", "Gestion de l'encours client", "SECONDAIRE"),
          ("../qualite/PR-031.doc", "PROCEDURE", "PR-031", "Règles de crédit client")]),
        ("1.3.3", 4, "Vérifier les références des articles", NOIR, BLANC, None, None),
        ("1.4", 3, "Accuser réception de la commande", NOIR, BLEU_PALE, None, None),
        ("2", 2, "Préparer la commande", VERT_FONCE, VERT_PALE, "Mission du service logistique.",
         [("logistique/Préparation.lgm", "LOGIGRAMME", "LG-LOG-200", "Préparation des commandes", P),
          ("logistique/Entrepôt.dge", "DIAGRAMME", "DE-LOG-001", "Organisation de l'entrepôt")]),
        ("2.1", 3, "Réserver le stock", NOIR, VERT_PALE, None, None),
        ("2.1.1", 4, "Consulter la disponibilité", NOIR, BLANC, None, None),
        ("2.1.2", 4, "Déclencher un réapprovisionnement", NOIR, BLANC, None,
         [("achats/Réapprovisionnement.lgm", "LOGIGRAMME", "LG-ACH-120", "Réapprovisionnement", P)]),
        ("2.1.2.1", 5, "Calculer la quantité à commander", NOIR, BLANC, None, None),
        ("2.1.2.2", 5, "Émettre la demande d'achat", NOIR, BLANC, None, None),
        ("2.2", 3, "Prélever les articles", NOIR, VERT_PALE, None, None),
        ("2.3", 3, "Emballer et étiqueter", NOIR, VERT_PALE,
         "Étiquette transporteur obligatoire.", None),
        ("3", 2, "Livrer la commande", VERT_FONCE, VERT_PALE, None,
         [("logistique/Expédition.lgm", "LOGIGRAMME", "LG-LOG-300", "Expédition", P),
          ("http://transport.example.com/suivi", "WEB", "WEB-02", "Suivi des colis du transporteur")]),
        ("3.1", 3, "Planifier la tournée", NOIR, VERT_PALE, None, None),
        ("3.2", 3, "Remettre au transporteur", NOIR, VERT_PALE, None, None),
        ("3.3", 3, "Traiter les réserves à la livraison", ROUGE_FONCE, ROSE_PALE,
         "Toute réserve est saisie le jour même.\nLes litiges passent au service client.",
         [("../qualite/PR-045.doc", "PROCEDURE", "PR-045", "Traitement des litiges"),
          ("clients/Réclamations.abf", "ARBRE", "AF-CLI-002", "Gestion des réclamations")]),
        ("4", 2, "Facturer et encaisser", BLEU_FONCE, JAUNE_PALE, None,
         [("finances/Facturation.lgm", "LOGIGRAMME", "LG-FIN-400", "Facturation", P),
          ("finances/Facturation.dge", "DIAGRAMME", "DE-FIN-400", "Enchaînement de la facturation", P)]),
        ("4.1", 3, "Établir la facture", NOIR, JAUNE_PALE, None, None),
        ("4.2", 3, "Relancer les impayés", NOIR, JAUNE_PALE, None, None),
        ("4.2.1", 4, "Première relance écrite", NOIR, BLANC, None, None),
        ("4.2.2", 4, "Relance téléphonique", NOIR, BLANC, None, None),
        ("4.2.3", 4, "Mise en demeure", ROUGE_FONCE, ROSE_PALE, "Signée par le directeur financier.", None),
        ("4.3", 3, "Enregistrer le règlement", NOIR, JAUNE_PALE, None, None),
        ("5", 2, "Mesurer la satisfaction", NOIR, BLANC, None,
         [("http://intranet.keldra.fr/qualite/enquetes.html", "WEB", "INTRA-QUA", "Enquêtes de satisfaction")]),
        ("5.1", 3, "Réaliser l'enquête annuelle", NOIR, BLANC, None, None),
        ("5.2", 3, "Analyser les réclamations", NOIR, BLANC, None, None),
    ]
    for m in ms:
        lignes += mission(*m)
    lignes += ["<!BODY>", "<!ABF>"]
    ecrire("Gestion des commandes.abf", lignes)


def arbre_minimal():
    lignes = ["<ABF>", "<TITRE>", "<LBF>", "Arbre minimal", "<!LBF>", "<!TITRE>",
              "<PARAM>", "<HAUMIS=2>", "<LARMIS=120>", "<COPIE=Faux>", "<!PARAM>", "<CORPS>"]
    lignes += mission("0", 1, "Mission racine", NOIR, BLANC, "Un arbre réduit à l'essentiel.", None)
    lignes += mission("1", 2, "Première mission", NOIR, JAUNE_PALE, None,
                      [("Détail.lgm", "LOGIGRAMME", "LG-1", "Détail de la première mission", "PRINCIPAL")])
    lignes += mission("2", 2, "Deuxième mission", NOIR, VERT_PALE, None, None)
    lignes += mission("2.1", 3, "Sous-mission", NOIR, BLANC, None, None)
    lignes += ["<!CORPS>", "<!ABF>"]
    ecrire("Arbre minimal.abf", lignes)


if __name__ == "__main__":
    os.makedirs(EXEMPLES, exist_ok=True)
    gestion_des_commandes()
    arbre_minimal()
