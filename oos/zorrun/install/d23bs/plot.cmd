#!/bin/sh
# Sends a plot file to the printer. The system calls it with an argument
# vector (never through a shell):
#   plot.cmd BASE EXT [WIDTH HEIGHT] [WORD ...]
# BASE is the plot file's path without its extension, EXT the extension in
# capitals; CGM and picture files come with the frame's width and height;
# the words are the user's plot arguments, handed to the spooler as its
# options. The spooler is lp, else lpr; PLOT_SPOOLER names another.
[ $# -ge 2 ] || { echo "plot.cmd: no plot file given" >&2; exit 2; }
base=$1
ext=$2
shift 2
case $ext in
  CGM|PFF) [ $# -ge 2 ] && shift 2 ;;
esac
lower=$(printf '%s' "$ext" | tr 'A-Z' 'a-z')
file=
for candidate in "$base.$lower" "$base.$ext" "$base"; do
  if [ -f "$candidate" ]; then file=$candidate; break; fi
done
[ -n "$file" ] || { echo "plot.cmd: $base.$lower does not exist" >&2; exit 1; }
spooler=${PLOT_SPOOLER:-}
if [ -z "$spooler" ]; then
  if command -v lp >/dev/null 2>&1; then spooler=lp
  elif command -v lpr >/dev/null 2>&1; then spooler=lpr
  else echo "plot.cmd: no printer spooler (lp or lpr) is installed" >&2; exit 1
  fi
fi
exec "$spooler" "$@" "$file"
