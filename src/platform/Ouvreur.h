#pragma once
// The hand-off of an address to the desktop: the system's default opener for its kind (the
// web browser, the mail client, the application of a file's type), through Qt.
//
// The address goes to the opener as one argument, never inside a command line, so that no
// text of a document is ever read by a shell.

#include <string>

namespace orv {

// Opens a local file (`locale`: an absolute path, bytes of the file system) or a web address
// with the system's default opener. False when the opener refused it or could not start.
bool ouvrirAvecLeSysteme(const std::string& adresse, bool locale);

}  // namespace orv
