#!/bin/bash
# What the page's tests and the release's page trial drive the browsers
# with: node and npm from Debian's packages, and tests/web's npm packages
# as locked in its package-lock.json (PUPPETEER_SKIP_DOWNLOAD: the browsers
# are Debian's, none is downloaded). Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
command -v chromium >/dev/null || need+=(chromium)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ ! -d tests/web/node_modules/axe-core ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
