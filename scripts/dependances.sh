#!/usr/bin/env bash
# Installs what building and testing Orvanne needs on a Debian machine; does nothing when all is there.
set -euo pipefail
paquets=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation
         libgtest-dev libgmock-dev googletest libbenchmark-dev qt6-translations-l10n
         desktop-file-utils shared-mime-info libxml2-utils xdg-utils poppler-utils
         clang libclang-rt-14-dev zlib1g-dev chromium)
manquants=()
for p in "${paquets[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p")
done
# Node and npm for the browser tests: Debian's, unless a Node of another origin is already there
# (its own npm with it), which Debian's packages would conflict with.
command -v node >/dev/null 2>&1 || manquants+=(nodejs)
command -v npm >/dev/null 2>&1 || manquants+=(npm)
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${manquants[@]}"
fi

# The browser tests' own package (puppeteer-core, pinned in its lock file; it drives the
# chromium installed above and downloads no browser).
navigateur="$(dirname "$0")/../tests/navigateur"
if [ ! -d "$navigateur/node_modules/puppeteer-core" ]; then
  (cd "$navigateur" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
