#pragma once
// The tag syntax shared by the three kinds of document: reading a file line by line, the
// reading primitives, the title block and the reference block.
//
// Files are 8-bit Windows-1252 text; every line is decoded to UTF-8 as it is read, and all
// texts below are UTF-8. Where a rule counts characters (the character after a marker, the two
// characters around a sub-block's content) it counts characters, not bytes. A blank is the
// space character only; `rogner` removes spaces at both ends and nothing else.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "docread/Cartouche.h"
#include "docread/Reference.h"

namespace orv {

// ---- Texts -----------------------------------------------------------------------------

// Windows-1252 bytes to UTF-8 (the five undefined bytes map to the control characters of
// the same code, as the system's conversion does).
std::string cp1252VersUtf8(std::string_view octets);
// UTF-8 to Windows-1252; characters that have no code there become '?'.
std::string utf8VersCp1252(std::string_view texte);

// Spaces removed at both ends (tabs, carriage returns and line feeds stay).
std::string rogner(std::string_view texte);
// The same, in place: a large text is not copied.
void rognerSurPlace(std::string& texte);
// Upper case of letters, accented letters included (a -> A, é -> É).
std::string majuscules(std::string_view texte);
// A text on one line: each of its line breaks (CR LF, a lone CR or a lone LF) becomes a blank.
std::string surUneLigne(std::string_view texte);

// The line break that joins multi-line texts: carriage return then line feed.
inline constexpr std::string_view SAUT_LIGNE = "\r\n";

// ---- Files -----------------------------------------------------------------------------

// A document file opened for reading: read once, then handed out line by line.
// A line ends at CR LF or at a lone CR; a lone LF stays inside the line. A file that holds no CR
// at all ends its lines at LF instead (decided once for the file). The end is reached
// once the last line has been read (a final line break does not make one more empty line).
class FichierTag {
public:
    // Reads the whole file; a file that cannot be read throws an Echec with the system's
    // description followed by the path as given ("Fichier introuvable : /d/a.abf",
    // "Permission refusée : ..."; an empty path gives "Fichier introuvable"). Files larger than
    // `TAILLE_MAXIMALE` are refused.
    static FichierTag ouvrir(const std::string& chemin);
    static constexpr std::uint64_t TAILLE_MAXIMALE = 512ull * 1024 * 1024;

    // From bytes already in memory (Windows-1252).
    explicit FichierTag(std::string octets);

    // The next line, decoded; the empty text when the end was already reached.
    std::string lireLigne();
    // The same into `ligne`, whose storage is reused: the loops that read many lines keep one.
    void lireLigne(std::string& ligne);
    // The next line, decoded, appended to `texte`: the loops that gather a block of lines copy
    // each line once. The view of the line is valid until `texte` changes.
    std::string_view ajouterLigne(std::string& texte);
    // The lines from here up to and including the first one that ends a block, or up to the end
    // of the file, appended to `texte`, each preceded by CR LF, as a loop of `ajouterLigne` would
    // append them. A line ends the block when it is one of `fins` (exactement) or contains one
    // of them (!exactement). Returns the view of the last line appended (empty when the end was
    // already reached). The bytes are searched and copied whole, not line by line.
    std::string_view ajouterLignesJusquA(std::string& texte, std::initializer_list<std::string_view> fins,
                                         bool exactement);
    bool finAtteinte() const { return position_ >= octets_.size(); }
    // The bytes not read yet.
    std::size_t restant() const { return finAtteinte() ? 0 : octets_.size() - position_; }

private:
    std::string octets_;
    std::size_t position_ = 0;
    char finLigne_ = '\r';  // the byte that ends a line: CR, or LF in a file without CR
};

// The failure of a reading that needs one more line, or one more value, where the file ends.
[[noreturn]] void finDeFichierAtteinte();

// Makes room in `texte` for the rest of `fichier`, before a block of lines whose length is not
// known in advance is gathered into it: the text never grows step by step (copying what it
// holds each time), and the room it does not fill is never touched.
void reserverPourLaSuite(std::string& texte, const FichierTag& fichier);

// ---- Primitives --------------------------------------------------------------------------

// motif is not empty and occurs in texte, letter case ignored.
bool TAG_Contient(std::string_view texte, std::string_view motif);

// Non-overlapping occurrences of motif (case-sensitive), each search resuming right after
// the previous occurrence. 0 for an empty motif.
std::int32_t TAG_CompterOccurrences(std::string_view texte, std::string_view motif);

// The number after the first occurrence of the attribute name (nom, "=" appended when
// missing, trimmed, upper case; searched case-sensitively). Blanks, tabs and line feeds are
// skipped wherever they stand; then a sign, digits with a "." and an exponent. 0 when the name
// does not occur or no digit follows.
double TAG_LireNombre(std::string_view texte, std::string_view nom);

// The number that starts at byte `position` of texte, read as TAG_LireNombre reads what follows
// the name: for a reader that has already found where its attribute stands.
double TAG_LireNombreA(std::string_view texte, std::size_t position);

// The number at the start of a text, as the suite reads one component of a value: blanks and
// tabs skipped before it (not inside), then a sign, digits, a decimal part and an exponent if
// any; the number ends at the first character that cannot continue it (a blank among them).
// 0 when no digit comes first; plus or minus infinity when it does not fit in a double.
double TAG_ValeurDebut(std::string_view texte);

// The word after the first occurrence of nom (case-sensitive), up to the first blank or ">".
// Empty when nom does not occur or neither terminator follows.
std::string TAG_LireValeur(std::string_view texte, std::string_view nom);
// The same word as a view into texte.
std::string_view TAG_LireValeurVue(std::string_view texte, std::string_view nom);

// The content of a sub-block written on its own lines inside a collected block text, the two
// characters after the opening tag and the two before the closing tag dropped. A content on the
// same line as both its tags is empty, whatever its length.
std::string TAG_LireContenu(std::string_view texte, std::string_view ouvrant, std::string_view fermant);

// A name already in the form TAG_LireNombre searches: "=" in it, no blank at either end, no
// lower-case letter.
constexpr bool nomAttributNormalise(std::string_view nom) {
    if (nom.empty() || nom.front() == ' ' || nom.back() == ' ') return false;
    bool egal = false;
    for (char c : nom) {
        if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) return false;
        egal = egal || c == '=';
    }
    return egal;
}

// An attribute's name in that form, checked when the program is compiled.
class NomAttribut {
public:
    template <std::size_t N>
    consteval NomAttribut(const char (&nom)[N]) : nom_(nom, N - 1) {
        if (!nomAttributNormalise(nom_)) throw "nom d'attribut hors de la forme cherchée";
    }
    std::string_view vue() const { return nom_; }

private:
    std::string_view nom_;
};

// A motif searched with letter case ignored (TAG_Contient) among an element's noted places:
// ASCII, holding an "=" or a ">", checked when the program is compiled.
class MotifSigne {
public:
    template <std::size_t N>
    consteval MotifSigne(const char (&motif)[N]) : motif_(motif, N - 1), signe_(motif_.find_first_of("=>")) {
        if (signe_ == std::string_view::npos) throw "motif sans signe = ou >";
        for (char c : motif_)
            if (static_cast<unsigned char>(c) >= 0x80) throw "motif hors de l'ASCII";
    }
    std::string_view vue() const { return motif_; }
    std::size_t signe() const { return signe_; }  // the place of its first "=" or ">"

private:
    std::string_view motif_;
    std::size_t signe_;
};

// One element's text with the places of its "=" and ">" noted in one pass: the attributes
// ("NOM=") and sub-blocks ("<LIB>") that the readers take from it one after the other are then
// found among those few places instead of by a search through the text for each. Every reading
// gives exactly what the primitive of the same name gives on the text.
class BlocElement {
public:
    explicit BlocElement(std::string_view texte);
    std::string_view texte() const { return texte_; }

    // What std::string_view::find gives on the text.
    std::size_t chercher(std::string_view motif, std::size_t depuis = 0) const;
    double nombre(NomAttribut nom) const;                                             // TAG_LireNombre
    std::string valeur(std::string_view nom) const;                                   // TAG_LireValeur
    std::string contenu(std::string_view ouvrant, std::string_view fermant) const;  // TAG_LireContenu
    bool contient(MotifSigne motif) const;                                          // TAG_Contient

private:
    // Places noted at most for each sign; past them, the text is searched as usual.
    static constexpr std::size_t PLACES = 40;
    // The noted places of "=" (egal) or of ">".
    std::span<const std::uint32_t> places(bool egal) const {
        return egal ? std::span<const std::uint32_t>(egaux_, nbEgaux_)
                    : std::span<const std::uint32_t>(chevrons_, nbChevrons_);
    }
    std::string_view texte_;
    std::uint32_t egaux_[PLACES];
    std::uint32_t chevrons_[PLACES];
    std::uint32_t nbEgaux_ = 0;
    std::uint32_t nbChevrons_ = 0;
    std::size_t couvert_ = 0;  // every "=" and ">" before this offset is noted
};

// The head of texte up to and including the first occurrence of marqueur (trimmed) and one
// character more; texte keeps the rest. When the marker does not occur, the head is the first
// length(marqueur) characters.
std::string TAG_ExtraireBloc(std::string& texte, std::string_view marqueur);

// `TAG_ExtraireBloc` over one long text without copying the rest at each cut: the successive
// heads are the same as those of the loop `TAG_ExtraireBloc(texte, marqueur)`.
class DecoupeurBlocs {
public:
    // Cuts a text of its own.
    explicit DecoupeurBlocs(std::string texte) : possede_(std::move(texte)), texte_(possede_) {}
    // Cuts a text that outlives it, without a copy: two cutters can walk the same text.
    struct SansCopie {};
    DecoupeurBlocs(SansCopie, std::string_view texte) : texte_(texte) {}
    DecoupeurBlocs(const DecoupeurBlocs&) = delete;
    DecoupeurBlocs& operator=(const DecoupeurBlocs&) = delete;

    std::string extraire(std::string_view marqueur);
    // The same head as a view into the text, valid while the text lives.
    std::string_view extraireVue(std::string_view marqueur);
    std::string_view reste() const { return texte_.substr(debut_); }

private:
    std::string possede_;
    std::string_view texte_;
    std::size_t debut_ = 0;
    std::optional<std::string> marqueurAbsent_;  // a marker known to be missing from the rest
};

// The lines of a multi-line text that starts on the next line of the file, up to the first
// line that contains one of the stop markers (case-sensitive, anywhere in the line). Lines are
// joined with separateur; the result is trimmed; the stop line is consumed and dropped. When
// the end of the file stops the loop, the last line read is dropped as well.
std::string TAG_LireTexte(FichierTag& fichier, std::string_view separateur,
                          std::initializer_list<std::string_view> marqueurs);

// Collects a block of element lines, starting with the next line, up to and including the
// first line that contains one of the stop markers. Returns the number of collected lines
// that contain motif (letter case ignored); texte receives a line break before each line,
// the whole trimmed.
std::int32_t TAG_LireBloc(FichierTag& fichier, std::string& texte, std::string_view motif,
                          std::initializer_list<std::string_view> marqueurs);

// How the references of a "<URL>" block are read: the kinds of document differ in these alone.
struct LectureReferences {
    // Sorted with `OUT_TrierReferences`; otherwise in file order.
    bool trier = true;
    // A reference without a target counts as already visited; otherwise none does.
    bool sansCibleVisitee = false;
    // Checks the number of references before the list is made (throws when there are too many).
    void (*verifierNombre)(std::int32_t nombre) = nullptr;
};

// The references of the content of a "<URL>" block, read as `lecture` says.
ListeReferences TAG_LireReferences(std::string texte, const LectureReferences& lecture);
// The same sorted with `OUT_TrierReferences`, none visited.
ListeReferences TAG_LireReferences(std::string texte);
// The same in file order (not sorted).
ListeReferences TAG_LireReferencesNonTriees(std::string texte);

// The smaller non-zero position, 0 when both are 0.
std::int32_t OUT_MinimumPositif(std::int32_t a, std::int32_t b);

// Exchange sort of entries 1 to n by type, then by reference code, both by character codes.
// Entries of equal type and code come out in the order the exchanges leave them (the sort is
// not stable). False, the list unchanged, when n exceeds the list.
bool OUT_TrierReferences(std::int32_t n, ListeReferences& liste);

// The first (bTous false) or every (bTous true) occurrence of motif replaced.
std::string STR_Remplacer(std::string_view texte, std::string_view motif, std::string_view remplacement,
                          bool bTous);

// ---- Title block -------------------------------------------------------------------------

struct BlocTitre {
    std::string strLibelle;
    std::string strReference;
    std::string strRevision;
    std::string strCommentaire;
    std::string strURL;  // the "<URL>" text, for TAG_LireReferences
};

// The fields of a title block that every kind keeps as they are (its references aside).
Cartouche cartoucheDe(const BlocTitre& titre);

// Reads a title block whose opening line ("<TITLE>" or "<TITRE>") was just read, up to its
// closing line (`fermeture`), the document's closing line (both as the exact line; with blanks
// around them they are ordinary title lines) or the end of the file.
// `etiquetteLibelle` is the kind's label tag ("LBF", "LBD", "LBG"; "<LBF>" is taken as well). Returns the last line read
// by the block's own loop (the block is complete when it equals `fermeture` once trimmed).
std::string LireBlocTitre(FichierTag& fichier, std::string_view etiquetteLibelle, std::string_view fermeture,
                          std::string_view fermetureDocument, BlocTitre& titre);

}  // namespace orv
