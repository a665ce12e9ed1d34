#!/usr/bin/env bash
# The runner refuses what it cannot run with a message and a non-zero exit.
# Argument: the kex_runner binary.
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
expect() { # output file, exit code, message part, arguments...
  local out=$1 code=$2 text=$3; shift 3
  "$runner" "$@" >"$out" 2>err.txt
  local got=$?
  if [ "$got" != "$code" ] || ! grep -q -- "$text" err.txt; then
    echo "FAILED: kex_runner $* gave $got ($(cat err.txt)), expected $code and '$text'" >&2
    failed=1
  fi
}
printf '`hello` nl\n' > ok.kex
mkdir folder
expect out.txt 2 "No such file" missing.kex
expect out.txt 2 "not a regular file" folder
expect out.txt 2 "unknown option -x" -x ok.kex
expect /dev/full 4 "cannot write the output" ok.kex
"$runner" ok.kex > out.txt || { echo "FAILED: a readable program did not run" >&2; failed=1; }
[ "$(cat out.txt)" = "hello" ] || { echo "FAILED: output was '$(cat out.txt)'" >&2; failed=1; }
exit $failed
