/*
 * Paints a generated tree at many view positions in two ways, once through peindreArbre and once
 * by hand (the tree's mapping, a transparent background and the tree font set before
 * AFF_DessinerArbre), and prints how many picture pairs differ without failing on them.
 */
#include <gtest/gtest.h>
#include "arbre/LectureArbre.h"
#include "arbre/Disposition.h"
#include "arbre/DessinArbre.h"
#include "view/SurfaceEnregistreuse.h"
#include "platform/Export.h"
#include "support/generateur_arbre.h"
using namespace orv;
TEST(E, E) {
  SurfaceEnregistreuse mes; Arbre a;
  ASSERT_TRUE(ouvrirArbreDepuisOctets(test::genererArbre(3000, 4), "x.abf", a, mes).ok);
  int diffs = 0, total = 0;
  for (int zoom : {-6, 0}) for (double fx : {0.0, 0.3, 0.6}) for (int y = -a.nHDessusArbre; y < a.nHDessousArbre; y += 97) {
    EtatVue vue; vue.lLargeurZone = 640; vue.lHauteurZone = 400; vue.changerZoom(zoom);
    // The head moves to 0, 0.3 and 0.6 of lLDroiteArbre, and down in steps of 97.
    a.lTeteArbreX = int(fx * a.lLDroiteArbre); a.lTeteArbreY = y;
    SurfaceImage p(640, 400); peindreArbre(a, vue, p);
    SurfaceImage c(640, 400);
    { EtatSauve e(c); Mapping m = mappingArbre(a, vue); c.definirFenetre(m.fenetreOrigine, m.fenetreEtendue); c.definirViewport(m.viewportOrigine, m.viewportEtendue); c.definirFondTransparent(true); c.choisirPolice(policeArbre()); ContexteDessinArbre ctx; ctx.vue=&vue; AFF_DessinerArbre(a, c, a.nIndDebut, ctx);}
    ++total; if (!(p.image() == c.image())) ++diffs;
  }
  printf("diffs %d / %d\n", diffs, total);
}
