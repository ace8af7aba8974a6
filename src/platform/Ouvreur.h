#pragma once
// The hand-off of an address to the desktop: the system's default opener for its kind (the
// web browser, the mail client, the application of a file's type).
//
// The address goes to the opener as one argument, never inside a command line, so that no
// text of a document is ever read by a shell. A local file that would start a program is
// never handed on, whatever its name.

#include <functional>
#include <string>

namespace orv {

// What a local file is, by its first bytes once links are resolved.
enum class NatureFichierLocal {
    Document,   // anything that does not start a program
    Programme,  // an executable (ELF), a script ("#!") or a desktop entry
    Illisible   // missing, not a regular file, or its first bytes cannot be read
};
// `chemin`: bytes of the file system. A folder is a document here.
NatureFichierLocal natureFichierLocal(const std::string& chemin);

// Opens a local file (`locale`: an absolute path, bytes of the file system) or a web address
// with the system's default opener. False when the address is refused (a local program, a
// file that cannot be read, an address that is not valid) or the opener refused it.
bool ouvrirAvecLeSysteme(const std::string& adresse, bool locale);

// Told when the desktop's opener gives up on an address (no application for it): a sentence in
// French that names the address.
using EchecOuvreur = std::function<void(const std::string& description)>;

// From now on the addresses of the schemes http, https, ftp, mailto and file go to the
// desktop's opener ("xdg-open", given the address as its one argument), which is watched until
// it is done: when it cannot start or ends in failure, `echec` is called on the thread of the
// event loop. A handler installed later for a scheme replaces this one. Needs the application
// object.
void installerOuvreurSurveille(EchecOuvreur echec);

}  // namespace orv
