#include "platform/FichierIni.h"

#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "docread/Tag.h"

namespace orv {

namespace {

// Letter case folded within Windows-1252 (A-Z, À-Þ except ×, Š, Œ, Ž, Ÿ).
unsigned char replier(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

bool memesNoms(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return replier((unsigned char)x) == replier((unsigned char)y);
           });
}

bool estBlanc(char c) { return c == ' ' || c == '\t'; }

std::string_view rognerBlancs(std::string_view t) {
    while (!t.empty() && estBlanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && estBlanc(t.back())) t.remove_suffix(1);
    return t;
}

// ---- Lines ------------------------------------------------------------------------------

// Only the start of each line is kept for its analysis; the rest is copied as it stands.
constexpr std::size_t LIMITE_LIGNE = 64 * 1024;

struct Ligne {
    std::string debut;         // the start of the content, without its line end
    qint64 debutOctet = 0;     // offset of the line
    qint64 finContenu = 0;     // offset of its line end (or of the end of the file)
    qint64 finLigne = 0;       // offset of the next line
    bool avecFin = false;      // the line ends with a line break
};

class LecteurLignes {
public:
    explicit LecteurLignes(QIODevice& fichier) : fichier_(fichier) {}

    // The next line; false at the end of the file. A read error ends the file.
    bool suivante(Ligne& ligne) {
        ligne.debut.clear();
        ligne.debutOctet = position_;
        qint64 longueur = 0;
        char precedent = 0;
        for (;;) {
            if (indice_ == taille_) {
                taille_ = fichier_.read(tampon_, sizeof tampon_);
                indice_ = 0;
                if (taille_ <= 0) {
                    taille_ = 0;
                    break;
                }
            }
            const char* saut = static_cast<const char*>(std::memchr(tampon_ + indice_, '\n', std::size_t(taille_ - indice_)));
            const qint64 fin = saut ? qint64(saut - tampon_) : taille_;
            const qint64 morceau = fin - indice_;
            if (morceau > 0) {
                const std::size_t place = LIMITE_LIGNE - std::min(LIMITE_LIGNE, ligne.debut.size());
                ligne.debut.append(tampon_ + indice_, std::min<std::size_t>(place, std::size_t(morceau)));
                precedent = tampon_[fin - 1];
                longueur += morceau;
                position_ += morceau;
            }
            indice_ = fin;
            if (saut) {
                ++indice_;
                ++position_;
                terminer(ligne, longueur, precedent, true);
                return true;
            }
        }
        if (longueur == 0) return false;
        terminer(ligne, longueur, precedent, false);
        return true;
    }

private:
    void terminer(Ligne& ligne, qint64 longueur, char precedent, bool avecFin) {
        const bool retourChariot = precedent == '\r';
        ligne.avecFin = avecFin;
        ligne.finLigne = position_;
        ligne.finContenu = ligne.debutOctet + longueur - (retourChariot ? 1 : 0);
        if (retourChariot && qint64(ligne.debut.size()) == longueur) ligne.debut.pop_back();
    }

    QIODevice& fichier_;
    char tampon_[64 * 1024];
    qint64 taille_ = 0;
    qint64 indice_ = 0;
    qint64 position_ = 0;
};

// ---- Finding a key ------------------------------------------------------------------------

struct Analyse {
    bool sectionTrouvee = false;
    bool cleTrouvee = false;
    std::string cleFichier;     // the key as the file writes it
    std::string valeur;         // its value, trimmed (Windows-1252)
    qint64 debutCle = 0;        // the key's line, replaced by a write
    qint64 finCle = 0;
    qint64 insertion = 0;       // where a new key of the section goes
    bool insertionApresFin = true;  // a line break precedes the insertion point
    // Only known when the section was not found (the whole file was read).
    bool fichierVide = true;
    bool finParSaut = true;
    bool derniereLigneBlanche = true;
};

// The name of a section line, or nothing when the line is not one.
std::optional<std::string_view> nomSection(std::string_view t) {
    if (t.empty() || t.front() != '[') return std::nullopt;
    t.remove_prefix(1);
    const auto fin = t.find(']');
    if (fin != std::string_view::npos) t = t.substr(0, fin);
    return rognerBlancs(t);
}

Analyse analyser(QIODevice& fichier, std::string_view section, std::string_view cle) {
    Analyse a;
    LecteurLignes lecteur(fichier);
    Ligne ligne;
    bool dansSection = false;
    while (lecteur.suivante(ligne)) {
        a.fichierVide = false;
        a.finParSaut = ligne.avecFin;
        const std::string_view texte = rognerBlancs(ligne.debut);
        a.derniereLigneBlanche = texte.empty();
        if (const auto nom = nomSection(texte)) {
            if (dansSection) return a;  // end of the section: the key is not in it
            if (memesNoms(*nom, section)) {
                dansSection = a.sectionTrouvee = true;
                a.insertion = ligne.finLigne;
                a.insertionApresFin = ligne.avecFin;
            }
            continue;
        }
        if (!dansSection || texte.empty()) continue;
        a.insertion = ligne.finLigne;
        a.insertionApresFin = ligne.avecFin;
        if (texte.front() == ';') continue;
        const auto egal = texte.find('=');
        if (egal == std::string_view::npos) continue;
        const std::string_view nom = rognerBlancs(texte.substr(0, egal));
        if (!memesNoms(nom, cle)) continue;
        a.cleTrouvee = true;
        a.cleFichier = std::string(nom);
        a.valeur = std::string(rognerBlancs(texte.substr(egal + 1)).substr(0, LONGUEUR_MAXIMALE_VALEUR_INI));
        a.debutCle = ligne.debutOctet;
        a.finCle = ligne.finContenu;
        return a;
    }
    return a;
}

// A regular file of a reasonable size that can be opened for reading.
bool ouvrirEnLecture(QFile& fichier) {
    const QFileInfo info(fichier.fileName());
    if (!info.exists() || !info.isFile() || info.size() > TAILLE_MAXIMALE_INI) return false;
    return fichier.open(QIODevice::ReadOnly);
}

bool copier(QIODevice& source, QSaveFile& cible, qint64 nombre) {
    char tampon[64 * 1024];
    while (nombre > 0) {
        const qint64 lu = source.read(tampon, std::min<qint64>(nombre, qint64(sizeof tampon)));
        if (lu <= 0) return false;
        if (cible.write(tampon, lu) != lu) return false;
        nombre -= lu;
    }
    return true;
}

bool copierJusquAuBout(QIODevice& source, QSaveFile& cible) {
    char tampon[64 * 1024];
    for (;;) {
        const qint64 lu = source.read(tampon, qint64(sizeof tampon));
        if (lu < 0) return false;
        if (lu == 0) return true;
        if (cible.write(tampon, lu) != lu) return false;
    }
}

bool ecrireTexte(QSaveFile& cible, std::string_view texte) {
    return cible.write(texte.data(), qint64(texte.size())) == qint64(texte.size());
}

bool contientSautOuNul(std::string_view t) { return t.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

}  // namespace

std::optional<std::string> lireEntreeIni(const std::string& chemin, const std::string& section,
                                         const std::string& cle) {
    QFile fichier(QString::fromStdString(chemin));
    if (!ouvrirEnLecture(fichier)) return std::nullopt;
    const Analyse a = analyser(fichier, utf8VersCp1252(section), utf8VersCp1252(cle));
    if (!a.cleTrouvee) return std::nullopt;
    return cp1252VersUtf8(a.valeur);
}

bool ecrireEntreeIni(const std::string& chemin, const std::string& section, const std::string& cle,
                     const std::string& valeur) {
    const std::string sectionCp = std::string(rognerBlancs(utf8VersCp1252(section)));
    const std::string cleCp = std::string(rognerBlancs(utf8VersCp1252(cle)));
    const std::string valeurCp = utf8VersCp1252(valeur);
    if (contientSautOuNul(sectionCp) || contientSautOuNul(cleCp) || contientSautOuNul(valeurCp)) return false;
    if (sectionCp.find(']') != std::string::npos) return false;
    if (cleCp.empty() || cleCp.front() == '[' || cleCp.front() == ';' || cleCp.find('=') != std::string::npos)
        return false;

    const QString nom = QString::fromStdString(chemin);
    const QFileInfo info(nom);
    if (info.exists() && (!info.isFile() || !info.isWritable())) return false;

    // The file is read whole first: when its folder refuses a temporary file, the new text is
    // written over the file itself.
    QByteArray contenu;
    Analyse a;
    const bool existe = info.exists();
    if (existe) {
        QFile fichier(nom);
        if (!ouvrirEnLecture(fichier)) return false;
        contenu = fichier.readAll();
        if (fichier.error() != QFileDevice::NoError) return false;
    }
    QBuffer source(&contenu);
    source.open(QIODevice::ReadOnly);
    if (existe) {
        a = analyser(source, sectionCp, cleCp);
        if (!source.seek(0)) return false;
    }

    QSaveFile cible(nom);
    cible.setDirectWriteFallback(true);
    if (!cible.open(QIODevice::WriteOnly)) return false;
    const std::string ligneCle = (a.cleTrouvee ? a.cleFichier : cleCp) + "=" + valeurCp;
    bool ok = true;
    if (a.cleTrouvee) {
        // The key's line gets its new value; its line end and every other byte stay.
        ok = copier(source, cible, a.debutCle) && ecrireTexte(cible, ligneCle) &&
             source.seek(a.finCle) && copierJusquAuBout(source, cible);
    } else if (a.sectionTrouvee) {
        ok = copier(source, cible, a.insertion) && (a.insertionApresFin || ecrireTexte(cible, "\r\n")) &&
             ecrireTexte(cible, ligneCle + "\r\n") && copierJusquAuBout(source, cible);
    } else {
        std::string ajout;
        if (!a.fichierVide) {
            if (!a.finParSaut) ajout += "\r\n";
            if (!a.derniereLigneBlanche) ajout += "\r\n";  // a blank line between sections
        }
        ajout += "[" + sectionCp + "]\r\n" + ligneCle + "\r\n";
        ok = (!existe || copierJusquAuBout(source, cible)) && ecrireTexte(cible, ajout);
    }
    if (!ok) {
        cible.cancelWriting();
        return false;
    }
    return cible.commit();
}

}  // namespace orv
