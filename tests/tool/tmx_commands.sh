#!/bin/sh
# End-to-end test of zarvenia-tool export-tmx and import-tmx on the sample game: the village
# goes out, through Tiled in another layer encoding, and back in unchanged; refusals exit 1
# and write nothing; usage errors exit 2.
# Usage: tmx_commands.sh PATH-TO-zarvenia-tool SAMPLE-GAME
set -eu
TOOL=$1
SAMPLE=$2
DIR=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$DIR"' EXIT
export QT_QPA_PLATFORM=offscreen
. "$(dirname "$0")/expect.sh"
listing() { (cd "$1" && find . -type f | sort); }

OUT=$DIR/out-tmx
mkdir "$OUT"
expect_exit 0 "$TOOL" export-tmx "$SAMPLE" 'karten\eichenau.map' "$OUT/dorf.tmx" --events 'karten\eichenau.evn' --encoding zlib
[ -s "$OUT/dorf.tmx" ] && [ -s "$OUT/dorf-kacheln.tsx" ] && [ -s "$OUT/dorf-doodads.tsx" ] || fail "export files missing"
[ "$(ls "$OUT/dorf-doodads" | wc -l)" -eq 41 ] || fail "one picture per doodad expected"
pngcheck -q "$OUT"/dorf-doodads/*.png "$OUT"/dorf-kacheln/*.png >/dev/null || fail "pictures are no valid PNG"

# Tiled saves it again (keeping the layer format it read); the import gives the same files as
# the sample game's.
tiled --export-map "$OUT/dorf.tmx" "$OUT/tiled.tmx" >/dev/null 2>&1 || fail "tiled --export-map failed"
grep -q '<data encoding="base64" compression="zlib">' "$OUT/tiled.tmx" || fail "Tiled wrote no zlib data"
G=$DIR/Spiel
mkdir "$G"
printf 'BEGIN\r\nEND' >"$G/autoexec.skr"
expect_exit 0 "$TOOL" import-tmx "$G" "$OUT/tiled.tmx" 'karten\eichenau.map'
grep -qx 'written karten\\eichenau.map' "$DIR/out" || { cat "$DIR/out" >&2; fail "no written line for the map"; }
for f in karten/eichenau.map karten/eichenau.evn tiles/landschaft.tle doodads/dorf.doo; do
  cmp -s "$SAMPLE/$f" "$G/$f" || fail "$f differs after the round trip"
done

# Again: nothing changes, nothing is written.
expect_exit 0 "$TOOL" import-tmx "$G" "$OUT/tiled.tmx" 'karten\eichenau.map'
grep -q '^written' "$DIR/out" && fail "an unchanged import wrote files"
grep -qx 'unchanged karten\\eichenau.map' "$DIR/out" || fail "no unchanged line"

# A changed map is refused over the existing one, then replaced on request.
expect_exit 0 "$TOOL" export-tmx "$SAMPLE" 'karten\eichenau.map' "$OUT/csv.tmx" --events 'karten\eichenau.evn'
sed 's/^1,1,1,1,1,1,1,1,1,1,2,/2,1,1,1,1,1,1,1,1,1,2,/' "$OUT/csv.tmx" >"$OUT/changed.tmx"
cmp -s "$OUT/csv.tmx" "$OUT/changed.tmx" && fail "the change did not take"
before=$(listing "$G")
cp "$G/karten/eichenau.map" "$DIR/old.map"
expect_exit 1 "$TOOL" import-tmx "$G" "$OUT/changed.tmx" 'karten\eichenau.map'
expect_err 'import-tmx: "karten\eichenau.map" gibt es schon im Spiel'
cmp -s "$DIR/old.map" "$G/karten/eichenau.map" || fail "the refused import changed the map"
expect_exit 0 "$TOOL" import-tmx "$G" "$OUT/changed.tmx" 'karten\eichenau.map' --replace
[ "$(grep '^written' "$DIR/out")" = 'written karten\eichenau.map' ] || { cat "$DIR/out" >&2; fail "only the map should be written"; }

# Bad input: exit 1, a clear reason, no file written.
printf '<map orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8"/>' >"$DIR/iso.tmx"
printf '<map orientation="orthogonal"' >"$DIR/broken.tmx"
before=$(listing "$G")
expect_exit 1 "$TOOL" import-tmx "$G" "$DIR/iso.tmx" neu
expect_err 'import-tmx: isometrische Karten lassen sich nicht übernehmen'
expect_exit 1 "$TOOL" import-tmx "$G" "$DIR/broken.tmx" neu
expect_err 'import-tmx: die Datei ist kein gültiges XML'
expect_exit 1 "$TOOL" import-tmx "$G" "$DIR/fehlt.tmx" neu
expect_err 'lässt sich nicht lesen'
[ "$(listing "$G")" = "$before" ] || fail "a refused import wrote files"
mkdir "$DIR/empty"
expect_exit 1 "$TOOL" export-tmx "$SAMPLE" fehlt.map "$DIR/empty/x.tmx"
expect_err "export-tmx: die Karte \"fehlt.map\" lässt sich mit ihrem Tileset und Doodad Set nicht laden"
[ -z "$(ls "$DIR/empty")" ] || fail "a refused export wrote files"

# An export whose target cannot be written leaves nothing beside it.
mkdir -p "$DIR/ziel/dir.tmx"
expect_exit 1 "$TOOL" export-tmx "$SAMPLE" 'karten\eichenau.map' "$DIR/ziel/dir.tmx"
[ "$(ls "$DIR/ziel")" = dir.tmx ] || fail "an export to a folder left files beside it"

# A map too large for the memory the process may take is refused with its size before its
# data is unpacked, not by an abort.
printf '<map orientation="orthogonal" width="20000" height="20000" tilewidth="8" tileheight="8"><tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="1" columns="1"><image source="t.png" width="8" height="8"/></tileset><layer name="L" width="20000" height="20000"><data encoding="base64" compression="zlib">eJwDAAAAAAE=</data></layer></map>' >"$DIR/riesig.tmx"
before=$(listing "$G")
set +e; (ulimit -v 3000000; exec "$TOOL" import-tmx "$G" "$DIR/riesig.tmx" riesig) >"$DIR/out" 2>"$DIR/err"; got=$?; set -e
[ "$got" -eq 1 ] || { cat "$DIR/err" >&2; fail "a map too large for the memory exited $got"; }
expect_err 'die Ebene "L" hat 400000000 Zellen (20000 x 20000); ihr Import bräuchte 3,7 GB Speicher'
[ "$(listing "$G")" = "$before" ] || fail "a refused import wrote files"

# NAME arguments no game file could have.
for name in '' . '   ' 'welt\.'; do
  expect_exit 1 "$TOOL" import-tmx "$G" "$OUT/tiled.tmx" "$name"
done
expect_exit 2 "$TOOL" import-tmx "$G" "$OUT/tiled.tmx" 'karte-名'
expect_err 'NAME has characters that Windows-1252 cannot write'
[ "$(listing "$G")" = "$before" ] || fail "an import under an odd name wrote files"

# A map of three tile layers is refused with every problem and the offer to merge them, and
# imports merged with --flatten.
printf '<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16"><tileset firstgid="1" source="dorf-kacheln.tsx"/><layer name="A" width="2" height="2"><data encoding="csv">1,2,3,4</data></layer><layer name="B" width="2" height="2"><data encoding="csv">0,2147483650,0,0</data></layer><layer name="C" width="2" height="2" opacity="0.5"><data encoding="csv">5,0,0,5</data></layer><objectgroup name="Notizen"><object id="1" x="1" y="1" width="4" height="4"/></objectgroup></map>' >"$OUT/drei.tmx"
before=$(listing "$G")
expect_exit 1 "$TOOL" import-tmx "$G" "$OUT/drei.tmx" drei
expect_err 'import-tmx: die Karte lässt sich so nicht übernehmen (Zellen ab 0 gezählt, wie Tiled sie zeigt):'
expect_err 'import-tmx: - mehr als zwei Kachelebenen: 1-mal, Ebene "C" [*]'
expect_err 'import-tmx: - gespiegelte oder gedrehte Kacheln: 1-mal, Ebene "B" Zelle 1, 0 [*]'
[ "$(listing "$G")" = "$before" ] || fail "a refused import wrote files"
expect_exit 0 "$TOOL" import-tmx "$G" "$OUT/drei.tmx" drei --flatten
expect_err 'import-tmx: warning: die Objektebene "Notizen" hat nur Formen und ist ausgelassen'
grep -qx 'written drei.map' "$DIR/out" || { cat "$DIR/out" >&2; fail "no written line for the merged map"; }

# Usage errors.
expect_exit 2 "$TOOL" export-tmx "$SAMPLE" 'karten\eichenau.map'
expect_exit 2 "$TOOL" export-tmx "$SAMPLE" 'karten\eichenau.map' "$DIR/x.tmx" --encoding lz4
expect_err "--encoding takes csv, base64, zlib, gzip or zstd, not 'lz4'"
expect_exit 2 "$TOOL" import-tmx "$G" "$OUT/tiled.tmx" neu --force
expect_exit 2 "$TOOL" import-tmx "$DIR/kein-spiel" "$OUT/tiled.tmx" neu
expect_exit 0 "$TOOL" help import-tmx
echo "tmx commands: ok"
