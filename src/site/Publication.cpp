/*
 * Publishes a folder as a static site. publierSite checks the folder and the output, finds the
 * documents, and compares them with the record kept from the last run (orvanne/publication.json),
 * so that only documents that are new, changed or missing their page are read again. Worker
 * threads share those documents, each calling publierDocument with its own measuring surface and
 * disk resolver; publierDocument reads the document, resolves its references through resoudre, and
 * writes its page, style sheet and tiles. Pages and copied files that nothing needs any more are
 * then removed, and the site's own files, index, search index and record are written.
 */
#include "site/Publication.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "app/Messages.h"
#include "app/MessagesDuFil.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "navigation/Acces.h"
#include "navigation/Adresse.h"
#include "platform/Export.h"
#include "recherche/TableRecherche.h"
#include "site/Echappement.h"
#include "site/Pages.h"
#include "sortie/ImageDocument.h"
#include "view/CapaciteReferences.h"
#include "view/CapaciteZones.h"
#include "view/DocumentVue.h"
#include "view/RegistreTypes.h"

// The site's style sheet and script, built into the program.
static void chargerRessourcesSite() { Q_INIT_RESOURCE(site); }

namespace orv::site {

namespace {

// What the publisher knows of the folder while the documents are published: read only.
struct Contexte {
    // Canonical, so it can be compared by prefix with the canonical paths of references and found
    // files.
    QString dossier;  // canonical absolute path
    QString sortie;   // absolute path
    // Filled before the worker threads start and only read afterwards, so the threads share it
    // without a lock.
    QSet<QString> documents;  // the documents found, relative to the folder
    bool couleur = true;
    std::size_t seuilTuiles = 8000;
    Parametres valeurs;
};

std::string utf8(const QString& t) { return t.toStdString(); }

// The relative path from a page at `relatif` to the top of the site ("." at the top).
std::string racineDe(const QString& relatif) {
    // Each "/" is one folder level. For example, "a/b/plan.dwg" has two, which gives "../..", and
    // "plan.dwg" at the top gives ".".
    const qsizetype niveaux = relatif.count(QLatin1Char('/'));
    if (niveaux == 0) return ".";
    std::string r;
    for (qsizetype i = 0; i < niveaux; ++i) r += i == 0 ? ".." : "/..";
    return r;
}

// Where one reference of a document leads on the site.
struct Cible {
    bool suivie = false;
    std::string href;    // the link, when followed
    std::string raison;  // why it is not, in French
    QString copie;       // a file of the folder to copy beside the pages (relative)
    bool cassee = false; // a local target that is missing
};

bool commencePar(const std::string& t, const char* prefixe) {
    const std::size_t n = std::char_traits<char>::length(prefixe);
    if (t.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) != prefixe[i]) return false;
    return true;
}

// Names that the site keeps for itself: a referenced file there is not copied.
bool nomReserve(const QString& relatif, const Contexte& ctx) {
    // A copied file with one of these names would overwrite the site's index, its own files, or
    // the page of a document. For example, "plan.dwg.html" is reserved when "plan.dwg" is a
    // published document.
    if (relatif.compare(QLatin1String("index.html"), Qt::CaseInsensitive) == 0) return true;
    if (relatif.startsWith(QLatin1String("orvanne/"), Qt::CaseInsensitive)) return true;
    if (relatif.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) && ctx.documents.contains(relatif.chopped(5)))
        return true;
    return false;
}

Cible resoudre(const Reference& r, const std::string& dossierDoc, const std::string& racine, const Contexte& ctx,
               ResolveurSansCasse& disque) {
    Cible c;
    // A target that is empty or made only of spaces is refused before any address is composed.
    if (r.strFichier.find_first_not_of(' ') == std::string::npos) {
        c.raison = "Aucune cible";
        return c;
    }
    const Destination d = destinationReference(r.strFichier, dossierDoc, &disque);
    if (!d.composee) {
        c.raison = "Adresse impossible à composer";
        return c;
    }
    if (d.refusee) {
        c.raison = "Programme : jamais ouvert depuis le site";
        return c;
    }
    // Only external addresses opened by the default opener with the http, https or mailto scheme
    // become links. Every other external address gets a reason instead.
    if (!d.locale) {
        if (d.action == ActionAdresse::Ouvreur &&
            (commencePar(d.adresse, "http://") || commencePar(d.adresse, "https://") || commencePar(d.adresse, "mailto:"))) {
            c.suivie = true;
            c.href = d.adresse;
        } else {
            c.raison = "Adresse non suivie : seules les adresses http, https et mailto le sont";
        }
        return c;
    }
    // Only a local target that does not exist is marked broken; publierDocument reports these as
    // broken links.
    if (!d.existe) {
        c.cassee = true;
        c.raison = "Fichier introuvable";
        return c;
    }
    const QString canonique = QFileInfo(QFile::decodeName(QByteArray::fromStdString(d.adresse))).canonicalFilePath();
    // The "/" is appended so that a sibling folder whose name starts with the same text (such as
    // "/site2" next to "/site") is not taken as inside. The canonical form also resolves links
    // that lead outside the folder.
    if (canonique.isEmpty() || !canonique.startsWith(ctx.dossier + QLatin1Char('/'))) {
        c.raison = "Fichier hors du dossier publié";
        return c;
    }
    const QString relatif = canonique.mid(ctx.dossier.size() + 1);
    // A target the viewer would open becomes a link to that document's page, but only if the
    // document is itself published.
    if (d.action == ActionAdresse::Visionneuse) {
        if (!ctx.documents.contains(relatif)) {
            c.raison = "Document non publié";
            return c;
        }
        c.suivie = true;
        c.href = racine + "/" + encoderChemin(relatif + QLatin1String(".html"));
        return c;
    }
    if (!QFileInfo(canonique).isFile()) {
        c.raison = "Pas un fichier ordinaire";
        return c;
    }
    // Any other regular file inside the folder is copied beside the pages and linked at the same
    // relative path.
    if (nomReserve(relatif, ctx)) {
        c.raison = "Nom réservé par le site";
        return c;
    }
    c.suivie = true;
    c.copie = relatif;
    c.href = racine + "/" + encoderChemin(relatif);
    return c;
}

// Reads a document as the viewer does; none with the reader's message.
std::unique_ptr<DocumentVue> lire(const std::string& chemin, Surface& mesure, const Parametres& valeurs,
                                  std::string& message) {
    // Any path whose kind is unknown, or for which no document can be created, ends here with a
    // message naming its extension.
    const DescriptionType* type = typeDuChemin(chemin);
    std::unique_ptr<DocumentVue> document = type ? creerDocument(type->kind()) : nullptr;
    if (!document) {
        message = "Type de document non pris en charge : " + extensionMajuscules(chemin);
        return nullptr;
    }
    document->prendreParametresAffichage(valeurs);
    std::vector<std::string> boites;
    ResultatOuverture resultat;
    {
        const GestionnaireEchecsDuFil echecs(
            [&boites](const std::string&, const std::string& description) { boites.push_back(description); });
        resultat = document->ouvrir(chemin, mesure);
    }
    if (resultat.ok) return document;
    // The first collected failure takes precedence over the result's description; a fixed text
    // covers the case where both are empty.
    message = boites.empty() ? resultat.description : boites.front();
    if (message.empty()) message = "Document illisible";
    return nullptr;
}

// Writes `contenu` into the file at `chemin`, its folders made, replacing it at once when the
// whole is written (without waiting for the disk: a site is written again at will); false on
// failure.
bool ecrireFichier(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    // The content goes into a sibling file first, and the rename replaces the target in one step.
    // Readers of the site therefore see either the old file or the new one, never a partial write.
    const QString provisoire = chemin + QLatin1String(".orvanne-tmp");
    {
        QFile f(provisoire);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        // A short write or a failed flush removes the temporary file, so no partial file is left
        // behind.
        if (f.write(contenu) != contenu.size() || !f.flush()) {
            f.close();
            QFile::remove(provisoire);
            return false;
        }
    }
    if (std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(chemin).constData()) != 0) {
        QFile::remove(provisoire);
        return false;
    }
    return true;
}

// Publishes one document: its page written, what the index keeps of it returned.
Fiche publierDocument(const QString& relatif, const Contexte& ctx, Surface& mesure, ResolveurSansCasse& disque,
                      bool& ecritureRatee) {
    Fiche fiche;
    fiche.relatif = relatif;
    const QString chemin = ctx.dossier + QLatin1Char('/') + relatif;
    const QFileInfo info(chemin);
    fiche.taille = info.size();
    fiche.date = info.lastModified().toMSecsSinceEpoch();
    if (const DescriptionType* type = typeDuChemin(utf8(relatif))) fiche.extension = type->extension;
    const std::string racine = racineDe(relatif);
    const std::string cheminOctets = QFile::encodeName(chemin).toStdString();
    std::string page, feuille;
    // The tiles of its picture, written again whole.
    const QString dossierTuiles = ctx.sortie + QLatin1String("/orvanne/tuiles/") + relatif;
    // Tiles from an earlier publication of this document are removed first, because a smaller
    // picture, or one no longer cut into tiles, writes fewer of them.
    QDir(dossierTuiles).removeRecursively();
    Tuilage tuilage;
    tuilage.seuil = ctx.seuilTuiles;
    tuilage.href = racine + "/" + encoderChemin(QLatin1String("orvanne/tuiles/") + relatif);
    // Captures `dossierTuiles` by reference. This is sound only because pageDocument, its one
    // user, finishes before this function returns.
    tuilage.ecrire = [&](const std::string& nom, const QByteArray& svg) {
        return ecrireFichier(dossierTuiles + QLatin1Char('/') + QString::fromStdString(nom), svg);
    };
    try {
        std::string message;
        std::unique_ptr<DocumentVue> document = lire(cheminOctets, mesure, ctx.valeurs, message);
        if (!document) {
            fiche.message = message;
            page = pageIllisible(fiche, racine);
        } else {
            fiche.lu = true;
            const std::string dossierDoc = dossierDocument(cheminOctets);
            const auto suivre = [&](const Reference& r) {
                Cible c = resoudre(r, dossierDoc, racine, ctx, disque);
                // Each copied file is listed once per document, however many references name it.
                if (!c.copie.isEmpty() && !fiche.fichiers.contains(c.copie)) fiche.fichiers.push_back(c.copie);
                // A link that carries its target alone is named by it.
                std::string legende = legendeReference(r);
                // A reference with no type, reference or label would otherwise have an empty
                // caption, so it is named by its target as written, or by its resolved target.
                if (r.strType.empty() && r.strReference.empty() && r.strLibelle.empty())
                    legende = r.strFichierEcrit.empty() ? r.strFichier : r.strFichierEcrit;
                return ItemReference{legende, c.suivie, c.href, c.raison};
            };
            // The broken references, as the link checker reports them.
            parcourirReferences(*document, [&](const ReferenceElement& e) {
                const Cible c = resoudre(*e.reference, dossierDoc, racine, ctx, disque);
                if (c.cassee)
                    fiche.casses.push_back(
                        {e.indice == 0 ? e.sorte : e.sorte + " " + std::to_string(e.indice), e.reference->strFichier});
            });
            page = pageDocument(*document, fiche, racine, suivre, ctx.couleur, mesure, ctx.valeurs, feuille, tuilage);
        }
    } catch (...) {
        fiche.lu = false;
        fiche.message = descriptionEchecCourant();
        fiche.entrees.clear();
        page = pageIllisible(fiche, racine);
        QDir(dossierTuiles).removeRecursively();
    }
    // A failed page write does not stop publication; it is reported through `ecritureRatee` and
    // makes the whole run fail at the end.
    if (!ecrireFichier(ctx.sortie + QLatin1Char('/') + relatif + QLatin1String(".html"), QByteArray::fromStdString(page)))
        ecritureRatee = true;
    const QString cheminFeuille = ctx.sortie + QLatin1String("/orvanne/dessins/") + relatif + QLatin1String(".css");
    // Only a document that was read has a style sheet. An unreadable one loses any sheet left from
    // an earlier run.
    if (fiche.lu) {
        if (!ecrireFichier(cheminFeuille, QByteArray::fromStdString(feuille))) ecritureRatee = true;
    } else {
        QFile::remove(cheminFeuille);
    }
    return fiche;
}

// ---- The record of a site ------------------------------------------------------------------

QJsonObject versJson(const Fiche& f) {
    QJsonObject o;
    // Sizes and times are stored as JSON numbers, which are doubles. Millisecond dates and file
    // sizes below 2^53 round-trip exactly.
    o["taille"] = double(f.taille);
    o["date"] = double(f.date);
    o["lu"] = f.lu;
    o["message"] = QString::fromStdString(f.message);
    o["extension"] = QString::fromStdString(f.extension);
    o["legende"] = QString::fromStdString(f.legende);
    o["type"] = QString::fromStdString(f.type);
    o["code"] = QString::fromStdString(f.code);
    o["revision"] = QString::fromStdString(f.revision);
    o["libelle"] = QString::fromStdString(f.libelle);
    QJsonArray entrees;
    for (const EntreeRecherche& e : f.entrees)
        entrees.append(QJsonArray{QString::fromStdString(e.sorte), QString::fromStdString(e.libelle), e.contour.gauche,
                                  e.contour.haut, e.contour.droite, e.contour.bas});
    o["entrees"] = entrees;
    QJsonArray casses;
    for (const LienCasse& c : f.casses)
        casses.append(QJsonArray{QString::fromStdString(c.element), QString::fromStdString(c.cible)});
    o["casses"] = casses;
    o["fichiers"] = QJsonArray::fromStringList(f.fichiers);
    return o;
}

// The path is not stored in the object; it is the key under which the object sits in the record.
// Absent fields read back as empty, false or zero.
Fiche depuisJson(const QString& relatif, const QJsonObject& o) {
    Fiche f;
    f.relatif = relatif;
    f.taille = qint64(o["taille"].toDouble());
    f.date = qint64(o["date"].toDouble());
    f.lu = o["lu"].toBool();
    f.message = utf8(o["message"].toString());
    f.extension = utf8(o["extension"].toString());
    f.legende = utf8(o["legende"].toString());
    f.type = utf8(o["type"].toString());
    f.code = utf8(o["code"].toString());
    f.revision = utf8(o["revision"].toString());
    f.libelle = utf8(o["libelle"].toString());
    for (const QJsonValue& v : o["entrees"].toArray()) {
        const QJsonArray a = v.toArray();
        f.entrees.push_back({utf8(a.at(0).toString()), utf8(a.at(1).toString()),
                             RectL{a.at(2).toInt(), a.at(3).toInt(), a.at(4).toInt(), a.at(5).toInt()}});
    }
    for (const QJsonValue& v : o["casses"].toArray()) {
        const QJsonArray a = v.toArray();
        f.casses.push_back({utf8(a.at(0).toString()), utf8(a.at(1).toString())});
    }
    for (const QJsonValue& v : o["fichiers"].toArray()) f.fichiers.push_back(v.toString());
    return f;
}

// The documents of the folder: every file whose extension is a registered kind's (any letter
// case), in its sub-folders too, never through a link that leads out of it, nor into the site.
QStringList documentsDuDossier(const QString& dossier, const QString& sortieCanonique) {
    QStringList liste;
    // Hidden files and every sub-folder are walked.
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo info = it.fileInfo();
        // The kind is chosen from the file name alone, as typeDuChemin does for the viewer.
        if (typeDuChemin(utf8(info.fileName())) == nullptr) continue;
        const QString canonique = info.canonicalFilePath();
        if (canonique.isEmpty() || !canonique.startsWith(dossier + QLatin1Char('/'))) continue;
        // Documents inside the output site, when it lies within the folder, are skipped so that
        // the site never publishes its own copies.
        if (!sortieCanonique.isEmpty() && canonique.startsWith(sortieCanonique + QLatin1Char('/'))) continue;
        if (!info.isFile()) continue;
        liste.push_back(chemin.mid(dossier.size() + 1));
    }
    // Sorting gives the index, the search index and the record the same order on every run,
    // whatever order the file system returns.
    std::sort(liste.begin(), liste.end());
    return liste;
}

bool copierSiChange(const QString& source, const QString& cible) {
    const QFileInfo s(source), c(cible);
    // The copy is skipped when the target already has the same size and is not older than the
    // source.
    if (c.exists() && c.size() == s.size() && c.lastModified() >= s.lastModified()) return true;
    QDir().mkpath(c.absolutePath());
    // An existing target is removed first, because QFile::copy does not overwrite a file.
    if (c.exists()) QFile::remove(cible);
    return QFile::copy(source, cible);
}

}  // namespace

ResultatPublication publierSite(const QString& dossierDemande, const QString& sortieDemandee,
                                const OptionsPublication& options) {
    // Registers the built-in resources read from ":/site/" below.
    chargerRessourcesSite();
    ResultatPublication res;
    const QFileInfo infoDossier(dossierDemande);
    if (!infoDossier.isDir() || !infoDossier.isReadable() || !QDir(dossierDemande).isReadable()) {
        // Status 2 means the site could not be made or written, 1 that some documents were
        // unreadable, and 0 that everything was published.
        res.statut = 2;
        res.erreur = "Dossier illisible : " + utf8(dossierDemande);
        return res;
    }
    Contexte ctx;
    ctx.dossier = infoDossier.canonicalFilePath();
    ctx.sortie = QFileInfo(sortieDemandee).absoluteFilePath();
    ctx.couleur = options.couleur;
    ctx.seuilTuiles = options.seuilTuiles;
    ctx.valeurs = parametres();
    if (!QDir().mkpath(ctx.sortie + QLatin1String("/orvanne")) || !QFileInfo(ctx.sortie).isWritable()) {
        res.statut = 2;
        res.erreur = "Impossible d'écrire le site dans " + utf8(sortieDemandee);
        return res;
    }
    // Computed only after the output folder has been made, because a canonical path is empty for a
    // path that does not exist.
    const QString sortieCanonique = QFileInfo(ctx.sortie).canonicalFilePath();
    if (sortieCanonique == ctx.dossier) {
        res.statut = 2;
        res.erreur = "Le site ne peut pas être écrit dans le dossier publié lui-même : " + utf8(sortieDemandee);
        return res;
    }

    const QStringList documents = documentsDuDossier(ctx.dossier, sortieCanonique);
    for (const QString& d : documents) ctx.documents.insert(d);
    res.documents = int(documents.size());

    // What the site held before.
    std::map<QString, Fiche> anciennes;
    const QString cheminRecord = ctx.sortie + QLatin1String("/orvanne/publication.json");
    {
        QFile f(cheminRecord);
        if (f.open(QIODevice::ReadOnly)) {
            const QJsonObject racine = QJsonDocument::fromJson(f.readAll()).object();
            // A record from another format version or another colour choice is ignored whole, so
            // every document is published again.
            if (racine["version"].toString() == QLatin1String(VERSION_PUBLICATION) &&
                racine["couleur"].toBool() == ctx.couleur) {
                const QJsonObject docs = racine["documents"].toObject();
                for (auto it = docs.begin(); it != docs.end(); ++it)
                    anciennes.emplace(it.key(), depuisJson(it.key(), it.value().toObject()));
            }
        }
    }

    // The documents to publish: new, changed, or whose page is missing.
    std::vector<Fiche> fiches(std::size_t(documents.size()));
    std::vector<std::size_t> aPublier;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const QString& rel = documents[i];
        const auto it = anciennes.find(rel);
        const QFileInfo info(ctx.dossier + QLatin1Char('/') + rel);
        // A document is reused unchanged only when its size and modification time match the record
        // and its page still exists. Otherwise its index is queued.
        if (it != anciennes.end() && it->second.taille == info.size() &&
            it->second.date == info.lastModified().toMSecsSinceEpoch() &&
            QFileInfo::exists(ctx.sortie + QLatin1Char('/') + rel + QLatin1String(".html"))) {
            fiches[std::size_t(i)] = it->second;
        } else {
            aPublier.push_back(std::size_t(i));
        }
    }

    // On every core: each thread its own measuring surface and its own view of the disk.
    std::atomic<std::size_t> suivant{0}, faits{0};
    std::atomic<bool> ecritureRatee{false};
    const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
    // Uses the requested thread count, or one per core, capped by the number of documents to
    // publish but never below 1. For example, 3 documents on 8 cores give 3 threads.
    const unsigned nfils = std::max(1u, std::min<unsigned>(options.fils ? options.fils : coeurs, unsigned(aPublier.size())));
    // Workers take the next queued index from a shared atomic counter. Each slot of `fiches` is
    // therefore written by exactly one thread, and no lock is needed.
    const auto travail = [&] {
        std::unique_ptr<Surface> mesure = creerSurfaceMesure();
        ResolveurSansCasse disque;
        for (;;) {
            const std::size_t k = suivant.fetch_add(1);
            if (k >= aPublier.size()) break;
            const std::size_t i = aPublier[k];
            bool ratee = false;
            fiches[i] = publierDocument(documents[qsizetype(i)], ctx, *mesure, disque, ratee);
            if (ratee) ecritureRatee = true;
            faits.fetch_add(1);
        }
    };
    if (!aPublier.empty()) {
        std::vector<std::thread> fils;
        // One thread fewer is started here, because the last worker is either `dernier` or the
        // calling thread itself.
        for (unsigned f = 1; f < nfils; ++f) fils.emplace_back(travail);
        if (options.avancement) {
            // The calling thread reports how far the others got, and works once they are many.
            std::thread dernier(travail);
            // Progress is polled every 100 ms until every queued document has been counted.
            while (faits.load() < aPublier.size()) {
                options.avancement(faits.load(), aPublier.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            dernier.join();
        } else {
            travail();
        }
        for (std::thread& t : fils) t.join();
    }
    // Counts the documents attempted, including those that turned out unreadable.
    res.pagesEcrites = int(aPublier.size());

    // The pages of documents gone, and the files only they referenced.
    QSet<QString> fichiers;
    // Gathers every file referenced by any current document, whether just published or reused.
    for (const Fiche& f : fiches)
        for (const QString& c : f.fichiers) fichiers.insert(c);
    for (const auto& [rel, ancienne] : anciennes) {
        if (!ctx.documents.contains(rel)) {
            // Only pages actually removed are counted; the style sheet and tiles of a vanished
            // document are removed silently.
            if (QFile::remove(ctx.sortie + QLatin1Char('/') + rel + QLatin1String(".html"))) ++res.pagesSupprimees;
            QFile::remove(ctx.sortie + QLatin1String("/orvanne/dessins/") + rel + QLatin1String(".css"));
            QDir(ctx.sortie + QLatin1String("/orvanne/tuiles/") + rel).removeRecursively();
        }
        // A file copied earlier is removed only when no current document references it any more.
        for (const QString& c : ancienne.fichiers)
            if (!fichiers.contains(c)) QFile::remove(ctx.sortie + QLatin1Char('/') + c);
    }
    // The write failures of the worker threads are folded in here.
    bool ecrit = !ecritureRatee.load();
    for (const QString& c : fichiers)
        if (!copierSiChange(ctx.dossier + QLatin1Char('/') + c, ctx.sortie + QLatin1Char('/') + c)) ecrit = false;

    // The site's own files, its index, its search index and its record.
    for (const char* nom : {"orvanne.css", "orvanne.js"}) {
        QFile r(QStringLiteral(":/site/") + QLatin1String(nom));
        if (!r.open(QIODevice::ReadOnly) ||
            !ecrireFichier(ctx.sortie + QLatin1String("/orvanne/") + QLatin1String(nom), r.readAll()))
            ecrit = false;
    }
    // The write comes before `&& ecrit`, so each file is still written after an earlier failure.
    ecrit = ecrireFichier(ctx.sortie + QLatin1String("/orvanne/recherche.js"),
                         QByteArray::fromStdString(indexRecherche(fiches))) && ecrit;
    ecrit = ecrireFichier(ctx.sortie + QLatin1String("/index.html"), QByteArray::fromStdString(pageIndex(fiches))) && ecrit;
    QJsonObject docs;
    // The record is keyed by relative path, as depuisJson expects when it is read back.
    for (const Fiche& f : fiches) docs[f.relatif] = versJson(f);
    QJsonObject record;
    record["version"] = QLatin1String(VERSION_PUBLICATION);
    record["couleur"] = ctx.couleur;
    record["documents"] = docs;
    ecrit = ecrireFichier(cheminRecord, QJsonDocument(record).toJson(QJsonDocument::Compact)) && ecrit;

    // Collects reused documents too, so unreadable documents keep being reported until they
    // change.
    for (const Fiche& f : fiches)
        if (!f.lu) res.illisibles.push_back(utf8(f.relatif) + " : " + f.message);
    if (!ecrit) {
        res.statut = 2;
        res.erreur = "Impossible d'écrire le site dans " + utf8(sortieDemandee);
    } else {
        res.statut = res.illisibles.empty() ? 0 : 1;
    }
    return res;
}

}  // namespace orv::site
