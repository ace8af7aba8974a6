#include "view/CoupureTexte.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orv {

namespace {

constexpr std::size_t AUCUNE = std::string_view::npos;

bool estBlanc(char32_t c) { return c == U' ' || c == U'\t'; }
bool estFinDeLigne(char32_t c) { return c == U'\r' || c == U'\n'; }

// The number of continuation bytes that a lead byte announces; 0 for any other byte.
int suiteAnnoncee(unsigned char c) {
    if ((c & 0xE0) == 0xC0) return 1;
    if ((c & 0xF0) == 0xE0) return 2;
    if ((c & 0xF8) == 0xF0) return 3;
    return 0;
}

// Where the text's last sequence cut short by its end starts (the text's size when there is
// none). Decoding starts afresh at every byte that is not a continuation byte, so such a
// sequence is the first lead byte of the last three whose sequence runs past the end; from
// there on, the bytes are one U+FFFD.
std::size_t debutSequenceCoupee(std::string_view t) {
    const std::size_t n = t.size();
    for (std::size_t q = n > 3 ? n - 3 : 0; q < n; ++q) {
        const int suite = suiteAnnoncee(static_cast<unsigned char>(t[q]));
        if (suite > 0 && q + std::size_t(suite) >= n) return q;
    }
    return n;
}

}  // namespace

char32_t lireCodePoint(std::string_view utf8, std::size_t& i) {
    const std::size_t n = utf8.size();
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int suite = suiteAnnoncee(c);
    if (suite == 0) {
        ++i;
        return U'\uFFFD';
    }
    if (i + std::size_t(suite) >= n) {  // cut short at the end
        i = n;
        return U'\uFFFD';
    }
    char32_t v = c & (0x3F >> suite);
    for (int k = 1; k <= suite; ++k) {
        const unsigned char d = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        v = (v << 6) | (d & 0x3F);
    }
    if (v > 0x10FFFF) {
        ++i;
        return U'\uFFFD';
    }
    i += std::size_t(suite) + 1;
    return v;
}

std::u32string versCodePoints(std::string_view utf8) {
    std::u32string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) r += lireCodePoint(utf8, i);
    return r;
}

// ---- Lines --------------------------------------------------------------------------------

CoupeurLignes::CoupeurLignes(std::string_view texte, double largeur, bool coupureMots,
                             std::function<double(char32_t)> avance)
    : texte_(texte),
      limite_(debutSequenceCoupee(texte)),
      largeur_(largeur),
      coupureMots_(coupureMots),
      avance_(std::move(avance)) {}

// The first line break at or after `depuis`, found in the bytes (a line break is one byte
// that no sequence holds); the text's size when there is none. The search looks further and
// further ahead, so that its cost is the distance to the break.
std::size_t CoupeurLignes::chercherSaut(std::size_t depuis) const {
    std::size_t pas = 256;
    while (depuis < limite_) {
        const std::size_t bout = std::min(limite_, depuis + pas);
        const char* debut = texte_.data() + depuis;
        const std::size_t n = bout - depuis;
        const void* cr = std::memchr(debut, '\r', n);
        const void* lf = std::memchr(debut, '\n', n);
        if (cr || lf) {
            const char* premier = !cr ? static_cast<const char*>(lf)
                                  : !lf ? static_cast<const char*>(cr)
                                        : std::min(static_cast<const char*>(cr), static_cast<const char*>(lf));
            return std::size_t(premier - texte_.data());
        }
        depuis = bout;
        pas = std::min<std::size_t>(pas * 2, 1 << 16);
    }
    return texte_.size();
}

void CoupeurLignes::commencerLigne(std::size_t debut) {
    debut_ = position_ = debut;
    largeurCourante_ = 0.0;
    coupure_ = AUCUNE;
    largeurCoupure_ = 0.0;
    apresNonBlanc_ = false;
    motTropLarge_ = false;
}

// After a line cut at `suite`: the blanks there belong to no line; what follows them starts the
// next line, or ends the paragraph.
void CoupeurLignes::passerBlancs(std::size_t suite) {
    const std::size_t n = texte_.size();
    while (suite < n && (texte_[suite] == ' ' || texte_[suite] == '\t')) ++suite;
    if (suite >= n || texte_[suite] == '\r' || texte_[suite] == '\n')
        finirParagraphe(suite);
    else
        commencerLigne(suite);
}

// Ends the current paragraph at `saut` (a line break, or the end of the text).
void CoupeurLignes::finirParagraphe(std::size_t saut) {
    const std::size_t n = texte_.size();
    if (saut < n) saut += (texte_[saut] == '\r' && saut + 1 < n && texte_[saut + 1] == '\n') ? 2 : 1;
    suivant_ = saut;
    dansParagraphe_ = false;
}

// Scans the current line on from where it stands, up to its end (then sets what follows it) or
// until its start up to `largeurUtile` is known (then pauses).
void CoupeurLignes::parcourir(LigneCoupee& ligne, double largeurUtile) {
    const std::size_t n = texte_.size();
    for (;;) {
        // Pause where what the line shows up to `largeurUtile` can no longer change: no break
        // before a blank yet (the line will end here or further), or the last such break already
        // past that width (the line will end there or further).
        if (coupure_ == AUCUNE ? largeurCourante_ > largeurUtile : largeurCoupure_ > largeurUtile) {
            ligne = coupure_ == AUCUNE ? LigneCoupee{debut_, position_, largeurCourante_}
                                       : LigneCoupee{debut_, coupure_, largeurCoupure_};
            enPause_ = true;
            return;
        }
        if (position_ >= n) {
            ligne = {debut_, n, largeurCourante_};
            finirParagraphe(n);
            return;
        }
        std::size_t apres = position_;
        const char32_t c = lireCodePoint(texte_, apres);
        if (estFinDeLigne(c)) {
            ligne = {debut_, position_, largeurCourante_};
            finirParagraphe(position_);
            return;
        }
        const double a = avance_(c);
        if (coupureMots_ && estBlanc(c)) {
            if (motTropLarge_) {
                // The word wider than the line ends here, and the line with it.
                ligne = {debut_, position_, largeurCourante_};
                passerBlancs(position_);
                return;
            }
            if (apresNonBlanc_) {
                coupure_ = position_;
                largeurCoupure_ = largeurCourante_;
            }
            largeurCourante_ += a;
            position_ = apres;
            apresNonBlanc_ = false;
            continue;
        }
        if (coupureMots_ && !motTropLarge_ && largeurCourante_ + a > largeur_) {
            if (coupure_ != AUCUNE) {
                ligne = {debut_, coupure_, largeurCoupure_};
                passerBlancs(coupure_);
                return;
            }
            // The line's first word does not fit: it is not broken, the line runs to its end.
            motTropLarge_ = true;
        }
        largeurCourante_ += a;
        position_ = apres;
        apresNonBlanc_ = true;
    }
}

bool CoupeurLignes::suivante(LigneCoupee& ligne, double largeurUtile) {
    if (enPause_) {
        // Finish the line given in part: only its end matters now.
        enPause_ = false;
        if (coupureMots_) {
            LigneCoupee reste;
            parcourir(reste, std::numeric_limits<double>::infinity());
        } else {
            finirParagraphe(chercherSaut(position_));
        }
    }
    if (!dansParagraphe_) {
        if (suivant_ >= texte_.size()) return false;
        dansParagraphe_ = true;
        commencerLigne(suivant_);
    }
    parcourir(ligne, largeurUtile);
    return true;
}

std::vector<LigneCoupee> couperLignes(std::string_view texte, double largeur, bool coupureMots,
                                      const std::function<double(char32_t)>& avance) {
    std::vector<LigneCoupee> lignes;
    CoupeurLignes coupeur(texte, largeur, coupureMots, avance);
    LigneCoupee ligne;
    while (coupeur.suivante(ligne)) lignes.push_back(ligne);
    return lignes;
}

}  // namespace orv
