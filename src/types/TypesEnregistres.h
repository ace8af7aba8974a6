#pragma once
// Registers every kind of document this program reads (view/RegistreTypes.h). Called once by
// each program before it opens a document.

namespace orv {

void enregistrerTypes();

}  // namespace orv
