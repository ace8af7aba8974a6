#pragma once
// The coordinate label of a grid cell, shared by the diagram and the flowchart: the column as
// one letter (A to Z) or two (AA to ZZ, columns 27 to 702), then the row in decimal ("C12").

#include <cstdint>
#include <string>

namespace orv {

// A point of a route in grid units (columns and rows, with fractions), as the documents write it.
struct PointGrille {
    float x = 0.0f;
    float y = 0.0f;
};

// Writes into `texte` the label of the cell (column c, row r). Columns beyond 702 (and below
// 1) have no letters: their label is "#c:r" (for example "#703:2"), which no column from 1 to
// 702 can give. Always true (a failure would be reported under "AFF_CalculerCoordonneesTache").
bool AFF_CalculerCoordonneesTache(std::int32_t c, std::int32_t r, std::string& texte);

}  // namespace orv
