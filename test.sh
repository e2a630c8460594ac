#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#   build/       release build: unit and integration tests
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer build: the same tests
#   build-tsan/  ThreadSanitizer build: the tests labelled "tsan"
#   build-fuzz/  clang libFuzzer build: a short smoke run of every fuzz target
# Exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
failed=()

step() { echo; echo "=== $* ==="; }

configure_and_build() { # dir, target, cmake args...
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" --target "$target" -j "$jobs"
}

run_ctest() { # dir, name, ctest args...
  local dir=$1 name=$2; shift 2
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 "$@" || failed+=("$name")
}

step "release build and tests"
if configure_and_build build all -DCMAKE_BUILD_TYPE=Release -DQM_WERROR=ON; then
  run_ctest build release
else
  failed+=("release build")
fi

step "AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if configure_and_build build-asan all -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQM_SANITIZE=ON -DQM_BENCH=OFF; then
  run_ctest build-asan sanitizers
else
  failed+=("sanitizer build")
fi

step "ThreadSanitizer build and tests"
if configure_and_build build-tsan qm_tsan_tests -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQM_TSAN=ON -DQM_BENCH=OFF; then
  TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} run_ctest build-tsan tsan -L tsan
else
  failed+=("tsan build")
fi

step "libFuzzer smoke runs"
if configure_and_build build-fuzz all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++; then
  run_ctest build-fuzz fuzz
else
  failed+=("fuzz build")
fi

echo
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test runs passed."
