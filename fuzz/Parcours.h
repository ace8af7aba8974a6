#pragma once
// What every fuzz target does with its input: the path the viewer takes with a file.

#include <cstddef>
#include <cstdint>

namespace orv::fuzz {

// Prepares the process once: a Qt application without display (fonts and pictures), the
// registered kinds, failure reports swallowed (the viewer would show them in boxes). A
// program that has its own Qt application (the tests) keeps it.
void preparer();

// Writes the bytes to a file of this process with the given extension (".abf", ".dge",
// ".lgm"), then opens it as a window does: the kind from the extension, the display flags of a
// new window, reading, linking and laying out with a measuring surface; then paints one view
// and its overview on an image surface, looks under a few points and draws the whole picture
// scaled down on an image surface.
void parcourirDocument(const std::uint8_t* donnees, std::size_t taille, const char* extension);

// The tag reader alone: the bytes line by line through the primitives, then as the blocks,
// texts, title block and references the readers take from a file.
void parcourirTag(const std::uint8_t* donnees, std::size_t taille);

}  // namespace orv::fuzz
