#!/bin/sh
# zarvenia-tool play --shot: the last frame of a play as a 640 x 480 PNG, the game unchanged.
# Usage: play_shot_test.sh ZARVENIA_TOOL GAME
set -eu
tool=$1
game=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
before=$(cd "$game" && find . -type f -exec cksum {} + | sort)
printf 'type Alrik\nwait 1500\n' | "$tool" play "$game" --input - --shot "$out/shot.png" > "$out/world.json"
test -s "$out/shot.png" || { echo "no picture written"; exit 1; }
# The PNG signature, then the header chunk with width and height as big-endian numbers.
sig=$(od -An -tx1 -N8 "$out/shot.png" | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || { echo "not a PNG: $sig"; exit 1; }
size=$(od -An -tx1 -j16 -N8 "$out/shot.png" | tr -d ' \n')
[ "$size" = "00000280000001e0" ] || { echo "not 640 x 480: $size"; exit 1; }
if command -v pngcheck > /dev/null; then pngcheck -q "$out/shot.png"; fi
# A file that cannot be written is an error with a message, and no JSON claims success.
if printf 'wait 10\n' | "$tool" play "$game" --input - --shot "$out/no/such/dir/x.png" > /dev/null 2> "$out/err"; then
  echo "an unwritable shot was reported as success"; exit 1
fi
grep -q "cannot write" "$out/err" || { echo "no message for the unwritable shot"; cat "$out/err"; exit 1; }
after=$(cd "$game" && find . -type f -exec cksum {} + | sort)
[ "$before" = "$after" ] || { echo "the game folder changed"; exit 1; }
echo "play --shot ok"
