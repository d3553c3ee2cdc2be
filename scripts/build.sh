#!/usr/bin/env bash
# Configures and builds ./build (the program folder is ./build/bin).
#   scripts/build.sh          everything, the tests included
#   scripts/build.sh --run    only what scripts/run.sh starts: the programs, the
#                             tools and the delivered files (target vek_run)
# Further arguments go to the configure step (for example -DVEK_BUILD_BENCH=ON).
# The build runs as many jobs at once as Ninja chooses for the machine's cores;
# CMAKE_BUILD_PARALLEL_LEVEL=N in the environment limits it to N (a small machine).
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--run" ]; then
  target=(--target vek_run)
  shift
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build "${target[@]}"
