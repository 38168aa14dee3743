#!/usr/bin/env bash
# Builds the movie format's libFuzzer target with clang and runs it
# (docs/reliability.md), seeded from content/ and tests/data/movies.
#   scripts/fuzz.sh [SECONDS] [WORKERS]    e.g. scripts/fuzz.sh 3600 8 for a long run
# Findings are written to build/fuzz/findings/; the corpus grows in
# build/fuzz/corpus/. Ends with "1 passed, 0 failed" or "0 passed, 1 failed".
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z "$cxx" ]]; then
  echo "fuzz: no clang++ on this machine (scripts/setup.sh installs clang-14)" >&2
  exit 1
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
dir=build/fuzz
# A build folder made with another compiler is made again.
if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$cxx" "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFENNIMAR_FUZZ=ON -DFENNIMAR_SDL=OFF -DFENNIMAR_TESTS=OFF -DFENNIMAR_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target movie_fuzzer
mkdir -p "$dir/corpus" "$dir/findings"
# The seeds: every movie file of the content folder and of the test movies,
# and movies that nest arrays and objects deep, up to and past the limit.
find content tests/data/movies -name '*.json' | while read -r f; do
  cp "$f" "$dir/corpus/seed-$(echo "$f" | tr '/' '_')"
done
repeat() { local i out=""; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }
for depth in 250 256 257 3000 10000; do
  printf '{"symbols": %s%s}' "$(repeat '[' $depth)" "$(repeat ']' $depth)" >"$dir/corpus/seed-nested-arrays-$depth"
  printf '{"symbols": {"A": {"children": [%s1%s]}}}' "$(repeat '{"a":' $depth)" "$(repeat '}' $depth)" \
    >"$dir/corpus/seed-nested-objects-$depth"
done
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
      -dict=tests/fuzz/movie.dict -artifact_prefix="$dir/findings/")
((workers > 1)) && args+=(-fork="$workers")
if "$dir/tests/fuzz/movie_fuzzer" "${args[@]}" "$dir/corpus" 2>"$dir/last-run.log"; then
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE|Done [0-9]+ runs" "$dir/last-run.log" | tail -n 2 || true
  echo "fuzz: $(ls "$dir/corpus" | wc -l) inputs in the corpus"
  echo "1 passed, 0 failed"
else
  tail -n 60 "$dir/last-run.log"
  echo "fuzz: a finding is in $dir/findings/"
  echo "0 passed, 1 failed"
  exit 1
fi
