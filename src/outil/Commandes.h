#pragma once
// The commands of orvanne-outil (info, exporter, imprimer, vignette, liens, chercher,
// publier), run from a
// command line whose first argument is the program and the second the command's name.

#include <QStringList>

namespace orv::outil {

// Runs the command; its exit status (2 with the usage on standard error when the command or
// its number of arguments is wrong).
int executer(const QStringList& arguments);
// Prints the usage on standard error; returns 2.
int usage();
// Whether the command line names no command (its usage is then given before Qt starts; a
// first argument with a dash may be one of Qt's own options, which Qt removes).
bool sansCommande(int argc, char** argv);

}  // namespace orv::outil
