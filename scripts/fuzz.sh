#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) in a tree of their own with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (build-fuzz/ unless a folder is given), and runs each target
# for a bounded time (KX_FUZZ_SECONDS, 30 s by default) on its seed corpus. A crash, a broken
# rule of a reader, a leak in the project's code, an out-of-memory or a time-out fails the
# target; the input is kept under <tree>/fuzz-artifacts/<target>/ and belongs, once understood,
# in tests/fuzzfixtures/<target>/. What the runs found is kept under <tree>/fuzz-corpus/. As many
# targets run at once as there are cores.
#
#   scripts/fuzz.sh [--build|--run] [folder]
#
# --build only builds the targets, --run only runs them in a tree already built; .ci/run
# builds them while the sanitizer suite runs.
set -euo pipefail
cd "$(dirname "$0")/.."
steps=build,run
case "${1:-}" in
--build | --run)
  steps=${1#--}
  shift
  ;;
esac
dir=${1:-build-fuzz}
seconds=${KX_FUZZ_SECONDS:-30}
targets=(profile macro name config language gun firmware device copydata)

# The coverage instrumentation goes into every library the targets reach; the targets link
# libFuzzer themselves. The library's own bounds checks make a read past an array an error
# even inside an object.
if [[ $steps == *build* ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -D_GLIBCXX_ASSERTIONS" \
    -DKX_SANITIZE=ON -DKX_FUZZ=ON >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target fuzzers
fi
[[ $steps == *run* ]] || exit 0

# As scripts/sanitize.sh: a huge allocation returns null as it would without the sanitizer,
# and the third-party noise is left out.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:check_initialization_order=1"
suppressions=$(mktemp -d)
# The readers' files are written and read for every input: in memory, not on a disk that a
# sync of the settings library makes wait.
scratch=$(mktemp -d -p "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$suppressions" "$scratch"' EXIT
export TMPDIR="$scratch"
cp scripts/sanitizers/*.supp "$suppressions/"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp"

root=$(pwd)
# Runs one target; its result (passed or FAILED) goes beside its log.
fuzz() {
  local t=$1
  local work="$root/$dir/fuzz-corpus/$t"
  local artifacts="$root/$dir/fuzz-artifacts/$t"
  local log="$root/$dir/fuzz-logs/$t.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  rm -f "$log.result"
  # Each run gets a home and runtime folder of its own, and no display or mouse to reach.
  local result=passed
  # Leaks are looked for once, when the run ends: a check after every input that allocated
  # more than it freed would look at every input, since Qt keeps caches, and cost nine tenths
  # of the executions. Memory counts as used when it is touched (-rss_limit_mb): Qt reserves
  # the count that a serialised list declares before it reads the list, which costs address
  # space only.
  if ! tests/support/isolated.sh "$root/$dir/fuzz/fuzz_$t" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1048576 -detect_leaks=0 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    result=FAILED
  fi
  echo "$result" >"$log.result"
}

# One target per core at a time: each still runs for its whole time on a core of its own.
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  fuzz "$t" &
done
wait

failed=()
printf '%-10s %12s %10s %8s  %s\n' target runs execs/s rss_mb result
for t in "${targets[@]}"; do
  log="$root/$dir/fuzz-logs/$t.log"
  result=$(cat "$log.result" 2>/dev/null || echo FAILED)
  [ "$result" = passed ] || failed+=("$t")
  figure() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  printf '%-10s %12s %10s %8s  %s\n' "$t" "$(figure number_of_executed_units)" \
    "$(figure average_exec_per_sec)" "$(figure peak_rss_mb)" "$result"
done

for t in "${failed[@]}"; do
  echo "---- $t: $dir/fuzz-logs/$t.log"
  grep -E 'ERROR|SUMMARY|broke one of its rules|Test unit written' "$dir/fuzz-logs/$t.log" |
    head -20 || true
done
[ ${#failed[@]} -eq 0 ]
