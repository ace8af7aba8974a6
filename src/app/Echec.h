#pragma once
// A failure inside a procedure. The procedure that catches it reports it in a warning message
// box titled with its own name (see Messages.h) and returns its failure value.

#include <stdexcept>
#include <string>

namespace orv {

class Echec : public std::runtime_error {
public:
    explicit Echec(const std::string& description) : std::runtime_error(description) {}
    std::string description() const { return what(); }

    // The run-time's usual failures, in the user's language.
    static Echec depassement() { return Echec("Dépassement de capacité"); }
    static Echec indiceHorsLimites() { return Echec("L'indice n'appartient pas à la sélection"); }
    static Echec fichierIntrouvable() { return Echec("Fichier introuvable"); }
    static Echec permissionRefusee() { return Echec("Permission refusée"); }
};

}  // namespace orv
