#!/usr/bin/env bash
# Sets up what the build needs, builds the app in Release and starts it.
# Every argument is passed to the app (see ./run.sh --help). The build's
# progress and errors go to standard error, so the app's own output (such as
# --trace) stays alone on standard output.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
build=build/release
if [[ ! -f $build/CMakeCache.txt ]]; then
  echo "run.sh: configuring the Release build in $build" >&2
  if ! log=$(cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DFENNIMAR_TESTS=OFF \
      -DFENNIMAR_BENCH=OFF 2>&1); then
    echo "$log" >&2
    echo "run.sh: the build could not be configured (the messages above say why)" >&2
    rm -f "$build/CMakeCache.txt"
    exit 1
  fi
fi
echo "run.sh: building the app in $build" >&2
if ! cmake --build "$build" --target fennimar -j "$(nproc)" >&2; then
  echo "run.sh: the build failed (its errors are above); nothing was started" >&2
  exit 1
fi
exec "$build/app/fennimar" --content "$PWD/content" "$@"
