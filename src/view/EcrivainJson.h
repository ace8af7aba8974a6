#pragma once
// JSON written as it goes, members in the order of the model: the document views write their
// model with it (orvanne-outil info), and a large document never needs its whole text (nor a
// tree of JSON values) in memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "docread/Reference.h"

namespace orv {

// Writes one JSON value to a buffer that is flushed to standard output as it fills, so that a
// large tree never needs its whole text (nor a tree of JSON values) in memory.
class EcrivainJson {
public:
    // Writes to `sortie` (standard output unless told).
    explicit EcrivainJson(std::FILE* sortie = stdout) : sortie_(sortie) {}
    ~EcrivainJson() { vider(); }
    EcrivainJson(const EcrivainJson&) = delete;
    EcrivainJson& operator=(const EcrivainJson&) = delete;

    void debutObjet() { ouvrir('{'); }
    void finObjet() { fermer('}'); }
    void debutTableau() { ouvrir('['); }
    void finTableau() { fermer(']'); }

    // The name of the next member.
    void cle(std::string_view nom) {
        separer();
        chaine(nom);
        tampon_ += ": ";
        apresCle_ = true;
    }

    void valeur(bool b) { scalaire(b ? "true" : "false"); }
    void valeur(std::int32_t n) { scalaire(std::to_string(n)); }
    void valeur(std::int64_t n) { scalaire(std::to_string(n)); }
    // A real as a JSON number (the shortest text that reads back the same; 0 for NaN and
    // infinities, which JSON cannot carry).
    void valeur(double v);
    // A single real as the shortest text that reads back as the same single (0.1, not
    // 0.10000000149011612).
    void valeur(float v);
    void valeur(std::string_view texte) {
        separer();
        chaine(texte);
        finValeur();
    }
    void valeur(const char* texte) { valeur(std::string_view(texte)); }
    void valeur(const std::string& texte) { valeur(std::string_view(texte)); }

    template <class T>
    void membre(std::string_view nom, const T& v) {
        cle(nom);
        valeur(v);
    }

    void terminer() {
        tampon_ += '\n';
        vider();
    }

private:
    struct Niveau {
        bool vide = true;
    };

    void separer() {
        if (apresCle_) {
            apresCle_ = false;
            return;
        }
        if (!niveaux_.empty()) {
            if (!niveaux_.back().vide) tampon_ += ',';
            niveaux_.back().vide = false;
            tampon_ += '\n';
            tampon_.append(niveaux_.size() * 2, ' ');
        }
    }
    void scalaire(const std::string& texte) {
        separer();
        tampon_ += texte;
        finValeur();
    }
    void ouvrir(char c) {
        separer();
        tampon_ += c;
        niveaux_.push_back({});
    }
    void fermer(char c) {
        const bool vide = niveaux_.back().vide;
        niveaux_.pop_back();
        if (!vide) {
            tampon_ += '\n';
            tampon_.append(niveaux_.size() * 2, ' ');
        }
        tampon_ += c;
        finValeur();
    }
    void finValeur() {
        if (tampon_.size() >= 1 << 16) vider();
    }
    void vider();

    // A text as a JSON string. Texts without a character to escape are written as they are;
    // the others are escaped by Qt.
    void chaine(std::string_view texte);

    std::FILE* sortie_;
    std::string tampon_;
    std::vector<Niveau> niveaux_;
    bool apresCle_ = false;
};

// A reference list as an array of objects with every field of the records.
void ecrireReferences(EcrivainJson& j, const ListeReferences& liste);
// One reference as an object with every field of the record.
void ecrireReference(EcrivainJson& j, const Reference& r);

}  // namespace orv
