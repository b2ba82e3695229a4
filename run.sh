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
  echo "run.sh: the program window is not built yet; built the libraries and the runners in $BUILD/bench/."
  if [ $# -gt 0 ]; then
    echo "run.sh: $1 was not opened; to optimise a project without the window:"
    echo "  $BUILD/bench/project_run --project $1"
  fi
  echo "run.sh: see README.md, \"Development runners\"."
fi
