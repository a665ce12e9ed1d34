#!/usr/bin/env bash
# The icon cases started by hand, without CTest's TMPDIR, from a directory
# of their own: the cache files they write go into scratch directories
# elsewhere, never into the directory they were started in (a checkout).
# Argument: the frame_icon_tests binary.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir "$work/start"
cd "$work/start"
env -u TMPDIR HOME="$work/home" "$program" --gtest_filter='Icon_test.CacheFile*:Icon_test.FailedWrite*' \
  >"$work/log" 2>&1 || fail "the cases failed: $(cat "$work/log")"
grep -q "PASSED.* 3 tests" "$work/log" || fail "not the three cases: $(cat "$work/log")"
scratch=$(sed -n 's/^scratch directories in //p' "$work/log")
[ -n "$scratch" ] && [ -d "$scratch" ] && rm -rf "$scratch"
left=$(find . -mindepth 1)
[ -z "$left" ] || fail "files written where the program was started: $left"
[ -n "$scratch" ] || fail "the program did not say where its scratch directories are"
echo "ok"
