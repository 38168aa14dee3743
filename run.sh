#!/usr/bin/env bash
# Sets up what the build needs, builds the app in Release and starts it.
# Every argument is passed to the app (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f build/release/CMakeCache.txt ]]; then
  cmake -S . -B build/release "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DFENNIMAR_TESTS=OFF -DFENNIMAR_BENCH=OFF >/dev/null
fi
cmake --build build/release --target fennimar -j "$(nproc)" >/dev/null
exec build/release/app/fennimar --content "$PWD/content" "$@"
