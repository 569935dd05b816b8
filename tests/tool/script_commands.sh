#!/bin/bash
# End-to-end checks of `zarvenia-tool test-script` and `exec` on a small game folder.
# Usage: script_commands.sh PATH-TO-zarvenia-tool
set -u
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
game="$dir/Spiel"
mkdir -p "$game/Skripte"
. "$(dirname "$0")/count_failures.sh"

# Integer little-endian as printf escapes.
i16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }

printf 'BEGIN\r\nEND' > "$game/autoexec.skr"
# chars.dat: version 1, no doodad set, one character "Held" with HP 40 of 50, then the end byte.
rec="\\x04Held$(i16 40)$(i16 50)$(i16 5)$(i16 10)"
for _ in $(seq 16); do rec="$rec$(i16 0)"; done
printf "\\x01\\x00$rec\\x00" > "$game/chars.dat"
# items.dat: one visible item "Apfel".
printf '\x01\x00\x05Apfel\x00\x03\x00\x01\x00\x00\x02\x00\x00\x00\x00' > "$game/items.dat"

# --- test-script -------------------------------------------------------------------------
printf 'BEGIN\r\nIF [data character,1,HP]\\>=\\10\r\nMSG [data character,1,NAME]\r\nENDIF\r\nADDLISTITEM "x"\\1\r\nEND' \
  > "$game/Skripte/Test.skr"
out=$("$tool" test-script "$game" 'skripte\test.skr')
rc=$?
expected=$'Scriptanfang gefunden\nFalls [data character,1,HP] größer oder gleich 10 ist, dann ...\nNachricht \'Held\' wird angezeigt.\n(ende des Bedingungsatzes)\nDer UserListe wird das Objekt "x" hinzugefügt. Es erhällt den Wert 1.\nScript wird beendet.\nScript erfolgreich ausgeführt!'
[ "$rc" = 0 ] || fail "test-script success exit code $rc"
[ "$out" = "$expected" ] || fail "test-script lines:"$'\n'"$out"

out=$(printf 'BEGIN\r\nTANZEN\r\nEND' | "$tool" test-script "$game" -)
rc=$?
[ "$rc" = 1 ] || fail "test-script failure exit code $rc"
[ "$out" = $'Scriptanfang gefunden\nUnbekannter Befehl!' ] || fail "test-script failure lines: $out"

out=$(printf 'BEGIN\r\nADDLISTITEM "x"\r\nEND' | "$tool" test-script "$game" -)
[ "$(printf '%s\n' "$out" | tail -n 1)" = "Nicht genug Parameter!" ] || fail "closing line for 15: $out"

# --lines: each line after the script line it came from, the closing line after the line the
# run stopped at; the lines themselves unchanged.
out=$("$tool" test-script "$game" 'skripte\test.skr' --lines)
rc=$?
numbered=$(printf '%s\n' "$expected" | paste -d '' <(printf '1: \n2: \n3: \n4: \n5: \n6: \n6: \n') -)
[ "$rc" = 0 ] || fail "test-script --lines exit code $rc"
[ "$out" = "$numbered" ] || fail "test-script --lines:"$'\n'"$out"
while IFS='|' read -r script want code; do
  out=$(printf "$script" | "$tool" test-script "$game" - --lines)
  rc=$?
  [ "$rc" = "$code" ] || fail "test-script --lines exit code $rc for $script"
  [ "$out" = "$(printf "$want")" ] || fail "test-script --lines for $script: $out"
done <<'CASES'
BEGIN\r\n\r\nTANZEN\r\nEND|1: Scriptanfang gefunden\n3: Unbekannter Befehl!|1
' Kopf\r\nA 1\r\nEND|2: Das Script hat keinen Anfang. BEGIN Befehl fehlt|1
BEGIN\r\nA 1\r\nA 2|1: Scriptanfang gefunden\n2: Variable A wurd auf 1 gesetzt.\n3: Variable A wurd auf 2 gesetzt.\n3: Das Script hat kein Ende. END Befehl fehlt|1
' nichts|0: Das Script hat keinen Anfang. BEGIN Befehl fehlt|1
CASES

"$tool" test-script "$game" missing.skr >/dev/null 2>&1
[ $? = 1 ] || fail "test-script with a missing script must exit 1, as dump does"
"$tool" test-script "$dir/nowhere" autoexec.skr >/dev/null 2>&1
[ $? = 2 ] || fail "test-script with a missing game must exit 2"
"$tool" test-script "$game" >/dev/null 2>&1
[ $? = 2 ] || fail "test-script without NAME must exit 2"

# --- exec ---------------------------------------------------------------------------------
script=$'BEGIN\r\nA 5\r\nB "W\xf6rt"\r\nC [random 1,6]\r\nADDLISTITEM "Apfel"\\3\\2\r\nMSG "Hallo "[data character,1,NAME]\r\nCHANGE CHARACTER\\1\\HP\\99\r\nCHANGE ITEM\\1\\VISIBLE\\0\r\nSHOWLIST NOESC\r\nINPUTTEXT "Titel"\r\nD 1\r\nEND\r\nE 1'
out=$(printf '%s' "$script" | "$tool" exec "$game" - --seed 7)
rc=$?
[ "$rc" = 0 ] || fail "exec exit code $rc"
flat=$(printf '%s' "$out" | tr -d ' \n')
for want in '"Code":0' '"A":5' '"B":"Wört"' '"D":1' '"E":null' '"J":null' \
    '"UserList":[{"Doodad":2,"Text":"Apfel","Value":3}]' '"HP":50' '"Visible":false' \
    '{"Name":"ShowMessage","Args":["HalloHeld","8"]}' '{"Name":"SwitchScreen","Args":["20","True"]}' \
    '{"Name":"ShowTextInput","Args":["Titel",""]}' '"MapCells":[]' '"Party":[]'; do
  case "$flat" in
    *"$want"*) ;;
    *) fail "exec output lacks $want: $out" ;;
  esac
done
# The same seed gives the same run; the output is one JSON object.
again=$(printf '%s' "$script" | "$tool" exec "$game" - --seed 7)
[ "$out" = "$again" ] || fail "exec with one seed differs between runs"
case "$flat" in "{"*"}") ;; *) fail "exec output is not one object" ;; esac

out=$(printf 'BEGIN\r\nCHANGE PARTY\\1\\HP\\1\r\nEND' | "$tool" exec "$game" -)
rc=$?
[ "$rc" = 1 ] || fail "exec of a failing script must exit 1, got $rc"
case "$(printf '%s' "$out" | tr -d ' \n')" in *'"Code":12'*) ;; *) fail "exec failing code: $out" ;; esac

"$tool" exec "$game" - --seed >/dev/null 2>&1 </dev/null
[ $? = 2 ] || fail "exec --seed without a number must exit 2"
"$tool" exec "$game" - --seed x1 >/dev/null 2>&1 </dev/null
[ $? = 2 ] || fail "exec --seed with a bad number must exit 2"

"$tool" exec "$game" missing.skr >/dev/null 2>&1
[ $? = 1 ] || fail "exec with a missing script must exit 1"

# The headless view is as many columns wide as its 640 pixels hold tiles: with 16-pixel tiles
# the party member walks in from column 41 to column 39.
printf '\x01\x05t.bmp\x10\x00\x10\x00\x00\x00\x00\x00\x01\x00' > "$game/t.tle"
printf '\x01\x05t.tle\x00\x01\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00' > "$game/f.map"
out=$(printf 'BEGIN\r\nADDCHARACTER 1\r\nFIGHTINIT "f.map"\r\nFIGHTSTART\r\nEND' | "$tool" exec "$game" -)
flat=$(printf '%s' "$out" | tr -d ' \n')
case "$flat" in *'"X":41,'*'"Distance":2,'*) ;; *) fail "exec fight with 16-pixel tiles: $out" ;; esac
case "$flat" in *'"Distance":-'*) fail "a fighter walks a negative distance: $out" ;; esac
rm -f "$game/t.tle" "$game/f.map" "$game/temp.tmp"

# A long script that suspends on every line runs to its end.
{
  printf 'BEGIN\r\n'
  yes 'MSG "m"' | head -n 100000 | sed 's/$/\r/'
  printf 'A 1\r\nEND\r\n'
} > "$dir/lang.skr"
out=$("$tool" exec "$game" - < "$dir/lang.skr")
rc=$?
[ "$rc" = 0 ] || fail "exec of 100,000 suspending lines exit code $rc"
[ "$(printf '%s' "$out" | grep -c '"Name": "ShowMessage"')" = 100000 ] || fail "exec of 100,000 suspending lines: not every message shown"
case "$(printf '%s' "$out" | tr -d ' \n')" in *'"A":1,'*) ;; *) fail "exec of 100,000 suspending lines did not reach its end" ;; esac

# A fight on the sample game runs headless: the party is arranged in the default view.
sample="$(dirname "$tool")/games/zarvenia"
if [ -d "$sample" ]; then
  cp -r "$sample" "$dir/sample"
  fight=$'BEGIN\r\nADDCHARACTER 1\r\nFIGHTINIT "karten\\lichtung.map"\r\nADDENEMY 8\r\nFIGHTSTART\r\nEND'
  out=$(printf '%s' "$fight" | "$tool" exec "$dir/sample" - --seed 1)
  rc=$?
  flat=$(printf '%s' "$out" | tr -d ' \n')
  [ "$rc" = 0 ] || fail "exec of a fight exit code $rc: $out"
  case "$flat" in *'"Code":0'*'"FightMode":true'*) ;; *) fail "exec fight did not start: $out" ;; esac
fi

# --- exec --trace --------------------------------------------------------------------------
# One line per executed line (skipped ones not), before the JSON; then the JSON unchanged.
printf 'BEGIN\r\n\r\nA 5\r\nIF [a]\\=\\4\r\nB 1\r\nENDIF\r\nADDCHARACTER 1\r\nCHANGE PARTY\\1\\HP\\12\r\nEND' \
  > "$game/Skripte/Spur.skr"
out=$("$tool" exec "$game" 'skripte\spur.skr' --trace)
rc=$?
[ "$rc" = 0 ] || fail "exec --trace exit code $rc"
trace=$(printf '%s\n' "$out" | sed -n '1,/^{/p' | grep -v '^{')
expected_head=$'skripte\\spur.skr 1 BEGIN\nskripte\\spur.skr 3 A A=5\nskripte\\spur.skr 4 IF'
[ "$(printf '%s\n' "$trace" | head -3)" = "$expected_head" ] || fail "exec --trace head: $trace"
line5=$(printf '%s\n' "$trace" | sed -n 4p)
case "$line5" in 'skripte\spur.skr 7 ADDCHARACTER Party(1).NAME="Held" Party(1).STATE=1 Party(1).HP=40 '*) ;;
  *) fail "exec --trace ADDCHARACTER line: $line5" ;; esac
[ "$(printf '%s\n' "$trace" | sed -n 5p)" = 'skripte\spur.skr 8 CHANGE Party(1).HP=12' ] ||
  fail "exec --trace CHANGE line: $trace"
[ "$(printf '%s\n' "$trace" | sed -n 6p)" = 'skripte\spur.skr 9 END' ] || fail "exec --trace END: $trace"
plain=$("$tool" exec "$game" 'skripte\spur.skr')
[ "$(printf '%s\n' "$out" | sed -n '/^{/,$p')" = "$plain" ] || fail "exec --trace changes the JSON"
# The second script: a message, a text input and a map cell written through the world.
printf 'BEGIN\r\nMSG "Hallo"\r\nINPUTTEXT "Name"\r\nSAVING ON\r\nC [text]\r\nEND' > "$game/Skripte/Zwei.skr"
trace=$("$tool" exec "$game" 'skripte\zwei.skr' --trace | grep -v '^[ {}\[]' | grep '^skripte')
expected=$'skripte\\zwei.skr 1 BEGIN\nskripte\\zwei.skr 2 MSG\nskripte\\zwei.skr 3 INPUTTEXT\nskripte\\zwei.skr 4 SAVING SavingAllowed=True\nskripte\\zwei.skr 5 C C=""\nskripte\\zwei.skr 6 END'
[ "$trace" = "$expected" ] || fail "exec --trace of a suspending script: $trace"

# --- a script on standard input that is no file or never ends --------------------------
for c in test-script exec; do
  err=$("$tool" $c "$game" - < /dev/zero 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "$c - < /dev/zero: exit $rc"
  case "$err" in *"the script on standard input is no file"*) ;; *) fail "$c - < /dev/zero: $err" ;; esac
  err=$(head -c 70000000 /dev/zero | timeout 30 "$tool" $c "$game" - 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "$c with endless standard input: exit $rc"
  case "$err" in *"larger than 64 MB"*) ;; *) fail "$c with endless standard input: $err" ;; esac
done

if [ "$failures" != 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "all script command checks passed"
