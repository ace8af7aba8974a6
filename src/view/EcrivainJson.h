#pragma once
// JSON written as it goes, members in the order of the model: the document views write their
// model with it (orvanne-outil info), and a large document never needs its whole text (nor a
// tree of JSON values) in memory.

#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "docread/Cartouche.h"
#include "docread/Reference.h"

namespace orv {

// A real as "%.*g" writes it with the fewest significant digits, from `premiere` to `derniere`,
// that read back as the same value of its type; the end of the text written from `debut`.
template <class T>
char* ecrireReelCourt(char* debut, char* fin, T v, int premiere, int derniere) {
    std::to_chars_result r{};
    for (int precision = premiere; precision <= derniere; ++precision) {
        r = std::to_chars(debut, fin, double(v), std::chars_format::general, precision);
        T relu = 0;
        std::from_chars(debut, r.ptr, relu);
        if (relu == v) break;
    }
    return r.ptr;
}

// Writes one JSON value to a buffer that is flushed to standard output as it fills, so that a
// large tree never needs its whole text (nor a tree of JSON values) in memory.
class EcrivainJson {
public:
    // Writes to `sortie` (standard output unless told); `compact`: on one line, without blanks.
    explicit EcrivainJson(std::FILE* sortie = stdout, bool compact = false) : sortie_(sortie), compact_(compact) {}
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
        if (compact_)
            ecrire(':');
        else
            ecrire(": ", 2);
        apresCle_ = true;
    }

    void valeur(bool b) { scalaire(b ? "true" : "false"); }
    void valeurNulle() { scalaire("null"); }
    void valeur(std::int32_t n) { entier(n); }
    void valeur(std::int64_t n) { entier(n); }
    // A real as a JSON number (the shortest text that reads back the same; 0 for NaN and
    // infinities, which JSON cannot carry).
    void valeur(double v);
    // A single real as the shortest text that reads back as the same single (0.1, not
    // 0.10000000149011612).
    void valeur(float v);
    void valeur(std::string_view texte) {
        separer();
        chaine(texte);
    }
    void valeur(const char* texte) { valeur(std::string_view(texte)); }
    void valeur(const std::string& texte) { valeur(std::string_view(texte)); }

    template <class T>
    void membre(std::string_view nom, const T& v) {
        cle(nom);
        valeur(v);
    }

    void terminer() {
        ecrire('\n');
        vider();
    }

private:
    struct Niveau {
        bool vide = true;
    };

    // The text goes to a buffer of fixed size, written out whenever it is full.
    static constexpr std::size_t TAILLE_TAMPON = 1 << 16;

    void ecrire(char c) {
        if (utilise_ == TAILLE_TAMPON) vider();
        tampon_[utilise_++] = c;
    }
    void ecrire(const char* texte, std::size_t n) {
        if (n > TAILLE_TAMPON - utilise_) {
            vider();
            if (n > TAILLE_TAMPON) {
                std::fwrite(texte, 1, n, sortie_);
                return;
            }
        }
        std::memcpy(tampon_.data() + utilise_, texte, n);
        utilise_ += n;
    }
    void ecrire(std::string_view texte) { ecrire(texte.data(), texte.size()); }
    void indenter(std::size_t n) {
        static constexpr char ESPACES[] = "                                                                ";
        ecrire('\n');
        while (n > 0) {
            const std::size_t k = n < sizeof ESPACES - 1 ? n : sizeof ESPACES - 1;
            ecrire(ESPACES, k);
            n -= k;
        }
    }

    void separer() {
        if (apresCle_) {
            apresCle_ = false;
            return;
        }
        if (!niveaux_.empty()) {
            if (!niveaux_.back().vide) ecrire(',');
            niveaux_.back().vide = false;
            if (compact_) return;
            indenter(niveaux_.size() * 2);
        }
    }
    void entier(std::int64_t n) {
        separer();
        char texte[24];
        const auto r = std::to_chars(texte, texte + sizeof texte, n);
        ecrire(texte, std::size_t(r.ptr - texte));
    }
    void scalaire(std::string_view texte) {
        separer();
        ecrire(texte);
    }
    void ouvrir(char c) {
        separer();
        ecrire(c);
        niveaux_.push_back({});
    }
    void fermer(char c) {
        const bool vide = niveaux_.back().vide;
        niveaux_.pop_back();
        if (!vide && !compact_) indenter(niveaux_.size() * 2);
        ecrire(c);
    }
    void vider();

    // A text as a JSON string, escaped exactly as Qt escapes it.
    void chaine(std::string_view texte);
    static bool aEchapper(std::string_view texte);
    static bool estUtf8Valide(std::string_view texte);

    std::FILE* sortie_;
    bool compact_ = false;
    std::array<char, TAILLE_TAMPON> tampon_;
    std::size_t utilise_ = 0;
    std::vector<Niveau> niveaux_;
    bool apresCle_ = false;
};

// A reference list as an array of objects with every field of the records.
void ecrireReferences(EcrivainJson& j, const ListeReferences& liste);
// The title block as four members, named after the kind: strLibelle<nom>, strReference<nom>,
// strRevision<nom>, strCommentaire<nom>.
void ecrireCartouche(EcrivainJson& j, const Cartouche& c, std::string_view nom);
// One reference as an object with every field of the record.
void ecrireReference(EcrivainJson& j, const Reference& r);

}  // namespace orv
