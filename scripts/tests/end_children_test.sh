#!/usr/bin/env bash
# The scripts that start X servers and clients of their own end every one
# of them, whichever way they end: scripts/bench-engine-start after a run
# (on stand-ins for the programs it times), and the helper scripts/test
# uses after its last line, a failed command under set -e, SIGTERM and
# SIGINT, with a remembered process that was gone already.
#   end_children_test.sh SCRIPTS_DIR
set -uo pipefail
scripts=$1
for tool in Xvfb xprop; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/end_children.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# The processes whose environment carries the mark.
marked() { # mark
  local e
  for e in /proc/[0-9]*/environ; do
    { tr '\0' '\n' <"$e"; } 2>/dev/null | grep -qx "ZOR_END_MARK=$1" && basename "$(dirname "$e")"
  done
}
check() { # what, mark
  local left p
  left=$(marked "$2")
  if [ -z "$left" ]; then
    echo "ok: $1"
    return
  fi
  echo "FAIL: $1 left running:"
  for p in $left; do echo "   $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)"; done
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
  failures=$((failures + 1))
}

# bench-engine-start on stand-ins: a build folder whose programs end at
# once, and an xterm that does the same.
fake=$work/build
mkdir -p "$fake/oos/zorrun/src/engine" "$fake/oos/zorrun/tests/kex" "$fake/oos/zorrun/tests/engine" \
  "$fake/oos/zorrun/tests/frame" "$work/bin"
for p in oos/zorrun/src/engine/engine oos/zorrun/tests/kex/kex_runner oos/zorrun/tests/engine/motif_map_peer \
         oos/zorrun/tests/frame/frame_map_time; do
  printf '#!/bin/sh\necho "1 1 1"\n' >"$fake/$p"
  chmod +x "$fake/$p"
done
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xterm"
chmod +x "$work/bin/xterm"
ZOR_END_MARK=bench PATH="$work/bin:$PATH" bash "$scripts/bench-engine-start" "$fake" 2 >"$work/bench.log" 2>&1 ||
  { echo "FAIL: bench-engine-start ended $?"; cat "$work/bench.log"; failures=$((failures + 1)); }
check "bench-engine-start" bench

# The helper, ended each way.
cat >"$work/starter.sh" <<'SCRIPT'
set -euo pipefail
. "$1/children.bash"
zor_children_trap
fifo=$(mktemp -u "${TMPDIR:-/tmp}/display.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
zor_remember $!
read -r number <"$fifo"
rm -f "$fifo"
DISPLAY=:$number xprop -root -spy >/dev/null 2>&1 &
zor_remember $!
# Gone before the end, as a ticker killed earlier is.
sleep 0.01 &
zor_remember $!
sleep 0.3
case $2 in
  end) ;;
  fail) false ;;
  term) kill -TERM $$; sleep 10 ;;
  int) kill -INT $$; sleep 10 ;;
esac
SCRIPT
for way in end fail term int; do
  ZOR_END_MARK=$way timeout 60 bash "$work/starter.sh" "$scripts" "$way" >/dev/null 2>&1
  check "the helper's children after '$way'" "$way"
done

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all ended"
