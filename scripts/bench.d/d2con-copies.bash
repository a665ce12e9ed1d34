# Shared by the copy rows (d2con-group-copy, d2con-cutall, d2con-copies-freecad):
# the engine, the source models and the KEX programs of the three works.
# Each work's program loads its source model, takes every unnamed point as
# the selection and does the work; base.kex does the same without the work.

engine() { env -u DISPLAY HOME="$PWD/home" "$ZOR_BUILD/oos/zorrun/src/engine/engine" -batch "$@"; }

build_engine() {
  cmake --build "$ZOR_BUILD" --target engine >build.log 2>&1 || { tail -1 build.log; exit 3; }
  mkdir -p home
}

# make_chain N FILE: a chain of N points, each relative to the one before.
make_chain() {
  cat >"make_$2.kex" <<KEX
o = search_obj("origin", model())
dx = length_absolute(1)
dy = length_absolute(0.5)
p = o
i = 0
while i < $1 do
  p = point_relative(p, dx, dy)
  i = i + 1
end
model_save(model(), false, true, "$2", "chain")
KEX
  engine -start "make_$2.kex" >"make_$2.log" 2>&1 && [ -s "$2" ] || { tail -1 "make_$2.log"; exit 3; }
}

write_programs() {
  cat >base.kex <<'KEX'
m = model()
g = {}
for x in root.list_all do
  if x.type.name = "point" then
    if valid(x.name) then g = g else g = g + {x} end
  end
end
o = search_obj("origin", m)
v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(0), length_absolute(100)))
KEX
  { cat base.kex; echo 'r = multi_duplicate(number_absolute(10), "without", false, string_absolute(""), "copy", v, search_obj("first_world", m), g)'; } >duplicate.kex
  { cat base.kex; echo 'r = group_copy(number_absolute(1000), string_absolute("_c"), string_absolute("res"), v, g)'; } >group_copy.kex
  { cat base.kex; echo 'redefine_cutall(search_obj("first_world", m), g)'; } >cutall.kex
  # The model a work leaves, saved once by prepare: what the anchor loads
  # and saves again.
  for w in duplicate group_copy cutall; do
    { cat "$w.kex"; echo "model_save_as(m, true, \"${w}_done.mod\", \"done\")"; } >"${w}_keep.kex"
  done
  echo 'model_save_as(model(), true, "again.mod", "again")' >saveload.kex
}

# save_again MODEL: the anchor's run, loading the model a work left and
# saving it again. A file of the name that a run before saved has another
# history and refuses the save, so it goes first (a few ms of the anchor's
# time); a run that saved nothing fails.
save_again() {
  rm -f again.mod .again.mod.lck
  engine -start saveload.kex "$1" >saveload.log 2>&1 && [ -s again.mod ] || { tail -1 saveload.log; exit 1; }
}

# keep_result WORK SOURCE: runs the work once and keeps the model it leaves.
keep_result() {
  engine -start "$1_keep.kex" "$2" >"$1_keep.log" 2>&1 && [ -s "$1_done.mod" ] || { tail -1 "$1_keep.log"; exit 3; }
}
