#!/bin/sh
# End-to-end test of zarvenia-tool check, dump and resave on a small game built from bytes.
# Usage: assets_test.sh PATH-TO-zarvenia-tool
set -eu
TOOL=$1
DIR=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$DIR"' EXIT
G=$DIR/Spiel
mkdir -p "$G/Welt"

# Bytes: b N...; little-endian 16-bit: i N...; short text: s TEXT.
b() { for x in "$@"; do printf "\\$(printf %03o "$x")"; done; }
i() {
  for v in "$@"; do
    [ "$v" -lt 0 ] && v=$((v + 65536))
    b $((v & 255)) $((v >> 8))
  done
}
s() { b ${#1}; printf %s "$1"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_exit() {  # expect_exit CODE command...
  want=$1; shift
  set +e; "$@" >"$DIR/out" 2>"$DIR/err"; got=$?; set -e
  [ "$got" -eq "$want" ] || { cat "$DIR/out" "$DIR/err" >&2; fail "$* exited $got, expected $want"; }
}

printf 'BEGIN\r\nEND' >"$G/autoexec.skr"
{ b 1; s gras.bmp; i 8 8; i 0 0 1; } >"$G/gras.tle"
printf 'BM' >"$G/Gras.bmp"
{ b 1; s baum.bmp; i 0 0 8 0 8 8 1; i 0 0 0 0 0 0 0; } >"$G/baum.doo"
printf 'BM' >"$G/baum.bmp"
{ b 1; s Gras.tle; s Baum.doo; i 2 1; i 1 1; i 2 1 1; i 0 0 0; } >"$G/Welt/Karte.map"
{ b 1; s 'welt\karte.map'; i 2 1; s autoexec.skr; s ''; s ''; s ''; b 1 0; b 0 0 0 0 0 1; } >"$G/karte.evn"
{ b 1; s baum.doo; s Held; i 10 12 3 4 100 5 6 7 8 9 1 2 1 1 1 1 1 1 1 1; b 0; } >"$G/chars.dat"
{ b 1; s ''; s Schwert; b 1; i 5; b 1; s autoexec.skr; s ''; i 1 0; b 0; } >"$G/items.dat"

# A clean game checks clean.
expect_exit 0 "$TOOL" check "$G"
cat >"$DIR/want" <<'OUT'
ok tileset gras.tle
ok map Welt\Karte.map
ok doodadset baum.doo
ok eventmap karte.evn
ok characters chars.dat
ok items items.dat
ok script autoexec.skr
OUT
diff "$DIR/want" "$DIR/out" || fail "check of a clean game"

# Damaged assets each get their reason.
{ b 2; s x.bmp; i 8 8; } >"$G/alt.tle"
{ b 1; s Gras.tle; s ''; i 2 1; i 1 0; i 0 0 0; } >"$G/null.map"
{ b 1; s Gras.tle; s ''; i 50 50; i 1 1; } >"$G/kurz.map"
{ b 1; s '..\fremd.tle'; s ''; i 1 1; i 1; i 0 0 0; } >"$G/fremd.map"
{ b 1; s nix.bmp; i 0 0 0 0 1 1 1; i 0 0 0 0 0 0 0; } >"$G/ohne.doo"
{ b 1; s 'welt\karte.map'; i 1 1; s weg.skr; s ''; s ''; s ''; b 0 0; } >"$G/weg.evn"
expect_exit 1 "$TOOL" check "$G"
for line in \
  'error tileset alt.tle: wrong version byte 2 (expected 1)' \
  'error map null.map: tile number 0 at cell (2, 1)' \
  'error map kurz.map: truncated file: a map of 50x50 cells needs 5000 bytes of tiles, the file holds 4' \
  "error map fremd.map: tileset '..\\fremd.tle': name outside the game folder" \
  "error doodadset ohne.doo: missing bitmap 'nix.bmp'" \
  "error eventmap weg.evn: cell (1, 1): missing script 'weg.skr'" \
  'ok map Welt\Karte.map'; do
  grep -qxF "$line" "$DIR/out" || { cat "$DIR/out" >&2; fail "check: missing line: $line"; }
done
rm "$G/alt.tle" "$G/null.map" "$G/kurz.map" "$G/fremd.map" "$G/ohne.doo" "$G/weg.evn"

# dump prints the record fields as JSON keys, names in UTF-8.
{ b 1 9; printf 'H\366hle.bmp'; i 16 8; i 0 0 1; } >"$G/hoehle.tle"
expect_exit 0 "$TOOL" dump "$G" HOEHLE.TLE
cat >"$DIR/want" <<'OUT'
{
  "TilesetName": "HOEHLE.TLE",
  "TilesetBitmap": "Höhle.bmp",
  "TileWidth": 16,
  "TileHeight": 8,
  "TileCount": 1,
  "Tiles": [
    {"X": 0, "Y": 0, "Anim": 1}]
}
OUT
diff "$DIR/want" "$DIR/out" || fail "dump of a tileset"
expect_exit 0 "$TOOL" dump "$G" chars.dat
grep -q '"Name": "Held", "MaxHP": 12, "HP": 10,' "$DIR/out" || fail "dump of chars.dat"
expect_exit 0 "$TOOL" dump "$G" 'welt/karte.map'
grep -q '"MapCells": \[' "$DIR/out" || fail "dump of a map"
grep -q '{"Tile": 1, "Doodad": 0}, {"Tile": 1, "Doodad": 1}' "$DIR/out" || fail "dump of a map's cells"
expect_exit 1 "$TOOL" dump "$G" fehlt.map
grep -q 'file not found' "$DIR/err" || fail "dump of a missing file"

# resave writes every asset back byte for byte.
for f in gras.tle Welt/Karte.map baum.doo karte.evn chars.dat items.dat autoexec.skr; do
  cp "$G/$f" "$DIR/before"
  expect_exit 0 "$TOOL" resave "$G" "$f"
  cmp -s "$DIR/before" "$G/$f" || fail "resave changed $f"
done

# Usage errors and folders that are no game.
expect_exit 2 "$TOOL" check
expect_exit 2 "$TOOL" check "$DIR"
expect_exit 2 "$TOOL" check "$DIR/none"
expect_exit 2 "$TOOL" dump "$G" gras.bmp
expect_exit 2 "$TOOL" resave "$G"
echo "assets_test: all passed"
