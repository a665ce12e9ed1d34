#!/usr/bin/env bash
# scripts/run runs a KEX program from the caller's directory: a relative
# program name, and the files the program writes, are the caller's. A copy of
# the script runs in a stand-in tree whose install and build steps do nothing.
# Arguments: the kex_runner binary, scripts/run, the folder of sample programs.
set -euo pipefail
runner=$1 script=$2 programs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$work/repo/scripts" "$work/repo/build/normal/oos/zorrun/tests/kex" "$work/repo/oos/zorrun/tests/kex" \
  "$work/bin" "$work/caller/sub"
cp "$script" "$work/repo/scripts/run"
printf '#!/bin/sh\nexit 0\n' > "$work/repo/scripts/install-deps"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
chmod +x "$work/repo/scripts/install-deps" "$work/bin/cmake"
ln -s "$runner" "$work/repo/build/normal/oos/zorrun/tests/kex/kex_runner"
ln -s "$programs" "$work/repo/oos/zorrun/tests/kex/programs"
cat > "$work/caller/sub/prog.kex" <<'KEX'
file "written.txt" output
`hello ` [kex_arg_1] nl
KEX

cd "$work/caller"
PATH="$work/bin:$PATH" "$work/repo/scripts/run" sub/prog.kex "a b" > out.txt || fail "relative program not run: $(cat out.txt)"
[ "$(cat written.txt 2>/dev/null)" = "hello a b" ] || fail "output file not in the caller's directory"
[ ! -e "$work/repo/written.txt" ] || fail "output file written in the repository"

# Without a program: the sample program runs from its own folder.
PATH="$work/bin:$PATH" "$work/repo/scripts/run" > sample.txt || fail "sample program failed"
grep -qF "$(head -n 1 "$programs/basics.out")" sample.txt || fail "sample program output missing"
