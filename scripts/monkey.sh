#!/usr/bin/env bash
# The long run of the random player (docs/reliability.md): many seeds of the
# whole app under AddressSanitizer and UndefinedBehaviorSanitizer, side by side.
#   scripts/monkey.sh [SEEDS] [FRAMES]    e.g. scripts/monkey.sh 1-40 25000 (the default: a million frames)
# Prints one line per seed, the failures with their last actions, and a
# closing "N passed, M failed".
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-1-40}
frames=${2:-25000}
jobs=${JOBS:-8}
scripts/setup.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
dir=${BUILD_DIR:-build/monkey}
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DFENNIMAR_SANITIZE=ON -DFENNIMAR_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target fennimar_monkey
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
first=${seeds%-*} last=${seeds#*-}
log=$(mktemp -d)
start=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  "$dir/tests/monkey/fennimar_monkey --seeds {} --frames $frames > $log/{}.out 2>&1 || true"
passed=0 failed=0 total=0
for s in $(seq "$first" "$last"); do
  head -n 1 "$log/$s.out"
  if grep -q "^1 passed, 0 failed" "$log/$s.out"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    sed -n '2,$p' "$log/$s.out"
  fi
  n=$(sed -n 's/^\([0-9]*\) frames in .*/\1/p' "$log/$s.out")
  total=$((total + ${n:-0}))
done
echo "$total frames over seeds $seeds in $(($(date +%s) - start)) s"
echo "$passed passed, $failed failed"
rm -rf "$log"
[[ $failed -eq 0 ]]
