# Sourced by the tool's end-to-end tests (sh, set -eu): stopping at the first failure, and
# running a command for its exit code with its output kept in $DIR/out and $DIR/err.
# The sourcing test sets DIR, its scratch folder, first.
fail() { echo "FAIL: $*" >&2; exit 1; }
expect_exit() {  # expect_exit CODE command...
  want=$1; shift
  set +e; "$@" >"$DIR/out" 2>"$DIR/err"; got=$?; set -e
  [ "$got" -eq "$want" ] || { cat "$DIR/out" "$DIR/err" >&2; fail "$* exited $got, expected $want"; }
}
expect_err() { grep -qF -- "$1" "$DIR/err" || { cat "$DIR/err" >&2; fail "stderr lacks: $1"; }; }
