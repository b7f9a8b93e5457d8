#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs
# every test (the layering of the includes among them) twice: a normal
# build, whose compile commands clang-tidy then checks the code with, and
# one with AddressSanitizer and UndefinedBehaviorSanitizer.
# Last, where clang with libFuzzer is at hand, the file readers are fuzzed for
# a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
bash scripts/check-format.sh
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTARNWICK_BUILD_TESTS=ON -DTARNWICK_BUILD_BENCH=ON "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"
}

run_suite build/release -DTARNWICK_SANITIZE=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
bash scripts/check-tidy.sh build/release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/sanitize -DTARNWICK_SANITIZE=ON
echo "All tests passed in both builds."

fuzzer_available() {
    command -v clang++-14 >/dev/null || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    clang++-14 -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null
    local status=$?
    rm -rf "$probe"
    return $status
}

if fuzzer_available; then
    run_suite build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DTARNWICK_FUZZ=ON
    echo "The fuzz targets found nothing."
else
    echo "Fuzzing skipped: clang++-14 with libFuzzer is not installed."
fi
