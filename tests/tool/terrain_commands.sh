#!/bin/sh
# End-to-end test of zarvenia-tool paint-terrain on a copy of the sample game: a pond and a
# path come out as the brush paints them, the same paint twice changes nothing, refusals exit 1
# and write nothing, usage errors exit 2; check names a broken terrain file's line.
# Usage: terrain_commands.sh PATH-TO-zarvenia-tool SAMPLE-GAME
set -eu
TOOL=$1
SAMPLE=$2
DIR=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$DIR"' EXIT
. "$(dirname "$0")/expect.sh"
# The tile of cell (X, Y) of a map, from dump's rows.
tile_at() {  # tile_at GAME MAP X Y
  "$TOOL" dump "$1" "$2" | sed -n '/"MapCells"/,$p' | sed -n "$(($4 + 1))p" |
    grep -o '"Tile": [0-9]*' | sed -n "$3p" | grep -o '[0-9]*$'
}

G=$DIR/Spiel
cp -r "$SAMPLE" "$G"
MAP='karten\lichtung.map'
MAPFILE=$G/karten/lichtung.map

# The tileset's terrain file names its full tiles: grass 1, path 9 (dirt), water 44 (the lake).
grep -qx 'terrain #a47a50 9 Weg' "$G/tiles/landschaft.tle.terrains" || fail "the sample's path terrain"
expect_exit 0 "$TOOL" paint-terrain "$G" "$MAP" Wasser 3 3 6 5
grep -qx 'painted 30 cells of karten\\lichtung.map' "$DIR/out" || { cat "$DIR/out" >&2; fail "pond: painted line"; }
[ "$(tile_at "$G" "$MAP" 4 4)" = 44 ] || fail "a painted cell is open water"
[ "$(tile_at "$G" "$MAP" 2 2)" != 44 ] || fail "the pond's corner is a shore tile"
# The path's cells given in reverse order, as a drag from right to left gives them.
expect_exit 0 "$TOOL" paint-terrain "$G" "$MAP" weg 15 10 9 10
[ "$(tile_at "$G" "$MAP" 12 10)" = 9 ] || fail "a painted cell is dirt (the name is taken without case)"
cp "$MAPFILE" "$DIR/painted.map"

# The same paint again changes nothing; a second copy painted alike has the same bytes.
expect_exit 0 "$TOOL" paint-terrain "$G" "$MAP" Weg 9 10 15 10
grep -qx 'painted 0 cells of karten\\lichtung.map' "$DIR/out" || fail "painting again changed cells"
cmp -s "$MAPFILE" "$DIR/painted.map" || fail "painting again changed the map"
G2=$DIR/Zweites
cp -r "$SAMPLE" "$G2"
"$TOOL" paint-terrain "$G2" "$MAP" Wasser 3 3 6 5 >/dev/null
"$TOOL" paint-terrain "$G2" "$MAP" Weg 15 10 9 10 >/dev/null
cmp -s "$G2/karten/lichtung.map" "$DIR/painted.map" || fail "the same paint gave other tiles"
expect_exit 0 "$TOOL" check "$G"

# Refusals: nothing is written.
for args in "$MAP Lava 1 1 2 2" "$MAP Weg 0 1 2 2" "$MAP Weg 1 1 21 2" "$MAP Weg 1 1 2 16" \
            "karten\\fehlt.map Weg 1 1 2 2"; do
  # shellcheck disable=SC2086
  expect_exit 1 "$TOOL" paint-terrain "$G" $args
  cmp -s "$MAPFILE" "$DIR/painted.map" || fail "a refused paint ($args) wrote the map"
done
expect_exit 1 "$TOOL" paint-terrain "$G" "$MAP" Lava 1 1 2 2
expect_err "has no terrain 'Lava'"
expect_exit 1 "$TOOL" paint-terrain "$G" "$MAP" Weg 1 1 21 2
expect_err "column 21 lies beyond the map (1 to 20)"
expect_exit 2 "$TOOL" paint-terrain "$G" "$MAP" Weg 1 1 2
expect_exit 2 "$TOOL" paint-terrain "$G" "$MAP" Weg 1 1 2 zwei
expect_exit 2 "$TOOL" paint-terrain "$DIR/keinspiel" "$MAP" Weg 1 1 2 2
expect_exit 0 "$TOOL" help paint-terrain
grep -q 'TERRAIN X1 Y1 X2 Y2' "$DIR/out" || fail "help paint-terrain"

# The sample's terrains through Tiled and back: the same terrain file.
export QT_QPA_PLATFORM=offscreen
expect_exit 0 "$TOOL" export-tmx "$SAMPLE" "$MAP" "$DIR/tmx/l.tmx"
grep -q '<wangset name="Landschaft" type="corner"' "$DIR/tmx/l-kacheln.tsx" || fail "the export has no corner wangset"
tiled --export-map "$DIR/tmx/l.tmx" "$DIR/tmx/t.tmx" >/dev/null 2>&1 || fail "tiled --export-map failed"
G3=$DIR/Drittes
mkdir "$G3"
printf 'BEGIN\r\nEND' >"$G3/autoexec.skr"
expect_exit 0 "$TOOL" import-tmx "$G3" "$DIR/tmx/t.tmx" "$MAP"
grep -qx 'written tiles\\landschaft.tle.terrains' "$DIR/out" || { cat "$DIR/out" >&2; fail "no terrain file written"; }
cmp -s "$SAMPLE/tiles/landschaft.tle.terrains" "$G3/tiles/landschaft.tle.terrains" || fail "the terrains changed on the way"
# An edge set in the TSX is left out with a warning; the import goes on.
sed 's|<wangsets>|<wangsets><wangset name="Zaun" type="edge" tile="-1"><wangcolor name="Holz" color="#884400" tile="-1" probability="1"/></wangset>|' \
  "$DIR/tmx/l-kacheln.tsx" >"$DIR/tmx/e.tsx"
sed 's|l-kacheln.tsx|e.tsx|' "$DIR/tmx/l.tmx" >"$DIR/tmx/e.tmx"
expect_exit 0 "$TOOL" import-tmx "$G3" "$DIR/tmx/e.tmx" 'karten\kante.map'
expect_err 'import-tmx: warning: das Wang Set "Zaun" (Kanten) wird nicht übernommen'

# A broken terrain file: check reports its line, and paint-terrain says why it knows no terrain.
printf 'terrains 1\nterrain #54923a 1 Gras\ntile 999 1 1 1 1\n' >"$G/tiles/landschaft.tle.terrains"
expect_exit 1 "$TOOL" check "$G"
grep -qF "error tileset tiles\\landschaft.tle: terrain file 'tiles\\landschaft.tle.terrains': line 3: unknown tile 999" "$DIR/out" ||
  { cat "$DIR/out" >&2; fail "check names the terrain file's line"; }
expect_exit 1 "$TOOL" paint-terrain "$G" "$MAP" Gras 1 1 2 2
expect_err "line 3: unknown tile 999"
cmp -s "$MAPFILE" "$DIR/painted.map" || fail "a paint with a broken terrain file wrote the map"
echo "terrain commands ok"
