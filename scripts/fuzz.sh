#!/usr/bin/env bash
# Runs the fuzz targets in parallel for a given time, then prints per target
# the executions, the coverage, the corpus and the crashes.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [--keep] [TARGET...]
#
#   -t SECONDS  time per target (default 600)
#   -j JOBS     targets run at the same time (default 6)
#   --keep      minimise each grown corpus (-merge=1) into tests/fuzz/corpus/
#   TARGET      containers picture_record bitmap_file save_record speech
#               text_out mask_region manifest text_table (default: all)
#
# Every crash, sanitizer report, leak or timeout is copied into
# tests/fuzz/finds/<target>/, which fuzz_replay_test replays in every build;
# add a line for it to tests/fuzz/finds/README.md. Builds with clang into
# build/fuzz; work files go to build/fuzz/campaign/. Exits 1 when anything
# was found.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=600
jobs=6
keep=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all_targets=(containers picture_record bitmap_file save_record speech text_out mask_region manifest text_table)
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# Longest input per target: a container or picture may be large, a text short.
max_len() {
  case "$1" in
    containers|picture_record|bitmap_file) echo 70000 ;;
    save_record) echo 512 ;;
    speech) echo 9216 ;;
    text_out) echo 64 ;;
    mask_region) echo 8192 ;;
    *) echo 16384 ;;
  esac
}

build=$root/build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKERULINO_FUZZ=ON >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_write_seeds "${targets[@]/#/fuzz_}" >/dev/null

work=$build/campaign
rm -rf "$work"
mkdir -p "$work"
"$build/tests/fuzz/fuzz_write_seeds" "$work/seeds"

export LSAN_OPTIONS="suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0"
# shellcheck disable=SC2317  # run through xargs and bash -c below
run_one() {
  local target=$1
  local corpus=$work/corpus/$target artifacts=$work/artifacts/$target/
  mkdir -p "$corpus" "$artifacts"
  cp "$work/seeds/$target"/* "$corpus"/
  if [ -d "$root/tests/fuzz/corpus/$target" ]; then cp "$root/tests/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true; fi
  # -fork keeps fuzzing after a crash, so one find does not end the run.
  (cd "$work" && "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -fork=1 -ignore_crashes=1 -ignore_ooms=1 \
    -ignore_timeouts=1 -artifact_prefix="$artifacts" "$corpus" >"$work/$target.log" 2>&1) || true
}
export -f run_one max_len
export work build seconds root
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

found=0
printf '%-15s %12s %8s %8s %8s %8s\n' target executions coverage features corpus crashes
for target in "${targets[@]}"; do
  log=$work/$target.log
  # The fork mode's last status line: "#N ... cov: C ft: F corp: K ... crashes: X".
  status=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$status")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$status")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$status")
  crashes=$(find "$work/artifacts/$target" -type f | wc -l)
  printf '%-15s %12s %8s %8s %8s %8s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$crashes"
  if [ "$crashes" -gt 0 ]; then
    found=1
    mkdir -p "tests/fuzz/finds/$target"
    cp "$work/artifacts/$target"/* "tests/fuzz/finds/$target/"
  fi
  if [ $keep = 1 ]; then
    merged=$work/merged/$target
    mkdir -p "$merged"
    (cd "$work" && "$build/tests/fuzz/fuzz_$target" -merge=1 -max_len="$(max_len "$target")" "$merged" \
      "$work/corpus/$target" >"$work/$target.merge.log" 2>&1) || true
    # The seeds are rebuilt by code in every run; keep only what the fuzzer added.
    for seed in "$work/seeds/$target"/*; do
      sum=$(sha1sum <"$seed" | cut -c1-40)
      rm -f "$merged/$sum"
    done
    rm -rf "tests/fuzz/corpus/$target"
    mkdir -p "tests/fuzz/corpus/$target"
    cp "$merged"/* "tests/fuzz/corpus/$target/" 2>/dev/null || true
  fi
done
[ $keep = 1 ] && du -sh tests/fuzz/corpus
if [ $found = 1 ]; then
  echo "finds copied into tests/fuzz/finds/: replay them with fuzz_replay_test and describe them in its README"
fi
exit $found
