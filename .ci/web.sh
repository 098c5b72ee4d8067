#!/bin/bash
# The web page: tavrin.html built with Debian's emscripten, then its tests in
# Debian's chromium, headless, driven by selenium through chromedriver, the
# page opened from file:// and compared with the native program.
#   .ci/web.sh LINUX_BUILD_DIR   (where the native tavrin was built)
# Installs what it needs from Debian's packages when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
native="$1/tavrin"

need=()
command -v emcmake >/dev/null || need+=(emscripten)
command -v chromium >/dev/null || need+=(chromium)
command -v chromedriver >/dev/null || need+=(chromium-driver)
/usr/bin/python3 -c 'import selenium' 2>/dev/null || need+=(python3-selenium)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

emcmake cmake -S . -B build-web
cmake --build build-web
ls -l build-web/tavrin.html
/usr/bin/python3 tests/web/web_test.py build-web/tavrin.html "$native"
