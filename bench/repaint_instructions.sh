#!/usr/bin/env bash
# Instructions a whole repaint takes at each window size, counted by
# callgrind (valgrind) in bench_window's BM_WholeRepaint: a figure that the
# machine's load does not change. Prints one line a size.
#
#   bench/repaint_instructions.sh [path/to/bench_window]   (default build/rel/bench/bench_window)
set -euo pipefail
bench=${1:-build/rel/bench/bench_window}
command -v valgrind >/dev/null || { echo "valgrind is needed (Debian's valgrind)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for size in 800x480 1920x1080 2560x1600 3840x2160; do
  w=${size%x*} h=${size#*x}
  SDL_VIDEODRIVER=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    "--toggle-collect=*wholeRepaint*" "$bench" --benchmark_filter="BM_WholeRepaint/w:$w/h:$h\$" \
    --benchmark_min_time=0.05 >/dev/null 2>&1
  # The repaints counted, and their instructions, from the benchmark loop's call of them.
  callgrind_annotate --inclusive=yes --tree=calling "$out/cg" 2>/dev/null |
    awk -v size="$size" '/\* +\?\?\?:\(anonymous namespace\)::BM_WholeRepaint/ { getline; gsub(",", "", $1);
      if (match($0, /\(([0-9]+)x\)/)) { n = substr($0, RSTART + 1, RLENGTH - 3);
        printf "%s: %.1f M instructions a whole repaint (%d repaints)\n", size, $1 / n / 1e6, n } }'
done
