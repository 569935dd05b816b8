#!/bin/sh
# The build's own copy of the bundled games (the target copy-games, run by every build) keeps
# a game already beside the programs: its command runs here with a scratch games folder in
# place of the build's, holding an edited sample game.
# Usage: build_keeps_games_test.sh NINJA BUILD_DIR
set -eu
NINJA=$1
BUILD=$2
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$NINJA" -C "$BUILD" -t commands copy-games >"$DIR/commands"
grep -F "$BUILD/games" "$DIR/commands" >"$DIR/writes" || fail "copy-games names no games folder"
while IFS= read -r line; do
  case "$line" in
    *copy_games.cmake*) ;;
    *) fail "copy-games writes the games without copy_games.cmake: $line" ;;
  esac
  case "$line" in *-DRESET*) fail "copy-games resets a game: $line" ;; esac
done <"$DIR/writes"

mkdir -p "$DIR/games/zarvenia"
printf 'edited' >"$DIR/games/zarvenia/autoexec.skr"
sed "s|$BUILD/games|$DIR/games|g" "$DIR/writes" >"$DIR/run.sh"
sh "$DIR/run.sh" >/dev/null
[ "$(cat "$DIR/games/zarvenia/autoexec.skr")" = edited ] || fail "the build overwrote an edited game"
echo ok
