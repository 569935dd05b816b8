#!/bin/bash
# Every command's --help: its usage on standard output, exit 0, every option of its details in
# its usage line, no escaped line ends; usage errors show the same usage.
# Usage: help_test.sh PATH-TO-zarvenia-tool
set -u
tool="$1"
. "$(dirname "$0")/count_failures.sh"

commands=$("$tool" help | sed -n 's/^  \([a-z-]*\) .*/\1/p' | grep -v '^help$')
[ "$(echo "$commands" | wc -l)" -ge 9 ] || fail "help lists too few commands: $commands"
for c in $commands; do
  for way in "$c --help" "$c -h" "$c somegame --help"; do
    out=$("$tool" $way 2>&1)
    rc=$?
    [ "$rc" = 0 ] || fail "$way: exit $rc"
    case "$out" in "usage: zarvenia-tool $c"*) ;; *) fail "$way: $out" ;; esac
    case "$out" in *'\n'*) fail "$way: an escaped line end: $out" ;; esac
  done
  # The usage runs up to the first line of the details, which start without indentation.
  usage=$("$tool" "$c" --help | awk 'NR == 1 || (/^ / && !done) { print; next } { done = 1 }')
  for opt in $("$tool" "$c" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
    case "$usage" in *"[$opt"*|*"| $opt"*) ;; *) fail "$c: the usage leaves out $opt: $usage" ;; esac
  done
done

# help itself answers --help like every command.
for way in "help --help" "help -h" "help help" "--help --help"; do
  out=$("$tool" $way 2>&1)
  rc=$?
  [ "$rc" = 0 ] || fail "$way: exit $rc"
  case "$out" in "usage: zarvenia-tool help [COMMAND]"*) ;; *) fail "$way: $out" ;; esac
done

# A usage error shows the usage as help does, on standard error, with real line ends.
err=$("$tool" play somegame --tanzen 2>&1 >/dev/null)
[ $? = 2 ] || fail "play with an unknown option"
case "$err" in *'\n'*) fail "play's usage error: an escaped line end: $err" ;; esac
case "$err" in *"unknown option --tanzen"*"usage: zarvenia-tool play GAME"*"--shot OUT.png"*) ;;
  *) fail "play's usage error: $err" ;; esac
err=$("$tool" exec 2>&1 >/dev/null)
case "$err" in *"usage: zarvenia-tool exec GAME NAME|- [--seed N] [--trace]"*) ;; *) fail "exec's usage: $err" ;; esac
err=$("$tool" export-web somegame out --tanzen 2>&1 >/dev/null)
[ $? = 2 ] || fail "export-web with an unknown option"
case "$err" in *'\n'*) fail "export-web's usage error: an escaped line end: $err" ;; esac
case "$err" in *"unknown option --tanzen"*"usage: zarvenia-tool export-web GAME OUT [--zip]"*) ;;
  *) fail "export-web's usage error: $err" ;; esac

[ "$failures" = 0 ] && echo "help_test: all passed"
exit $((failures > 0))
