#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# Usage: ./run.sh [project.xml | parts.csv]
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
trevalo_install_missing

BUILD=build
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTREVALO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(trevalo_jobs)"

if [ -x "$BUILD/trevalo" ]; then
  args=()
  if [ $# -gt 0 ]; then
    args+=("$(realpath "$1")")
  fi
  exec "$BUILD/trevalo" "${args[@]}"
else
  echo "Built the libraries and tools; the program window is not there yet."
fi
