#pragma once
// The run of the viewer once the application exists and the document windows are registered.

#include <QString>

#include <functional>

namespace orv {

class wndMDI;

// Hands the command line to this user's running copy and returns 0 at once; or, when no copy
// runs, becomes the running copy: the frame, its settings, the document of the command line,
// then every command line that later starts hand over, until the user quits. A relative path
// is taken against this process's working folder. `apresAffichage` runs once the frame is
// shown. Returns the program's exit status.
int lancerVisionneuse(const QString& ligneDeCommande, const std::function<void(wndMDI&)>& apresAffichage = {});

}  // namespace orv
