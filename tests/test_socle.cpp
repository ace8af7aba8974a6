/*
 * Checks that halves round to the even integer, that values outside the target width throw Echec,
 * and that proteger reports a thrown Echec under the procedure's name while returning the given
 * fallback.
 */
#include <gtest/gtest.h>

#include "app/Messages.h"
#include "docread/Nombres.h"

using namespace orv;

TEST(Nombres, ArrondiAuPairLePlusProche) {
    EXPECT_EQ(versEntier32(2.5), 2);
    EXPECT_EQ(versEntier32(3.5), 4);
    EXPECT_EQ(versEntier32(-2.5), -2);
    // 40000 is beyond the 16-bit maximum of 32767.
    EXPECT_THROW(versEntier16(40000), Echec);
    EXPECT_THROW(versEntier32(5e9), Echec);
}

TEST(Messages, UneEchecEstRapporteeSousLeNomDeLaProcedure) {
    std::string titre, texte;
    // The previous handler is kept so it can be restored before the checks.
    auto ancien = installerGestionnaireEchecs([&](const std::string& t, const std::string& d) { titre = t; texte = d; });
    int r = proteger("OuvrirFichier", -1, []() -> int { throw Echec::fichierIntrouvable(); });
    installerGestionnaireEchecs(ancien);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(titre, "OuvrirFichier");
    EXPECT_EQ(texte, "Fichier introuvable");
}
