/*
 * Rewrites the children of an SVG root into a flatter form that draws the same and returns them
 * with the root's viewBox. The input's groups are never written. Allegement keeps a stack of what
 * each one gives its children: the inherited property values and the transforms composed so far.
 * Each drawing element goes into a run group that carries its transform and the properties where
 * it differs from one outer group of common values, and elements next to each other with the same
 * state share one run. Those properties can become CSS classes through ClassesEtats, which builds
 * up their rules.
 */
#include "platform/SvgSobre.h"

#include <QBuffer>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace orv {

namespace {

// The properties an element inherits from its group, with the value they have at the root.
constexpr std::array<std::pair<const char*, const char*>, 16> HERITEES{{
    {"fill", "black"},
    {"fill-opacity", "1"},
    {"fill-rule", "nonzero"},
    {"stroke", "none"},
    {"stroke-opacity", "1"},
    {"stroke-width", "1"},
    {"stroke-linecap", "butt"},
    {"stroke-linejoin", "miter"},
    {"stroke-miterlimit", "4"},
    {"stroke-dasharray", "none"},
    {"stroke-dashoffset", "0"},
    {"font-family", ""},
    {"font-size", "medium"},
    {"font-weight", "400"},
    {"font-style", "normal"},
    {"text-anchor", "start"},
}};

// Linear search of HERITEES; -1 marks a property that is not inherited and stays on its own
// element.
int indiceHeritee(QStringView nom) {
    for (std::size_t i = 0; i < HERITEES.size(); ++i)
        if (nom == QLatin1String(HERITEES[i].first)) return int(i);
    return -1;
}

using Valeurs = std::array<QString, HERITEES.size()>;
using Attributs = std::vector<std::pair<QString, QString>>;

Valeurs valeursRacine() {
    Valeurs v;
    for (std::size_t i = 0; i < HERITEES.size(); ++i) v[i] = QString::fromLatin1(HERITEES[i].second);
    return v;
}

// Values written alike that mean the same.
QString normaliser(int indice, const QString& valeur) {
    const QString v = valeur.trimmed();
    if (indice < 0) return v;
    const QLatin1String nom(HERITEES[std::size_t(indice)].first);
    // Maps spellings to one form so that states compare equal: font-weight "bold" becomes "700",
    // and a fill of "#000000" becomes "black".
    if (nom == QLatin1String("font-weight") && v == QLatin1String("normal")) return QStringLiteral("400");
    if (nom == QLatin1String("font-weight") && v == QLatin1String("bold")) return QStringLiteral("700");
    if ((nom == QLatin1String("fill") || nom == QLatin1String("stroke")) && v == QLatin1String("#000000"))
        return QStringLiteral("black");
    return v;
}

// The values the group around everything gives (those of Qt's cosmetic pens and of the
// documents' font).
constexpr std::array<std::pair<const char*, const char*>, 4> COMMUNES{{
    {"fill", "none"},
    {"fill-rule", "evenodd"},
    {"stroke-miterlimit", "2"},
    {"font-family", "Liberation Sans"},
}};

bool estTexte(const QString& nom) { return nom == QLatin1String("text"); }

// Whether a property changes how the element is drawn, the element being what it is.
bool compte(const QString& element, std::size_t i, const Valeurs& valeurs) {
    const QLatin1String nom(HERITEES[i].first);
    const bool police = nom.startsWith(QLatin1String("font-")) || nom == QLatin1String("text-anchor");
    if (!estTexte(element)) {
        if (police) return false;
    } else if (nom == QLatin1String("fill-rule")) {
        return false;
    }
    const bool trait = nom.startsWith(QLatin1String("stroke-"));
    // Index 3 is "stroke" and index 0 is "fill" in HERITEES, so for example a stroke-width under
    // stroke "none" is left out and cannot split a run.
    if (trait && valeurs[3] == QLatin1String("none")) return false;
    if ((nom == QLatin1String("fill-opacity") || nom == QLatin1String("fill-rule")) &&
        valeurs[0] == QLatin1String("none"))
        return false;
    return true;
}

// What a run of elements shares: the transforms of their groups and the properties they
// draw with, where these differ from the defaults.
struct Etat {
    QString transformations;
    Attributs proprietes;
    bool operator==(const Etat&) const = default;
};

struct Groupe {
    Valeurs valeurs;         // what its children inherit
    QString transformations; // its transform composed with its groups' ones
};

// Turns a stream of start, end and text events into the flattened output. The constructor writes
// the outer group, and terminer must follow the last event to close it.
class Allegement {
public:
    Allegement(QByteArray& sortie, ClassesEtats* classes) : tampon_(&sortie), ecrivain_(&tampon_), classes_(classes) {
        // The buffer is opened before the writer writes anything into it.
        tampon_.open(QIODevice::WriteOnly);
        ecrivain_.setAutoFormatting(false);
        groupes_.push_back({valeursRacine(), {}});
        // One group around everything gives the values most elements draw with.
        ecrivain_.writeStartElement(QStringLiteral("g"));
        for (const auto& [nom, valeur] : COMMUNES) {
            // communes_ starts from the root values and takes these four in their place, so an
            // element that inherits the root fill "black" differs from the common "none" and gets
            // fill="black" in its run.
            const int i = indiceHeritee(QString::fromLatin1(nom));
            communes_[std::size_t(i)] = QString::fromLatin1(valeur);
            ecrivain_.writeAttribute(QLatin1String(nom), QLatin1String(valeur));
        }
    }

    void debut(const QString& nom, const QXmlStreamAttributes& lus) {
        if (copie_ > 0) {
            // Inside an element written as it is (a text's spans, a gradient's stops).
            ecrireDefinitions();
            ecrivain_.writeStartElement(nom);
            for (const QXmlStreamAttribute& a : lus) ecrivain_.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            ++copie_;
            return;
        }
        // Each element starts from its parent group's values, and lire then overwrites them with
        // its own.
        Valeurs valeurs = groupes_.back().valeurs;
        Attributs propres = lire(lus, valeurs);
        if (nom == QLatin1String("g")) {
            QString transformations = groupes_.back().transformations;
            for (const auto& [n, v] : propres)
                if (n == QLatin1String("transform"))
                    transformations = transformations.isEmpty() ? v : transformations + u' ' + v;
            groupes_.push_back({std::move(valeurs), std::move(transformations)});
            return;
        }
        if (nom == QLatin1String("defs")) {
            // copie_ = 1 makes its children copied as they are, and ecrireDefinitions opens the
            // <defs> only when the first of them arrives.
            definitions_ = true;  // written with its first child: empty ones go
            copie_ = 1;
            return;
        }
        // An element that draws: into the run of its state.
        Etat etat{groupes_.back().transformations, {}};
        // Only properties that count for this element and differ from the common group go into the
        // state.
        for (std::size_t i = 0; i < HERITEES.size(); ++i)
            if (compte(nom, i, valeurs) && valeurs[i] != communes_[i])
                etat.proprietes.emplace_back(QString::fromLatin1(HERITEES[i].first), valeurs[i]);
        // A different state closes the current run. An empty state opens no group, so the element
        // goes straight into the outer group.
        if (!etat_ || !(*etat_ == etat)) {
            fermerEtat();
            if (!etat.transformations.isEmpty() || !etat.proprietes.empty()) {
                ecrivain_.writeStartElement(QStringLiteral("g"));
                if (!etat.transformations.isEmpty()) ecrivain_.writeAttribute(QStringLiteral("transform"), etat.transformations);
                // Properties that classe does not take come back in restes and stay as attributes
                // of the run group.
                if (classes_ && !etat.proprietes.empty()) {
                    Attributs restes;
                    const QString classe = classes_->classe(etat.proprietes, restes);
                    if (!classe.isEmpty()) ecrivain_.writeAttribute(QStringLiteral("class"), classe);
                    for (const auto& [n, v] : restes) ecrivain_.writeAttribute(n, v);
                } else {
                    for (const auto& [n, v] : etat.proprietes) ecrivain_.writeAttribute(n, v);
                }
                groupeOuvert_ = true;
            }
            etat_ = std::move(etat);
        }
        ecrivain_.writeStartElement(nom);
        // Inherited properties now sit on the run group, so only the element's other attributes,
        // its transform among them, are written on it.
        for (const auto& [n, v] : propres)
            if (indiceHeritee(n) < 0) ecrivain_.writeAttribute(n, v);
        // Whatever is inside a drawing element, such as text spans or gradient stops, is copied
        // without flattening.
        copie_ = 1;
    }

    void fin() {
        if (copie_ > 0) {
            --copie_;
            // When depth reaches 0 with the <defs> still unwritten, it had no children, so it has
            // no end tag to write.
            if (copie_ == 0 && definitions_)
                definitions_ = false;  // empty
            else
                ecrivain_.writeEndElement();
            return;
        }
        // An end tag outside copied content can only close an input group.
        groupes_.pop_back();
    }

    void texte(const QXmlStreamReader& lecteur) {
        // Text outside copied content is dropped. Inside a pending <defs>, whitespace does not
        // force it out, so a <defs> that holds only whitespace still disappears.
        if (copie_ == 0 || (definitions_ && lecteur.isWhitespace())) return;
        ecrireDefinitions();
        ecrivain_.writeCharacters(lecteur.text().toString());
    }

    void terminer() {
        fermerEtat();
        ecrivain_.writeEndElement();
        tampon_.close();
    }

private:
    // The element's attributes, a `style` attribute's declarations among them; `valeurs`
    // becomes what it draws with.
    static Attributs lire(const QXmlStreamAttributes& lus, Valeurs& valeurs) {
        Attributs attributs;
        const auto prendre = [&](QString nom, QString valeur) {
            // An identity matrix and vector-effect "none" are dropped, since they change nothing
            // in the drawing.
            if (nom == QLatin1String("transform") && valeur.trimmed() == QLatin1String("matrix(1,0,0,1,0,0)")) return;
            if (nom == QLatin1String("vector-effect") && valeur.trimmed() == QLatin1String("none")) return;
            const int i = indiceHeritee(nom);
            if (i >= 0) valeurs[std::size_t(i)] = normaliser(i, valeur);
            attributs.emplace_back(std::move(nom), std::move(valeur));
        };
        for (const QXmlStreamAttribute& a : lus) {
            if (a.qualifiedName() == QLatin1String("style")) {
                // Each "name:value" declaration is taken like an attribute. A declaration without
                // a colon, or one that begins with one, is skipped.
                for (const QString& declaration : a.value().toString().split(u';', Qt::SkipEmptyParts)) {
                    const qsizetype deuxPoints = declaration.indexOf(u':');
                    if (deuxPoints > 0)
                        prendre(declaration.left(deuxPoints).trimmed(), declaration.mid(deuxPoints + 1).trimmed());
                }
                continue;
            }
            prendre(a.qualifiedName().toString(), a.value().toString());
        }
        return attributs;
    }

    // The <defs> is written outside any run, and fermerEtat makes the next drawing element open a
    // new run.
    void ecrireDefinitions() {
        if (!definitions_) return;
        fermerEtat();
        ecrivain_.writeStartElement(QStringLiteral("defs"));
        definitions_ = false;
    }

    void fermerEtat() {
        if (groupeOuvert_) ecrivain_.writeEndElement();
        groupeOuvert_ = false;
        etat_.reset();
    }

    QBuffer tampon_;
    QXmlStreamWriter ecrivain_;
    ClassesEtats* classes_;
    std::vector<Groupe> groupes_;
    Valeurs communes_ = valeursRacine();
    std::optional<Etat> etat_;  // the state of the run being written
    bool groupeOuvert_ = false;
    int copie_ = 0;  // depth inside an element written as it is
    bool definitions_ = false;  // a <defs> not written yet
};

QRectF lireCadre(QStringView texte) {
    // Commas and spaces both separate the numbers. Anything other than exactly four numbers gives
    // an empty rectangle, and "0 0 100 50" gives x 0, y 0, width 100, height 50.
    const QStringList parties = texte.toString().simplified().replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
    if (parties.size() != 4) return {};
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[std::size_t(i)] = parties[i].toDouble(&ok);
        if (!ok) return {};
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

QString ClassesEtats::classe(const std::vector<std::pair<QString, QString>>& proprietes,
                             std::vector<std::pair<QString, QString>>& restes) {
    std::string regles;
    restes.clear();
    for (const auto& [nom, valeur] : proprietes) {
        // Only values made of ASCII letters, digits, '#', space, '.', ',' and '-' become CSS, and
        // any other value stays an attribute.
        const bool simple = !valeur.isEmpty() && std::all_of(valeur.begin(), valeur.end(), [](QChar c) {
            return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'#' || c == u' ' || c == u'.' || c == u',' ||
                   c == u'-';
        });
        if (!simple) {
            restes.emplace_back(nom, valeur);
            continue;
        }
        const std::string n = nom.toStdString(), v = valeur.toStdString();
        // A bare number for a length gets a unit: stroke-width "1.5" gives "stroke-width:1.5px;".
        // The font family is quoted.
        const bool longueur = nom == QLatin1String("font-size") || nom == QLatin1String("stroke-width");
        const bool nombre = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
        if (nom == QLatin1String("font-family"))
            regles += n + ":\"" + v + "\";";
        else if (longueur && nombre)
            regles += n + ':' + v + "px;";
        else
            regles += n + ':' + v + ';';
    }
    if (regles.empty()) return {};
    // The rule text is the key. Properties come in HERITEES order, so equal states give the same
    // text and reuse one class, and a new text is numbered one past the count, "orv-g1" first,
    // with its rule added to feuille_.
    auto trouve = classes_.find(regles);
    if (trouve == classes_.end()) {
        trouve = classes_.emplace(regles, int(classes_.size()) + 1).first;
        feuille_ += ".orv-g" + std::to_string(trouve->second) + "{" + regles + "}\n";
    }
    return QStringLiteral("orv-g%1").arg(trouve->second);
}

// Returns nothing for a parse error, for a root other than svg, or for no root at all.
std::optional<SvgAllege> allegerSvg(const QByteArray& svg, ClassesEtats* classes) {
    QXmlStreamReader lecteur(svg);
    lecteur.setNamespaceProcessing(false);
    SvgAllege resultat;
    Allegement allegement(resultat.interieur, classes);
    // Depth 0 is outside the root, so only elements at depth 1 or more reach Allegement, and the
    // root's own end tag is not passed on.
    int profondeur = 0;  // 1 inside the root
    bool racineVue = false;
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
            case QXmlStreamReader::StartElement:
                if (profondeur == 0) {
                    if (racineVue || lecteur.qualifiedName() != QLatin1String("svg")) return std::nullopt;
                    racineVue = true;
                    resultat.cadre = lireCadre(lecteur.attributes().value(QLatin1String("viewBox")));
                } else if (profondeur == 1 && (lecteur.qualifiedName() == QLatin1String("title") ||
                                               lecteur.qualifiedName() == QLatin1String("desc"))) {
                    // skipCurrentElement consumes the end tag too, so depth is not raised here,
                    // which keeps it balanced.
                    lecteur.skipCurrentElement();
                    continue;
                } else {
                    allegement.debut(lecteur.qualifiedName().toString(), lecteur.attributes());
                }
                ++profondeur;
                break;
            case QXmlStreamReader::EndElement:
                --profondeur;
                if (profondeur > 0) allegement.fin();
                break;
            case QXmlStreamReader::Characters:
                // Only text inside the root's children is passed on.
                if (profondeur > 1) allegement.texte(lecteur);
                break;
            default:
                break;
        }
    }
    // On failure terminer is never called, so the partial output is discarded.
    if (lecteur.hasError() || !racineVue) return std::nullopt;
    allegement.terminer();
    return resultat;
}

}  // namespace orv
