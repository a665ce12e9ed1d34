#!/usr/bin/env bash
# zor_check_compile_definitions on two projects in a scratch folder: every
# kind of definition that names the project's folders or a program of its
# build (a target's, an interface's, a source's, a folder's) is reported
# and fails the configuration; paths outside the project and plain values
# pass.
#   check_definitions_test.sh CMAKE CHECK_FILE
set -uo pipefail
cmake=$1
check=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/check_definitions.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

project() { # folder, then the lines after the targets
    mkdir -p "$1/sub"
    echo 'int main() { return 0; }' >"$1/main.cpp"
    echo 'int helper() { return 1; }' >"$1/sub/helper.cpp"
    {
        echo 'cmake_minimum_required(VERSION 3.22)'
        echo 'project(probe CXX)'
        echo "include($check)"
        echo 'add_executable(tool main.cpp)'
        echo 'add_subdirectory(sub)'
        cat
        echo 'zor_check_compile_definitions()'
    } >"$1/CMakeLists.txt"
}

project "$work/bad" <<'LINES'
target_compile_definitions(tool PRIVATE FROM_SOURCE="${CMAKE_SOURCE_DIR}/data" PLAIN=1)
target_compile_definitions(helper INTERFACE FROM_PROGRAM="$<TARGET_FILE:tool>")
LINES
cat >"$work/bad/sub/CMakeLists.txt" <<'SUB'
add_library(helper STATIC helper.cpp)
set_source_files_properties(helper.cpp PROPERTIES COMPILE_DEFINITIONS FROM_BUILD="${CMAKE_BINARY_DIR}")
add_compile_definitions(FROM_FOLDER="${CMAKE_CURRENT_SOURCE_DIR}")
SUB
if "$cmake" -S "$work/bad" -B "$work/bad/build" >"$work/bad.out" 2>&1; then
    fail "a project whose definitions name its folders configured"
fi
for finding in "target tool: FROM_SOURCE=\"$work/bad/data\"" \
               'target helper: FROM_PROGRAM="$<TARGET_FILE:tool>"' \
               "source helper.cpp of helper: FROM_BUILD=\"$work/bad/build\"" \
               "folder $work/bad/sub: FROM_FOLDER=\"$work/bad/sub\""; do
    grep -qF -- "$finding" "$work/bad.out" || fail "not reported: $finding"
done
grep -q 'PLAIN' "$work/bad.out" && fail "a plain value reported"

project "$work/good" <<'LINES'
target_compile_definitions(tool PRIVATE PROGRAM="/usr/bin/env" PLAIN=1)
target_compile_definitions(helper INTERFACE LEVEL=2)
LINES
echo 'add_library(helper STATIC helper.cpp)' >"$work/good/sub/CMakeLists.txt"
"$cmake" -S "$work/good" -B "$work/good/build" >"$work/good.out" 2>&1 ||
    fail "a project without such definitions failed: $(cat "$work/good.out")"

if [ "$failures" -ne 0 ]; then
    cat "$work/bad.out"
    exit 1
fi
echo "ok"
