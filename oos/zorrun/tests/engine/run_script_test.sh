#!/usr/bin/env bash
# scripts/run runs the engine in the caller's directory: relative names of
# programs and models, and the files the run writes, are the caller's. A copy
# of the script runs in a stand-in tree whose install and build steps do
# nothing and whose build folder holds the real engine.
# The README's example keeps to a directory of its own, HOME included.
# Arguments: the engine binary, scripts/run.
set -euo pipefail
engine=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$work/repo/scripts" "$work/repo/build/normal/oos/zorrun/src/engine" "$work/bin" "$work/caller/sub"
cp "$script" "$work/repo/scripts/run"
cp -r "$(dirname "$script")/../examples" "$work/repo/examples"
printf '#!/bin/sh\nexit 0\n' > "$work/repo/scripts/install-deps"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
touch "$work/repo/build/normal/build.ninja"
chmod +x "$work/repo/scripts/install-deps" "$work/bin/cmake"
ln -s "$engine" "$work/repo/build/normal/oos/zorrun/src/engine/engine"
cat > "$work/caller/sub/prog.kex" <<'KEX'
s = new_object(application.o_scalar)
name(s, "from_the_caller")
`hello ` [top.name] nl
KEX

cd "$work/caller"
HOME="$work" PATH="$work/bin:$PATH" "$work/repo/scripts/run" -batch -writeback -start sub/prog.kex sub/m.mod \
  > out.txt 2>&1 || fail "relative program not run: $(cat out.txt)"
grep -q "^hello m$" out.txt || fail "the program did not run: $(cat out.txt)"
[ -f sub/m.mod ] || fail "the model is not in the caller's directory"
[ ! -e "$work/repo/sub/m.mod" ] || fail "the model was written in the repository"

mkdir "$work/home"
HOME="$work/home" TMPDIR="$work" PATH="$work/bin:$PATH" "$work/repo/scripts/run" -batch > example.txt 2>&1 ||
  fail "the example failed: $(cat example.txt)"
# The model, its scalar and its group, the five defaults that the module
# d23bs makes in every new model and shows, the sixteen global objects of
# the module d2con and the five named globals of the module v2uru that it
# shows.
grep -q 'holds 29 objects' example.txt || fail "the example did not read its model back: $(cat example.txt)"
[ -z "$(ls -A "$work/home")" ] || fail "the example wrote into HOME: $(cd "$work/home" && find . -type f)"
echo "scripts/run ran the engine in the caller's directory; its example kept to a directory of its own"
