// Sorting a reference list by type, then by reference code.
//
// The order is that of the exchange sort: for each i, entry i is compared with every later
// entry j in turn and the two are swapped when entry i is strictly greater. That sort is not
// stable: entries with the same type and code come out in an order made by the swaps. The
// same order is computed here in O(n log n), without the quadratic number of comparisons:
//
//  - One pass i carries the entry at i along the entries strictly smaller than what it
//    currently holds, and ends with the first entry of the smallest key at i. Entries of a
//    key K are therefore taken out, once K is the smallest key left, in the order they then
//    have among themselves.
//  - Restricted to the entries of key at most K, each pass acts exactly as the same pass
//    would on that restricted list. In it, while smaller keys remain, an entry of key K only
//    moves when it stands first: it then goes to the place of the first smaller entry.
//  - Following that rule slot by slot, the entries of key K behave as a queue: walking the
//    restricted list in its initial order, an entry of key K joins the back of the queue,
//    and a smaller entry turns the queue by one (its front goes to the back). The queue at the
//    end is the order in which the entries of key K come out.
// The turns are counted with a Fenwick tree over the positions of the smaller keys, and the
// queue is kept as a circular list whose insertions are placed afterwards, in reverse order.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "app/Messages.h"
#include "docread/Tag.h"

namespace orv {

namespace {

// Counts over positions 0 .. n-1.
class Fenwick {
public:
    explicit Fenwick(std::size_t n) : noeuds_(n + 1, 0) {}

    void ajouter(std::size_t position, std::int64_t valeur) {
        for (std::size_t i = position + 1; i < noeuds_.size(); i += i & (~i + 1)) noeuds_[i] += valeur;
    }
    // The sum over positions 0 .. position-1.
    std::int64_t avant(std::size_t position) const {
        std::int64_t s = 0;
        for (std::size_t i = position; i > 0; i -= i & (~i + 1)) s += noeuds_[i];
        return s;
    }
    // The position of the k-th unit (k from 1), the counts being 0 or 1.
    std::size_t kieme(std::int64_t k) const {
        std::size_t pos = 0;
        std::size_t pas = 1;
        while (pas * 2 < noeuds_.size()) pas *= 2;
        for (; pas > 0; pas /= 2) {
            if (pos + pas < noeuds_.size() && noeuds_[pos + pas] < k) {
                pos += pas;
                k -= noeuds_[pos];
            }
        }
        return pos;  // 0-based
    }

private:
    std::vector<std::int64_t> noeuds_;
};

bool avant(const Reference& a, const Reference& b) {
    const int c = a.strType.compare(b.strType);
    if (c != 0) return c < 0;
    return a.strReference.compare(b.strReference) < 0;
}

bool memeCle(const Reference& a, const Reference& b) {
    return a.strType == b.strType && a.strReference == b.strReference;
}

// The positions of entries, in the order the exchange sort leaves them.
std::vector<std::size_t> ordreEchanges(const std::vector<Reference>& entrees) {
    const std::size_t n = entrees.size();
    std::vector<std::size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](std::size_t a, std::size_t b) { return avant(entrees[a], entrees[b]); });

    std::vector<std::size_t> sortie;
    sortie.reserve(n);
    Fenwick plusPetits(n);  // positions of the entries of smaller keys
    std::vector<std::size_t> place;
    std::vector<std::size_t> tableau;
    std::size_t g0 = 0;
    while (g0 < n) {
        std::size_t g1 = g0 + 1;
        while (g1 < n && memeCle(entrees[ordre[g1]], entrees[ordre[g0]])) ++g1;
        const std::size_t c = g1 - g0;
        if (c == 1) {
            sortie.push_back(ordre[g0]);
        } else {
            // The queue as a circular array: `front` is the index of its first entry; an entry
            // joining the back is inserted at index `front`.
            place.assign(c, 0);
            std::size_t taille = 0;
            std::size_t front = 0;
            std::int64_t plusPetitsAvant = 0;
            for (std::size_t k = 0; k < c; ++k) {
                const std::int64_t l = plusPetits.avant(ordre[g0 + k]);
                const auto tours = static_cast<std::size_t>(l - plusPetitsAvant);
                plusPetitsAvant = l;
                if (taille > 0) front = (front + tours % taille) % taille;
                place[k] = front;
                front = (front + 1) % (taille + 1);
                ++taille;
            }
            const auto toursFinaux = static_cast<std::size_t>(static_cast<std::int64_t>(g0) - plusPetitsAvant);
            front = (front + toursFinaux % c) % c;

            // Inserting entry k at index place[k] of a list of k entries, resolved backwards:
            // the last inserted entry takes the free slot of its rank.
            Fenwick libres(c);
            for (std::size_t i = 0; i < c; ++i) libres.ajouter(i, 1);
            tableau.assign(c, 0);
            for (std::size_t k = c; k-- > 0;) {
                const std::size_t slot = libres.kieme(static_cast<std::int64_t>(place[k]) + 1);
                tableau[slot] = k;
                libres.ajouter(slot, -1);
            }
            for (std::size_t t = 0; t < c; ++t) sortie.push_back(ordre[g0 + tableau[(front + t) % c]]);
        }
        for (std::size_t k = g0; k < g1; ++k) plusPetits.ajouter(ordre[k], 1);
        g0 = g1;
    }
    return sortie;
}

// Lists up to this length are sorted by the exchanges themselves.
constexpr std::int32_t PETITE_LISTE = 16;

}  // namespace

bool OUT_TrierReferences(std::int32_t n, ListeReferences& liste) {
    return protegerEnSilence(false, [&]() {
        if (n > liste.taille()) return false;  // entries beyond the list: nothing is sorted
        if (n <= 1) return true;
        auto& elements = liste.elements();
        // A short list (the usual case) is sorted by the exchanges themselves.
        if (n <= PETITE_LISTE) {
            for (std::int32_t i = 0; i < n; ++i)
                for (std::int32_t j = i + 1; j < n; ++j)
                    if (avant(elements[std::size_t(j)], elements[std::size_t(i)]))
                        std::swap(elements[std::size_t(i)], elements[std::size_t(j)]);
            return true;
        }
        std::vector<Reference> entrees(std::make_move_iterator(elements.begin()),
                                       std::make_move_iterator(elements.begin() + n));
        const std::vector<std::size_t> ordre = ordreEchanges(entrees);
        for (std::size_t i = 0; i < ordre.size(); ++i) elements[i] = std::move(entrees[ordre[i]]);
        return true;
    });
}

}  // namespace orv
