#!/usr/bin/env bash
# scripts/test-costs on a build folder of its own making, with a ctest on
# the path that lists the build's tests: the file it writes holds the
# tests of the build now, of a second or more, in CTest's format, and not
# the times CTest kept of tests that are gone (the whole run of a program
# now run in shards, shards of another count) nor the failed list.
#   test_costs_test.sh SCRIPTS_DIR
set -uo pipefail
scripts=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/test_costs.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

build=$work/build
mkdir -p "$build/Testing/Temporary" "$work/bin" "$work/out"
echo 'ZOR_SANITIZE:BOOL=OFF' >"$build/CMakeCache.txt"
cat >"$build/Testing/Temporary/CTestCostData.txt" <<'DATA'
gui_tests.WholeProgram 1 122
gui_tests.WholeProgram.1of3 2 40.25
gui_tests.WholeProgram.2of3 2 41.5
gui_tests.WholeProgram.3of3 1 39
gui_tests.WholeProgram.1of2 1 61
gui_tests.WholeProgram.2of2 1 60
lib_tests.Suite.Short 3 0.4
lib_tests.Suite.Long 3 12.04
---
lib_tests.Suite.Long
DATA
cat >"$work/bin/ctest" <<'CTEST'
#!/bin/sh
[ "$1" = "-N" ] || exit 2
echo "Test project $(pwd)"
echo "  Test   #1: lib_tests.Suite.Short"
echo "  Test   #2: lib_tests.Suite.Long"
echo "  Test #100: gui_tests.WholeProgram.1of3"
echo "  Test #101: gui_tests.WholeProgram.2of3"
echo "  Test #102: gui_tests.WholeProgram.3of3"
echo ""
echo "Total Tests: 5"
CTEST
chmod +x "$work/bin/ctest"

if ! PATH="$work/bin:$PATH" ZOR_TEST_COSTS_DIR=$work/out "$scripts/test-costs" "$build" >"$work/said" 2>&1; then
  fail "test-costs failed: $(cat "$work/said")"
fi
expected='gui_tests.WholeProgram.1of3 1 40.2
gui_tests.WholeProgram.2of3 1 41.5
gui_tests.WholeProgram.3of3 1 39.0
lib_tests.Suite.Long 1 12.0'
got=$(cat "$work/out/normal.txt" 2>/dev/null)
if [ "$got" = "$expected" ]; then
  echo "ok: the build's tests of a second or more, nothing that is gone"
else
  fail "normal.txt holds:"$'\n'"$got"$'\n'"instead of:"$'\n'"$expected"
fi

# A sanitizer build writes its own file; a build whose ctest lists nothing
# (not configured) leaves the file it had and says so.
echo 'ZOR_SANITIZE:BOOL=ON' >"$build/CMakeCache.txt"
PATH="$work/bin:$PATH" ZOR_TEST_COSTS_DIR=$work/out "$scripts/test-costs" "$build" >/dev/null 2>&1 || fail "sanitizer build"
[ -s "$work/out/sanitizer.txt" ] && cmp -s "$work/out/sanitizer.txt" "$work/out/normal.txt" ||
  fail "sanitizer.txt is not the same list"
printf '#!/bin/sh\necho "Total Tests: 0"\n' >"$work/bin/ctest"
if PATH="$work/bin:$PATH" ZOR_TEST_COSTS_DIR=$work/out "$scripts/test-costs" "$build" >"$work/said" 2>&1; then
  fail "a build without tests was taken"
elif ! grep -q "lists no tests" "$work/said" || ! cmp -s "$work/out/sanitizer.txt" "$work/out/normal.txt"; then
  fail "a build without tests: $(cat "$work/said")"
else
  echo "ok: a build without tests is refused and the file kept"
fi
[ $failures = 0 ]
