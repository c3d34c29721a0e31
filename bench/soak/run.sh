#!/usr/bin/env bash
# The soak run of the main window under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer: configures a sanitized build in build/soak, builds the soak
# alone and runs it headless.
#
#   bench/soak/run.sh [SECONDS] [SEED]     sanitized, 300 s and a random seed unless given
#   bench/soak/run.sh BUILD_DIR            as scripts/bench calls it: that build's soak for
#                                          SOAK_SECONDS (60 unless set), without sanitizers,
#                                          faults reported but not failing the other benchmarks
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

if [[ $# -ge 1 && -d "$1" ]]; then
  # Faults are figures here: the benchmarks after this one still run.
  "$1/bench/soak/velmora_soak" --seconds "${SOAK_SECONDS:-60}" || echo "soak: faults found, listed above"
  exit 0
fi

seconds=${1:-300}
seed_args=()
[[ $# -ge 2 ]] && seed_args=(--seed "$2")
build=$root/build/soak
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON \
  -DVELMORA_BENCHMARKS=ON "${launcher[@]}" >/dev/null
nice -n 15 cmake --build "$build" --target velmora_soak -j2

# The options the sanitized suite runs with (tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer_leaks.supp:print_suppressions=0
"$build/bench/soak/velmora_soak" --seconds "$seconds" "${seed_args[@]}"
