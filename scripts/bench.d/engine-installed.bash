# The start-up rows' engine as an installation leaves it, and their timer.

# Milliseconds a start of the command, over $starts starts (a start of a
# few milliseconds moves by more than a goal's margin from one start to
# the next).
per_start() {
  local t0 t1 i
  t0=$(date +%s%N)
  for ((i = 0; i < starts; i++)); do
    "$@" >/dev/null 2>&1 || { echo "exit $? at start $((i + 1))"; return 1; }
  done
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" -v n="$starts" 'BEGIN { printf "%.3f\n", (b - a) / n / 1e6 }'
}

# The program as an installation leaves it, in ./installed: a copy of the
# binary beside its data. The linker writes the binary through a mapping,
# which leaves its pages cached in small pieces, so a freshly linked binary
# takes some fifty page faults and half a millisecond more to start than
# the same bytes copied (the programs beside it are written the plain way).
install_engine() {
  cmake --build "$ZOR_BUILD" --target engine >build.log 2>&1 || { tail -1 build.log; exit 3; }
  mkdir -p home
  local dir="$ZOR_BUILD/oos/zorrun/src/engine" f
  rm -rf installed && mkdir installed
  cp "$dir/engine" installed/engine
  for f in "$dir"/*; do
    case ${f##*/} in engine | CMakeFiles | *.cmake) ;; *) [[ -e $f ]] && ln -s "$f" installed/ ;; esac
  done
}

# engine -batch of the empty program, its home in the row's folder.
engine_empty() {
  HOME=$PWD/home per_start ./installed/engine -batch -start "$ZOR_BENCH/kex/empty.kex"
}
