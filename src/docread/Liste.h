#pragma once
// A list indexed from 1, as the documents number their elements: entry i is [i], index 0
// means "none" and is never stored.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "docread/GrandesPages.h"

namespace orv {

template <class T>
class Liste {
public:
    Liste() = default;
    explicit Liste(std::int32_t taille) { redimensionner(taille); }

    T& operator[](std::int32_t i) { return elements_[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](std::int32_t i) const { return elements_[static_cast<std::size_t>(i - 1)]; }
    bool contient(std::int32_t i) const { return i >= 1 && i <= taille(); }

    std::int32_t taille() const { return static_cast<std::int32_t>(elements_.size()); }
    bool vide() const { return elements_.empty(); }
    void redimensionner(std::int32_t n) {
        const std::size_t taille = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (taille > elements_.capacity()) {
            // A table of a whole document is filled at once: its storage takes large pages. It
            // still grows at least twofold, as the vector would, for a list grown step by step.
            elements_.reserve(std::max(taille, 2 * elements_.capacity()));
            conseillerGrandesPages(elements_.data(), elements_.capacity() * sizeof(T));
        }
        elements_.resize(taille);
    }
    void ajouter(T valeur) { elements_.push_back(std::move(valeur)); }
    void vider() { elements_.clear(); }

    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    std::vector<T>& elements() { return elements_; }
    const std::vector<T>& elements() const { return elements_; }

private:
    std::vector<T> elements_;
};

}  // namespace orv
