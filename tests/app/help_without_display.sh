#!/bin/sh
# --help and --version of the editor and the player answer on the terminal, with no display.
# usage: help_without_display.sh EDITOR PLAYER
set -u
fail=0
for prog in "$1" "$2"; do
  name=$(basename "$prog")
  for opt in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" "$opt" 2>/dev/null)
    code=$?
    [ "$code" -eq 0 ] || { echo "$name $opt: exit $code"; fail=1; }
    case "$opt" in
      --help) echo "$out" | grep -q "^usage: $name \[GAME\]" || { echo "$name --help: $out"; fail=1; } ;;
      --version) [ "$out" = "$name 1.0.5" ] || { echo "$name --version: $out"; fail=1; } ;;
    esac
  done
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" --bogus >/dev/null 2>&1
  code=$?
  [ "$code" -eq 2 ] || { echo "$name --bogus: exit $code, not 2"; fail=1; }
done
exit $fail
