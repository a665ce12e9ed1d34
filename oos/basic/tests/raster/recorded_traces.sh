#!/bin/bash
# The vectorizer's chains on the bitmaps of the tracing benchmark, against
# the chains recorded before its speed rounds (edge and vertex counts and a
# digest of positions and pixels): a faster vectorizer traces the same.
#   recorded_traces.sh RASTER_TRACE_PBM GDGLIB_TRACE_PBM GDGLIB_BENCHMARK
# The scanned and the noisy sheet and the 1000x1000 drawing come from the
# geometry library's timing programs; the dithered drawing is made by
# ImageMagick's convert and left out where that is not installed.
set -u
trace=$1 sheets=$2 benchmark=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
"$sheets" --scans "$work" || { echo "the scanned sheets could not be made"; exit 1; }
ZOR_TRACE_PBM=$work/drawing1000.pbm "$benchmark" --benchmark_filter='^BM_TraceLineDrawing1000$' \
  --benchmark_min_time=0.01 >/dev/null 2>&1 || { echo "the 1000x1000 drawing could not be made"; exit 1; }
"$trace" --line-drawing "$work/line.pbm" && "$trace" --speckled-drawing "$work/speckled.pbm" ||
  { echo "the line drawings could not be made"; exit 1; }
pictures="scan noisy drawing1000 line speckled"
if command -v convert >/dev/null &&
  convert "$work/scan.pbm" -blur 0x3 -dither FloydSteinberg -monochrome "$work/dithered.pbm" 2>/dev/null; then
  pictures="$pictures dithered"
else
  echo "convert (ImageMagick) is not installed: the dithered drawing is left out"
fi
failed=0
while read -r picture expected; do
  case " $pictures " in *" $picture "*) ;; *) continue ;; esac
  got=$("$trace" --digest "$work/$picture.pbm")
  if [ "$got" = "$expected" ]; then
    echo "$picture: $got"
  else
    echo "$picture: traced '$got', recorded '$expected'"
    failed=1
  fi
done <<'TABLE'
drawing1000 edges: 67 vertices: 40766 digest: 69e9d59201bc10b3
dithered edges: 18873 vertices: 253884 digest: ef9578439fc01caf
line edges: 1200 vertices: 172800 digest: 2faea8f9c7d0e4bf
noisy edges: 114962 vertices: 354230 digest: f076b3e5101fdf09
scan edges: 1434 vertices: 185852 digest: e919a090a90a603b
speckled edges: 38614 vertices: 295972 digest: 2e9fc778cf570d99
TABLE
exit $failed
