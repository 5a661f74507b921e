#!/bin/sh
# Installs the dependencies, builds and starts the program.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec "${BUILD_DIR:-build}/bin/brenit"
