#!/bin/sh
# The copy of the bundled games beside the programs: a game there is never overwritten, a
# missing one is copied, and a reset brings back the shipped bytes of that game only.
# Usage: copy_games_test.sh CMAKE COPY_GAMES_SCRIPT
set -eu
CMAKE=$1
SCRIPT=$2
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
copy() { "$CMAKE" -DFROM="$DIR/src" -DTO="$DIR/build" "$@" -P "$SCRIPT" >/dev/null; }

mkdir -p "$DIR/src/sample/karten" "$DIR/src/zweites"
printf 'shipped' >"$DIR/src/sample/karten/wiese.map"
printf 'BEGIN\r\nEND' >"$DIR/src/sample/autoexec.skr"
printf 'BEGIN\r\nEND' >"$DIR/src/zweites/autoexec.skr"
# The shipped files are older than any edit, as they are after a checkout: a copy that goes by
# time stamps alone would then take the edit for stale.
touch -d '2020-01-01 00:00' "$DIR/src/sample/karten/wiese.map" "$DIR/src/sample/autoexec.skr" \
  "$DIR/src/zweites/autoexec.skr"

copy
[ "$(cat "$DIR/build/sample/karten/wiese.map")" = shipped ] || fail "first copy missing"

# The user edits the map and saves a new one; the next build keeps both.
printf 'edited' >"$DIR/build/sample/karten/wiese.map"
printf 'mine' >"$DIR/build/sample/karten/neu.map"
rm -r "$DIR/build/zweites"
copy
[ "$(cat "$DIR/build/sample/karten/wiese.map")" = edited ] || fail "an edited map was overwritten"
[ "$(cat "$DIR/build/sample/karten/neu.map")" = mine ] || fail "a new map was lost"
[ -f "$DIR/build/zweites/autoexec.skr" ] || fail "a missing game was not copied"

# The user's own game beside the sample is left alone by a reset of the sample.
mkdir -p "$DIR/build/eigenes"
printf 'own' >"$DIR/build/eigenes/autoexec.skr"
copy -DRESET=sample
[ "$(cat "$DIR/build/sample/karten/wiese.map")" = shipped ] || fail "reset kept the edit"
[ ! -e "$DIR/build/sample/karten/neu.map" ] || fail "reset kept a file the sample lacks"
[ "$(cat "$DIR/build/eigenes/autoexec.skr")" = own ] || fail "reset touched another game"

# A reset names one game, never a path out of the folder.
if copy -DRESET=../eigenes 2>/dev/null; then fail "a path was taken as a game name"; fi
[ -f "$DIR/build/eigenes/autoexec.skr" ] || fail "a refused reset removed something"
echo ok
