#!/bin/bash
# End-to-end checks of `zarvenia-tool new-game`: the new game checks clean, plays at once and a
# walk moves the hero; a name or place that cannot be used is refused and nothing is written.
# Usage: new_game.sh PATH-TO-zarvenia-tool SAMPLE-GAME
set -u
tool="$1"
sample="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/count_failures.sh"

out=$("$tool" new-game "$dir" "Grüner Hain" --sample "$sample") || fail "new-game: exit $?"
[ "$out" = "$dir/Grüner Hain" ] || fail "new-game printed: $out"
game="$dir/Grüner Hain"
check=$("$tool" check "$game")
[ $? = 0 ] || fail "check: exit code"
case "$check" in *error*|*warning*) fail "check: $check" ;; esac
case "$check" in *"ok map karten\\start.map"*) ;; *) fail "check lists no map: $check" ;; esac

# Played headless it starts without an error, and holding Right walks the hero east.
before=$(find "$game" -type f -exec md5sum {} + | sort)
still=$(printf 'wait 300\n' | "$tool" play "$game" --input - --until-idle)
[ $? = 0 ] || fail "play: exit code"
case "$still" in *'"PlayerX": 4, "PlayerY": 8'*) ;; *) fail "the hero does not start at 4, 8: $still" ;; esac
case "$still" in *'"Dialog": "None"'*) ;; *) fail "something waits for the player at the start" ;; esac
walked=$(printf 'wait 300\nhold Right 800\nwait 500\n' | "$tool" play "$game" --input - --until-idle --shot "$dir/shot.png")
[ $? = 0 ] || fail "play with a walk: exit code"
x=$(printf '%s' "$walked" | grep -o '"PlayerX": [0-9]*' | grep -o '[0-9]*$')
[ "${x:-0}" -gt 5 ] || fail "the walk east did not move the hero: PlayerX ${x:-none}"
[ -s "$dir/shot.png" ] || fail "--shot wrote no picture"
after=$(find "$game" -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "playing changed the game folder"

# Refusals: exit 1 with the reason, nothing written.
mkdir -p "$dir/voll"
echo x > "$dir/voll/notiz.txt"
refuse() {  # PLACE NAME EXPECTED-REASON
  local listing err rc
  listing=$(find "$dir" | sort)
  err=$("$tool" new-game "$1" "$2" --sample "$sample" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "new-game '$2' in $1: exit $rc"
  case "$err" in *"$3"*) ;; *) fail "new-game '$2': $err" ;; esac
  [ "$listing" = "$(find "$dir" | sort)" ] || fail "new-game '$2' wrote something"
}
refuse "$dir" "" "Bitte einen Namen"
refuse "$dir" "a:b" "das Zeichen \":\""
refuse "$dir" "Grüner Hain" "gibt es dort schon, und er ist nicht leer"
refuse "$dir" "voll" "gibt es dort schon, und er ist nicht leer"
refuse "$dir/fehlt" "Wald" "gibt es nicht"
refuse "$dir" "€ ✓" "Windows-1252"

"$tool" new-game "$dir" >/dev/null 2>&1; [ $? = 2 ] || fail "new-game without NAME"
"$tool" new-game "$dir" x --sample "$dir/none" >/dev/null 2>&1; [ $? = 1 ] || fail "new-game from a missing sample"
[ ! -e "$dir/x" ] || fail "a missing sample left a folder"

[ "$failures" = 0 ] && echo "new-game: all checks passed"
exit $((failures > 0))
