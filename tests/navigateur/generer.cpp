// Writes a generated document for the browser tests and their measures, with the generators
// that the benchmarks use:
//   orvanne-generer-essai abf|dge|lgm NOMBRE FICHIER
// (NOMBRE missions, processes or tasks).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "support/generateur_arbre.h"
#include "support/generateur_diagramme.h"
#include "support/generateur_logigramme.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage : orvanne-generer-essai abf|dge|lgm NOMBRE FICHIER\n";
        return 2;
    }
    const std::string sorte = argv[1];
    const long n = std::strtol(argv[2], nullptr, 10);
    if (n < 1 || n > 10000000) {
        std::cerr << "nombre hors limites : " << argv[2] << "\n";
        return 2;
    }
    std::string octets;
    if (sorte == "abf") octets = orv::test::genererArbre(std::int32_t(n), 10);
    else if (sorte == "dge") octets = orv::test::genererDiagramme(std::int32_t(n), 20);
    else if (sorte == "lgm") octets = orv::test::genererLogigramme(std::int32_t(n), 20);
    else {
        std::cerr << "sorte inconnue : " << sorte << "\n";
        return 2;
    }
    std::ofstream sortie(argv[3], std::ios::binary);
    sortie << octets;
    if (!sortie.flush()) {
        std::cerr << "écriture impossible : " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
