#!/usr/bin/env bash
# Builds a second tree with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/ unless
# a folder is given) and runs the whole suite there, journeys included. Any report from the
# project's code fails its test; scripts/sanitizers/ lists the third-party noise left out.
# Warnings are not errors here: the sanitizers' instrumentation makes GCC see array bounds
# that are not there; the normal tree is the one built with -Werror.
#
#   scripts/sanitize.sh [--build|--test] [folder]
#
# --build only builds the tree, --test only runs the suite in a tree already built; .ci/run
# builds it while the normal suite runs.
set -euo pipefail
cd "$(dirname "$0")/.."
steps=build,test
case "${1:-}" in
--build | --test)
  steps=${1#--}
  shift
  ;;
esac
dir=${1:-build-asan}
if [[ $steps == *build* ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_SANITIZE=ON \
    >/dev/null
  cmake --build "$dir" -j "$(nproc)"
fi
[[ $steps == *test* ]] || exit 0
# A huge allocation returns null as it would without the sanitizer (Qt copes with that when a
# damaged settings file asks for one); stacks unwound in full, deep enough for the suppressions
# to name functions.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:fast_unwind_on_malloc=0:malloc_context_size=10:detect_stack_use_after_return=1:check_initialization_order=1"
# The suppressions go where the unprivileged users of the install journey can read them too.
suppressions=$(mktemp -d)
trap 'rm -rf "$suppressions"' EXIT
cp scripts/sanitizers/*.supp "$suppressions/"
chmod 755 "$suppressions" && chmod 644 "$suppressions"/*.supp
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp"
# Mesa's software OpenGL draws nothing under the sanitizers' runtime, and waits for ever: the
# scene is drawn by Qt Quick's own software renderer here, and the tests that ask for OpenGL
# (the QML tests' second run, the comparison of the two renderers) run in the normal tree only,
# as do the benchmarks' checks, whose programs mean nothing under the sanitizers' cost.
export QT_QUICK_BACKEND=software
cd "$dir"
ctest --output-on-failure -j 2 -LE bench-check -E '^(qml_rhi_.*|tst_rendererjourney)$'
