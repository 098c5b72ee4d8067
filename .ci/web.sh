#!/bin/bash
# The web page: tavrin.html built with Debian's emscripten; the page's pure
# parts under node; its WebAssembly program against the native one under
# node, in generated cases, with how it reads the picked files and matches
# DOS names; then the player's cases in headless chromium and firefox-esr,
# driven by puppeteer-core (from the npm registry, with no browser
# download: the browsers are Debian's), and in WebKitGTK's MiniBrowser
# through WebKitWebDriver (Debian's webkit2gtk-driver) under Xvfb, the
# page opened from file:// and compared with the native program, and the
# page started in each of its languages; and how those tests go on when
# WebKit loses its page.
#   .ci/web.sh LINUX_BUILD_DIR   (where the native tavrin was built)
# Installs what it needs from Debian's packages and the npm registry when
# it is missing. TAVRIN_DIFF_CASES sets the number of generated cases.
set -euo pipefail
cd "$(dirname "$0")/.."
native="$1/tavrin"

need=()
command -v emcmake >/dev/null || need+=(emscripten)
command -v zopfli >/dev/null || need+=(zopfli)
[ -e /usr/share/nodejs/terser ] || need+=(terser)
command -v firefox-esr >/dev/null || need+=(firefox-esr)
command -v WebKitWebDriver >/dev/null || need+=(webkit2gtk-driver)
command -v Xvfb >/dev/null || need+=(xvfb)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
bash .ci/web-packages.sh

emcmake cmake -S . -B build-web
cmake --build build-web -j2
size=$(wc -c < build-web/tavrin.html)
echo "build-web/tavrin.html: $size bytes (at most 130000)"
[ "$size" -le 130000 ]
node --test tests/web/*.test.js
node tests/web/differential.js build-web/tavrin.html "$native"
node tests/web/reading.js build-web/tavrin.html "$native"
node tests/web/dos_names.js build-web/tavrin.html
node tests/web/lost_page.js build-web/tavrin.html
node tests/web/page_test.js build-web/tavrin.html "$native"
node tests/web/languages_test.js build-web/tavrin.html "$native"
