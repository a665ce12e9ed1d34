# Sourced by the scripts that start X servers and clients of their own
# (scripts/test, scripts/bench-engine-start): every background process they
# start is remembered here, in the script's own process, and ended when the
# script ends, whichever way it ends (its last line, a failed command under
# `set -e`, Ctrl-C, SIGTERM, SIGHUP).
#   zor_children_trap          once, at the start: installs the traps
#   cmd ... & zor_remember $!  after each background start, in the script's
#                              own shell (never inside $(...), whose
#                              variables are lost with it)
#   zor_end_children           ends them all now (the EXIT trap calls it)
# A script with an EXIT trap of its own calls zor_end_children from it.

zor_children=()

zor_remember() { # pid...
  zor_children+=("$@")
}

# Whether the process is still there: a child that ended but was not
# waited for yet is a zombie and answers kill -0.
zor_child_alive() { # pid
  local state
  [ -r "/proc/$1/stat" ] || return 1
  state=$(sed 's/^.*) \(.\).*$/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# SIGTERM to each, up to 5 s for them to go, SIGKILL for the rest, then
# waits for them all. Runs in a trap, maybe under `set -e`: no step of it
# may end it early.
zor_end_children() {
  local errexit=0 p alive
  case $- in *e*) errexit=1; set +e ;; esac
  if [ ${#zor_children[@]} -gt 0 ]; then
    for p in "${zor_children[@]}"; do kill -TERM "$p" 2>/dev/null; done
    for _ in $(seq 50); do
      alive=0
      for p in "${zor_children[@]}"; do zor_child_alive "$p" && alive=1; done
      [ $alive = 0 ] && break
      sleep 0.1
    done
    for p in "${zor_children[@]}"; do zor_child_alive "$p" && kill -KILL "$p" 2>/dev/null; done
    for p in "${zor_children[@]}"; do wait "$p" 2>/dev/null; done
  fi
  zor_children=()
  [ $errexit = 1 ] && set -e
  return 0
}

# A signal ends the script through exit, so that the EXIT trap runs once;
# the status is the shell's usual one for that signal.
zor_children_trap() {
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap zor_end_children EXIT
}
