#!/usr/bin/env bash
# Sets up what the build needs, then builds and runs every test twice: in a plain
# build, and under AddressSanitizer and UndefinedBehaviorSanitizer; then a
# minute of the movie fuzzer when clang is here.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON
jobs=$(nproc)

passed=0 failed=0 status=0
run_suite() {
  local name=$1 dir=$2; shift 2
  echo "== $name build"
  cmake -S . -B "$dir" "${generator[@]}" -DFENNIMAR_WERROR=$werror "$@" >/dev/null || { status=1; failed=$((failed + 1)); return; }
  if ! cmake --build "$dir" -j "$jobs"; then status=1; failed=$((failed + 1)); return; fi
  echo "== $name tests"
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local total fails
  total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
  fails=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  total=${total:-0} fails=${fails:-0}
  if [[ $rc -ne 0 || $total -eq 0 ]]; then status=1; fi
  passed=$((passed + total - fails)); failed=$((failed + fails))
}

run_suite plain build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  run_suite sanitized build/sanitize -DCMAKE_BUILD_TYPE=Debug -DFENNIMAR_SANITIZE=ON -DFENNIMAR_BENCH=OFF

# A minute of the movie format's fuzzer, where clang is here (docs/reliability.md).
if command -v clang++-14 >/dev/null || command -v clang++ >/dev/null; then
  echo "== fuzz (60 s)"
  # The fuzzer's own total line gives way to the one total below.
  if JOBS=$jobs scripts/fuzz.sh 60 | sed '/^[0-9]* passed, [0-9]* failed$/d' | tail -n 3; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); status=1
  fi
fi

echo
echo "$passed passed, $failed failed"
exit $status
