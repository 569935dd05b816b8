#!/bin/sh
# run.sh without a display stops at once and names xvfb-run, before it sets up or builds
# anything; with one it goes on to the setup. A copy of run.sh runs in a scratch tree whose
# setup script and cmake only note that they were called.
# Usage: run_without_display_test.sh RUN_SH
set -eu
RUN=$1
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$DIR/tree/scripts" "$DIR/bin"
cp "$RUN" "$DIR/tree/scripts/run.sh"
printf '#!/bin/sh\necho setup >>"%s/called"\n' "$DIR" >"$DIR/tree/scripts/setup.sh"
printf '#!/bin/sh\necho "cmake $*" >>"%s/called"\n' "$DIR" >"$DIR/bin/cmake"
chmod +x "$DIR/tree/scripts/setup.sh" "$DIR/bin/cmake"

rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$DIR/bin:$PATH" \
  sh "$DIR/tree/scripts/run.sh" >"$DIR/out" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || fail "run.sh without a display reported success"
grep -q "xvfb-run" "$DIR/out" || fail "no hint at xvfb-run: $(cat "$DIR/out")"
[ ! -e "$DIR/called" ] || fail "run.sh went on to: $(cat "$DIR/called")"

# With a display it sets up and builds the editor and the tool (the editor it then starts is
# missing in the scratch tree).
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99 PATH="$DIR/bin:$PATH" \
  sh "$DIR/tree/scripts/run.sh" >"$DIR/out" 2>&1 || true
[ "$(head -n 1 "$DIR/called" 2>/dev/null)" = setup ] || fail "with a display run.sh did not set up"
grep -q "^cmake --build .*zarvenia-editor" "$DIR/called" || fail "the editor was not built"
grep -q "^cmake --build .*zarvenia-tool" "$DIR/called" || fail "zarvenia-tool was not built"
echo ok
