#!/usr/bin/env bash
# Each strong symbol (function, variable, constant) of the shared libraries
# in BUILD/lib is defined by one of them alone, and no program of the build
# that loads them defines one of their symbols as well. Linked from archives
# the linker would refuse such a second definition ("multiple definition");
# loaded as shared libraries the first one found wins silently, and a
# library's global would exist twice.
#   once_each_test.sh BUILD
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/once_each.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The strong global definitions of a file, one name a line; the linker's
# own markers are in every file.
strong() { # nm arguments...
  nm --defined-only "$@" | awk '$2 ~ /^[TDBR]$/ && $3 !~ /^(_edata|_end|__bss_start|_init|_fini)$/ { print $3 }' |
    sort -u
}

shopt -s nullglob
libraries=("$build"/lib/*.so)
if [ ${#libraries[@]} -eq 0 ]; then
  echo "no shared library in $build/lib"
  exit 1
fi
failed=0
for library in "${libraries[@]}"; do
  strong -D "$library" | sed "s|\$| ${library##*/}|" >>"$work/by_library"
done
sort "$work/by_library" | awk '
  $1 == name { list = list " " $2; n++; next }
  { if (n > 1) print name " is defined by " list; name = $1; list = $2; n = 1 }
  END { if (n > 1) print name " is defined by " list }' >"$work/twice"
if [ -s "$work/twice" ]; then
  cat "$work/twice"
  failed=1
fi
cut -d' ' -f1 "$work/by_library" | sort -u >"$work/library_symbols"

# The programs: executables of the build that load one of the libraries.
programs=0
while IFS= read -r -d '' file; do
  readelf -lW "$file" 2>/dev/null | grep -q 'program interpreter' || continue
  mapfile -t needed < <(readelf -d "$file" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
  loads=0
  for name in "${needed[@]}"; do
    [ -f "$build/lib/$name" ] && loads=1
  done
  [ $loads = 1 ] || continue
  programs=$((programs + 1))
  # A variable of a library that the program's own code uses is copied
  # into the program at its start (a copy relocation) and is then the one
  # variable of the process: no second definition.
  readelf -rW "$file" | awk '$3 == "R_X86_64_COPY" { sub(/@.*/, "", $5); print $5 }' | sort -u >"$work/copied"
  strong "$file" | comm -23 - "$work/copied" | comm -12 - "$work/library_symbols" >"$work/both" || true
  if [ -s "$work/both" ]; then
    sed "s|^|${file#"$build"/} defines a library's |" "$work/both"
    failed=1
  fi
done < <(find "$build" -type f -perm -u+x ! -name '*.so' -print0)
if [ $programs -eq 0 ]; then
  echo "no program of $build loads the shared libraries"
  exit 1
fi
echo "$programs programs and ${#libraries[@]} shared libraries checked"
exit $failed
