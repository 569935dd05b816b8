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
. "$(dirname "$0")/expect.sh"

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
# Output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  set +e; "$TOOL" dump "$G" 'welt/karte.map' >/dev/full 2>"$DIR/err"; got=$?; set -e
  [ "$got" -eq 1 ] || fail "dump to a full device exited $got"
  grep -qxF 'dump: welt/karte.map: the output could not be written' "$DIR/err" || fail "dump to a full device: no reason"
fi

# resave writes every asset back byte for byte.
for f in gras.tle Welt/Karte.map baum.doo karte.evn chars.dat items.dat autoexec.skr; do
  cp "$G/$f" "$DIR/before"
  expect_exit 0 "$TOOL" resave "$G" "$f"
  cmp -s "$DIR/before" "$G/$f" || fail "resave changed $f"
done

# A hostile or damaged game: what check calls an error, resave leaves as it is.
H=$DIR/Feind
mkdir -p "$H"
printf 'BEGIN\r\nEND' >"$H/autoexec.skr"
printf 'BM' >"$H/gras.bmp"
b 1 >"$H/eins.tle"
b 1 >"$H/eins.doo"
b 1 >"$H/chars.dat"
b 1 >"$H/items.dat"
{ b 1; s gras.bmp; i -8 8; i 0 0 1; } >"$H/neg.tle"
expect_exit 1 "$TOOL" check "$H"
for line in \
  'error tileset eins.tle: truncated file: the header is cut short' \
  'error tileset neg.tle: tile size -8x8 cannot be drawn (width and height must be at least 1)' \
  'error characters chars.dat: truncated file: the list has no end marker' \
  'error items items.dat: truncated file: the list has no end marker'; do
  grep -qxF "$line" "$DIR/out" || { cat "$DIR/out" >&2; fail "check: missing line: $line"; }
done
grep -q '^error doodadset eins.doo: truncated file' "$DIR/out" || fail "check of a 1-byte doodad set"
for f in eins.tle eins.doo chars.dat items.dat neg.tle; do
  cp "$H/$f" "$DIR/before"
  expect_exit 1 "$TOOL" resave "$H" "$f"
  grep -q "^resave: $f: " "$DIR/err" || fail "resave of $f gives no reason"
  cmp -s "$DIR/before" "$H/$f" || fail "resave changed the damaged $f"
done
# dump refuses what check calls damaged, instead of printing what could be read of it.
for f in eins.tle eins.doo chars.dat items.dat; do
  expect_exit 1 "$TOOL" dump "$H" "$f"
  grep -q "^dump: $f: truncated file" "$DIR/err" || { cat "$DIR/err" >&2; fail "dump of the damaged $f gives no reason"; }
  [ -s "$DIR/out" ] && fail "dump of the damaged $f prints JSON"
done

# chars.dat and items.dat that are a link out of the game or a FIFO are errors, not absent.
rm "$H/eins.tle" "$H/eins.doo" "$H/neg.tle" "$H/chars.dat" "$H/items.dat"
{ b 1; s ''; b 0; } >"$DIR/fremd.dat"
ln -s "$DIR/fremd.dat" "$H/chars.dat"
mkfifo "$H/items.dat"
expect_exit 1 "$TOOL" check "$H"
grep -qxF 'error characters chars.dat: name outside the game folder' "$DIR/out" || { cat "$DIR/out" >&2; fail "check of chars.dat linking out"; }
grep -qxF 'error items items.dat: not a file: a FIFO' "$DIR/out" || { cat "$DIR/out" >&2; fail "check of a FIFO items.dat"; }
rm "$H/chars.dat" "$H/items.dat"

# Names that end like assets but are no files each get an error line with their reason.
mkfifo "$H/rohr.map"
ln -s /dev/null "$H/geraet.tle"
ln -s "$DIR/nirgends/x.doo" "$H/fort.doo"
ln -s schleife2.evn "$H/schleife1.evn"
ln -s schleife1.evn "$H/schleife2.evn"
ln -s weg.skr "$H/leer.skr"
ln -s ring2.tle "$H/ring1.tle"
ln -s ring1.tle "$H/ring2.tle"
{ b 1; s ring1.tle; s ''; i 1 1; i 1; i 0 0 0; } >"$H/ring.map"
expect_exit 1 "$TOOL" check "$H"
for line in \
  'error map rohr.map: not a file: a FIFO' \
  'error tileset geraet.tle: not a file: a device' \
  'error doodadset fort.doo: dangling link outside the game folder' \
  'error eventmap schleife1.evn: link loop' \
  'error eventmap schleife2.evn: link loop' \
  'error tileset ring1.tle: link loop' \
  "error map ring.map: tileset 'ring1.tle': link loop" \
  'error script leer.skr: dangling link (it leads to nothing)'; do
  grep -qxF "$line" "$DIR/out" || { cat "$DIR/out" >&2; fail "check: missing line: $line"; }
done
expect_exit 1 "$TOOL" dump "$H" schleife1.evn
grep -qxF 'dump: schleife1.evn: link loop' "$DIR/err" || fail "dump of a link loop"
rm "$H/rohr.map" "$H/geraet.tle" "$H/fort.doo" "$H/schleife1.evn" "$H/schleife2.evn" "$H/leer.skr" \
  "$H/ring1.tle" "$H/ring2.tle" "$H/ring.map"

# A file with a second name (a hard link) is worth a warning, for a save splits the two.
ln "$H/autoexec.skr" "$H/zweit.skr"
expect_exit 0 "$TOOL" check "$H"
for f in autoexec.skr zweit.skr; do
  grep -qxF "warning script $f: the file has 2 names (hard links); a save gives this name a file of its own and the other names keep the old content" "$DIR/out" \
    || { cat "$DIR/out" >&2; fail "check: no hard link warning for $f"; }
done
expect_exit 0 "$TOOL" resave "$H" zweit.skr
[ "$(stat -c %h "$H/autoexec.skr")" = 1 ] || fail "resave kept a hard link"
rm "$H/zweit.skr"

# Names from files reach the terminal with their control characters escaped.
esc=$(printf '\033')
{ b 1; s "$(printf 'x\033[2J\r\nok tileset fake')"; i 8 8; i 0 0 1; } >"$H/$(printf 'a\033]0;t\007.tle')"
expect_exit 1 "$TOOL" check "$H"
if grep -q "$esc" "$DIR/out" || grep -q "$(printf '\007')" "$DIR/out" || grep -q '^ok tileset fake' "$DIR/out"; then
  cat -v "$DIR/out" >&2; fail "check copies control characters to the terminal"
fi
grep -qxF 'error tileset a\u001b]0;t\u0007.tle: missing bitmap '"'"'x\u001b[2J\r\nok tileset fake'"'" "$DIR/out" \
  || { cat "$DIR/out" >&2; fail "check: escaped line"; }
rm "$H/$(printf 'a\033]0;t\007.tle')"

# A script with LF line ends gets a warning; the exit code stays that of the errors.
printf 'BEGIN\nEND\n' >"$H/lf.skr"
expect_exit 0 "$TOOL" check "$H"
grep -qxF 'ok script lf.skr' "$DIR/out" || fail "check of an LF script: no ok line"
grep -q '^warning script lf.skr: 2 lines end in LF alone; ' "$DIR/out" || { cat "$DIR/out" >&2; fail "check: no LF warning"; }
grep -q '^warning script autoexec.skr' "$DIR/out" && fail "check warns about a CR LF script"

# A file the user may not write is not replaced; the reason is in the message. (The superuser
# may write any file, so the tool runs as a plain user for this.)
{ b 1; s gras.bmp; i 8 8; i 0 0 1; } >"$H/fest.tle"
chmod 444 "$H/fest.tle"
cp "$H/fest.tle" "$DIR/before"
as_user=""
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    chmod 755 "$DIR"
    chown -R nobody "$H"
    as_user="setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups"
  else
    as_user=none
    echo "assets_test: no plain user to test a read-only file with; skipped" >&2
  fi
fi
if [ "$as_user" != none ]; then
  expect_exit 1 $as_user "$TOOL" resave "$H" fest.tle
  grep -qxF 'resave: fest.tle: the file could not be written: Permission denied' "$DIR/err" || { cat "$DIR/err" >&2; fail "resave of a read-only file"; }
  cmp -s "$DIR/before" "$H/fest.tle" || fail "resave replaced a read-only file"
  [ "$(stat -c %a "$H/fest.tle")" = 444 ] || fail "resave changed the mode of a read-only file"
fi

# Assets deeper than a path can name are checked, dumped, resaved and run like any other.
# The chain is built from the bottom up, ten levels wrapped around it at a time, so that no
# path the shell spells out grows long.
rm -f "$G/hoehle.tle"
(
  cd "$G"
  mkdir Ebene
  cp "$G/Welt/Karte.map" Ebene/tief.map
  printf 'BEGIN\r\nA = 7\r\nEND' >Ebene/tief.skr
  ten=Ebene/Ebene/Ebene/Ebene/Ebene/Ebene/Ebene/Ebene/Ebene/Ebene
  n=1
  while [ $n -lt 1100 ]; do
    mkdir -p "hülle/$ten"
    mv Ebene "hülle/$ten/"
    mv hülle/Ebene Ebene
    rmdir hülle
    n=$((n + 10))
  done
)
deep=""
n=1
while [ $n -le 1101 ]; do deep="${deep}Ebene\\"; n=$((n + 1)); done
expect_exit 0 "$TOOL" check "$G"
grep -qxF "ok map ${deep}tief.map" "$DIR/out" || fail "check of a map deeper than a path"
grep -qxF "ok script ${deep}tief.skr" "$DIR/out" || fail "check of a script deeper than a path"
expect_exit 0 "$TOOL" dump "$G" "${deep}TIEF.MAP"
grep -q '{"Tile": 1, "Doodad": 0}, {"Tile": 1, "Doodad": 1}' "$DIR/out" || fail "dump of a map deeper than a path"
expect_exit 0 "$TOOL" dump "$G" "${deep}tief.map"
cp "$DIR/out" "$DIR/before"
expect_exit 0 "$TOOL" resave "$G" "${deep}tief.map"
expect_exit 0 "$TOOL" dump "$G" "${deep}tief.map"
cmp -s "$DIR/before" "$DIR/out" || fail "resave changed a map deeper than a path"
expect_exit 0 "$TOOL" exec "$G" "${deep}tief.skr"
grep -q '"A": 7' "$DIR/out" || { cat "$DIR/out" >&2; fail "exec of a script deeper than a path"; }
rm -rf "$G/Ebene"

# Help: the usage and each command's options, exit 0.
for h in --help -h help; do
  expect_exit 0 "$TOOL" $h
  grep -q '^usage: zarvenia-tool COMMAND' "$DIR/out" || fail "$h prints no usage"
  grep -qF 'render GAME MAP OUT.png [--zoom Z] [--events EVN] [--ticks N]' "$DIR/out" || fail "$h: render's options"
done
expect_exit 0 "$TOOL" help render
grep -q -- '--events EVN' "$DIR/out" && grep -q -- '--ticks N' "$DIR/out" || fail "help render"
expect_exit 2 "$TOOL" help tanzen

# Usage errors and folders that are no game.
expect_exit 2 "$TOOL" check
expect_exit 2 "$TOOL" check "$DIR"
expect_exit 2 "$TOOL" check "$DIR/none"
expect_exit 2 "$TOOL" dump "$G" gras.bmp
expect_exit 2 "$TOOL" resave "$G"
echo "assets_test: all passed"
