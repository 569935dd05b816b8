#!/bin/bash
# End-to-end checks of `zarvenia-tool play`: its input file, exit codes, determinism, and the
# sample game played to its end without a byte of the game folder changing.
# Usage: play_command.sh PATH-TO-zarvenia-tool SOURCE-DIR
set -u
tool="$1"
src="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
. "$(dirname "$0")/count_failures.sh"

game="$dir/Spiel"
mkdir -p "$game"
printf 'BEGIN\r\nA 1\r\nMSG "Hallo"\r\nB 2\r\nEND\r\n' > "$game/autoexec.skr"

# A bad input line is refused with its number.
printf 'wait 100\nkey Enter\njump 3\n' > "$dir/bad.txt"
err=$("$tool" play "$game" --input "$dir/bad.txt" 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] || fail "bad input line: exit $rc"
case "$err" in *"line 3: unknown input 'jump'"*) ;; *) fail "bad input line message: $err" ;; esac
printf 'hold Up\n' | "$tool" play "$game" --input - >/dev/null 2>&1
[ $? = 2 ] || fail "hold without milliseconds accepted"

# Usage errors.
"$tool" play >/dev/null 2>&1; [ $? = 2 ] || fail "play without GAME"
"$tool" play "$dir/none" >/dev/null 2>&1; [ $? = 2 ] || fail "play on a folder that is no game"
"$tool" play "$game" --steps 0 >/dev/null 2>&1; [ $? = 2 ] || fail "--steps 0 accepted"
"$tool" play "$game" --shot >/dev/null 2>&1; [ $? = 2 ] || fail "--shot without a file accepted"
# --shot writes the last frame (tests/tool/play_shot_test.sh looks at the picture).
"$tool" play "$game" --steps 10 --shot "$dir/x.png" >/dev/null 2>&1 || fail "--shot failed"
[ -s "$dir/x.png" ] || fail "--shot wrote no file"

# Input as some editors write it: a byte order mark and CR LF line ends.
out=$(printf '\xef\xbb\xbfwait 200\r\nkey Enter\r\n' | "$tool" play "$game" --input - --until-idle)
[ $? = 0 ] || fail "input with a byte order mark: exit code"
case "$out" in *'"B": 2'*) ;; *) fail "input with a byte order mark: $out" ;; esac
# A choice beyond the open dialog's entries is a bad input line, found when it is played.
err=$(printf 'wait 200\nkey Enter\nkey Esc\nchoose 9\n' |
  "$tool" play "$game" --input - --until-idle 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] || fail "choose beyond the entries: exit $rc"
case "$err" in *"line 4: choose 9, but the open choice has 6 entries"*) ;;
  *) fail "choose beyond the entries message: $err" ;; esac
# A text for an input that never opens would hold the rest of the input back for ever.
err=$(printf 'wait 200\nkey Enter\ntype Alrik\n' | "$tool" play "$game" --input - --until-idle 2>&1 >/dev/null)
rc=$?
[ "$rc" = 2 ] || fail "type without a text input: exit $rc"
case "$err" in *"line 3: type waits for a text input"*) ;; *) fail "type without a text input: $err" ;; esac
# An overlay folder that cannot be made would lose every save unseen.
touch "$dir/plain"
"$tool" play "$game" --overlay "$dir/plain" >/dev/null 2>&1
[ $? = 2 ] || fail "--overlay on a file accepted"

# The message holds the run until Enter; without the key the steps run out with it open.
out=$(printf 'wait 200\n' | "$tool" play "$game" --input - --steps 300)
[ $? = 0 ] || fail "open message: exit code"
case "$out" in *'"Dialog": "Message"'*'"Lines": ["Hallo"]'*) ;; *) fail "open message: $out" ;; esac
case "$out" in *'"B": null'*'"Result": "running"'*'"Steps": 300'*) ;; *) fail "open message world: $out" ;; esac
out=$(printf 'wait 200\nkey Enter\n' | "$tool" play "$game" --input - --until-idle)
case "$out" in *'"B": 2'*'"Result": "ended"'*) ;; *) fail "message answered: $out" ;; esac

# A run that ends in an error: exit 1, with the script and line.
printf 'BEGIN\r\nTANZEN\r\nEND\r\n' > "$game/autoexec.skr"
out=$("$tool" play "$game" --until-idle)
[ $? = 1 ] || fail "run error: exit code"
case "$out" in *'"Message": "Fehler in autoexec.skr, Zeile 2: Unbekannter Befehl!"'*) ;;
  *) fail "run error: $out" ;; esac

# The sample game to its end, twice with the same seed: the same JSON; its folder unchanged.
sample="$src/games/zarvenia"
walk="$src/tests/play/zarvenia_walkthrough.txt"
sums() { (cd "$sample" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
before=$(sums)
"$tool" play "$sample" --input "$walk" --until-idle --seed 0 --overlay "$dir/ov" > "$dir/one.json"
rc=$?
[ "$rc" = 0 ] || fail "walkthrough: exit $rc"
"$tool" play "$sample" --input "$walk" --until-idle --seed 0 > "$dir/two.json"
cmp -s "$dir/one.json" "$dir/two.json" || fail "the same input and seed gave different JSON"
grep -q '^{"A": 3, "B": 0, "C": 2,' "$dir/one.json" || fail "walkthrough: quest not done: $(head -c 200 "$dir/one.json")"
grep -q '"Result": "error"' "$dir/one.json" && fail "walkthrough: a run ended in an error"
[ -f "$dir/ov/temp.tmp" ] || fail "--overlay did not keep the fight's file"
[ "$(sums)" = "$before" ] || fail "playing changed the game folder"
# A different seed still plays deterministically, run for run.
"$tool" play "$sample" --input "$walk" --steps 2000 --seed 9 > "$dir/a.json"
"$tool" play "$sample" --input "$walk" --steps 2000 --seed 9 > "$dir/b.json"
cmp -s "$dir/a.json" "$dir/b.json" || fail "seed 9 twice gave different JSON"

# Input that cannot apply is a bad input line with its number, or a clear refusal.
printf 'BEGIN\r\nA 1\r\nMSG "Hallo"\r\nB 2\r\nEND\r\n' > "$game/autoexec.skr"
while IFS='|' read -r input expected; do
  err=$(printf "$input" | "$tool" play "$game" --input - --until-idle 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 2 ] || fail "input '$input': exit $rc"
  case "$err" in *"$expected"*) ;; *) fail "input '$input': $err" ;; esac
done <<'CASES'
wait 200\nchoose 1\n|line 2: choose cannot answer a message that is open (a key closes it)
wait 200\ntype Alrik\n|line 2: type cannot answer a message that is open
wait 200\nkey Enter\nkey Esc\nchoose 3\n|line 4: choose 3, but that entry cannot be chosen now
wait 100000001\n|line 1: wait needs milliseconds from 0 to 100000000
CASES
out=$(printf 'wait 200\rkey Enter\r' | "$tool" play "$game" --input - --until-idle)
[ $? = 0 ] || fail "CR line ends: exit code"
case "$out" in *'"B": 2'*) ;; *) fail "CR line ends: $out" ;; esac
mkdir -p "$dir/folder"
for input in "" "$dir/folder" /dev/zero "$dir/none.txt"; do
  timeout 20 "$tool" play "$game" --input "$input" >/dev/null 2>&1
  rc=$?
  [ "$rc" = 2 ] || fail "--input '$input': exit $rc"
done
err=$(head -c 70000000 /dev/zero | timeout 20 "$tool" play "$game" --input - 2>&1 >/dev/null)
[ $? = 2 ] || fail "endless standard input accepted"
case "$err" in *"larger than 64 MB"*) ;; *) fail "endless standard input: $err" ;; esac

# Input longer than ten minutes plays to its end; a replay stops at its end; input left over
# at the last step is a warning and exit 1.
out=$(printf 'wait 650000\nkey Enter\n' | "$tool" play "$game" --input -)
[ $? = 0 ] || fail "long input: exit code"
case "$out" in *'"B": 2'*'"Steps": 65001'*) ;; *) fail "long input: $(echo "$out" | tail -c 300)" ;; esac
printf 'wait 1000\n' > "$dir/rec.txt"
out=$("$tool" play "$game" --replay "$dir/rec.txt")
case "$out" in *'"Steps": 100}'*) ;; *) fail "replay to its end: $(echo "$out" | tail -c 100)" ;; esac
err=$(printf 'wait 2000\nkey Enter\n' | "$tool" play "$game" --input - --steps 100 2>&1 >/dev/null)
[ $? = 1 ] || fail "input left over: exit code"
case "$err" in *"warning: -: the input from line 2 on is left over at step 100"*) ;; *) fail "input left over: $err" ;; esac
err=$(printf 'wait 2000\n' | "$tool" play "$game" --input - --steps 100 2>&1 >/dev/null)
[ $? = 1 ] || fail "a wait left over: exit code"
case "$err" in *"from line 1 on"*) ;; *) fail "a wait left over: $err" ;; esac
# A recording of "Hier spielen" starts its replay on that map and cell.
cp -r "$src/games/zarvenia" "$dir/here"
printf 'BEGIN\r\nADDCHARACTER 1\r\nEND\r\n' > "$dir/here/autoexec.skr"
out=$(printf 'here "karten\\eichenau.map" "karten\\eichenau.evn" 7 9\nwait 100\n' |
  "$tool" play "$dir/here" --input - --steps 10)
case "$out" in *'"PlayerX": 7, "PlayerY": 9'*) ;; *) fail "here: $(echo "$out" | grep -o '"Player[XY]": [0-9]*')" ;; esac
case "$out" in *'"MapName": "karten\\eichenau.map"'*) ;; *) fail "here: the map" ;; esac
# A recording made with the start menu replays with it: the game waits in the menu, and
# "Neues Spiel" starts autoexec.skr.
out=$(printf 'startmenu\nwait 100\n' | "$tool" play "$game" --input - --steps 20)
case "$out" in *'"A": null'*'"Dialog": "StartMenu"'*) ;; *) fail "startmenu: $out" ;; esac
out=$(printf 'startmenu\nwait 100\nchoose 1\nwait 100\n' | "$tool" play "$game" --input - --steps 40)
case "$out" in *'"A": 1'*'"Dialog": "Message"'*) ;; *) fail "startmenu, Neues Spiel: $out" ;; esac

if [ "$failures" != 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "play command: all checks passed"
