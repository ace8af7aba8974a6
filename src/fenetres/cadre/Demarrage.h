#pragma once
// The run of the viewer once the application exists and the kinds of document are registered.

#include <functional>
#include <string>

namespace orv {

class wndMDI;

// Hands the command line (bytes as the program was given them) to this user's running copy
// and returns 0 at once; or, when no copy runs, becomes the running copy: the frame, its
// settings, the document of the command line, then every command line that later starts hand
// over, until the user quits. A relative path is taken against this process's working
// folder. `apresAffichage` runs once the frame is shown. Returns the program's exit status.
int lancerVisionneuse(const std::string& ligneDeCommande, const std::function<void(wndMDI&)>& apresAffichage = {});

}  // namespace orv
