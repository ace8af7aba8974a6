/*
 * Keeps the installed frame in a file-local pointer, null until one installs itself.
 */
#include "fenetres/base/ServicesCadre.h"

namespace orv {

namespace {
ServicesCadre* installes = nullptr;
}

ServicesCadre* servicesCadre() { return installes; }
void installerServicesCadre(ServicesCadre* services) { installes = services; }

}  // namespace orv
