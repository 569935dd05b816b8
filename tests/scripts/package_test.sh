#!/bin/sh
# The Debian package, built from this build's programs and tried without installing it: lintian
# finds no error, the desktop entries and the AppStream data are valid, and in a scratch root
# the unpacked tool checks the installed sample game clean and the unpacked editor, started
# with a fresh home, copies the sample game once.
# usage: package_test.sh BUILD_DIR
set -u
build=$1
fail=0
say() { echo "$*"; fail=1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$build" || exit 1
rm -f zarvenia-editor_*_amd64.deb
if ! cpack -G DEB -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
deb=$(ls "$scratch"/cpack/zarvenia-editor_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$scratch/cpack.log"; echo "no zarvenia-editor_VERSION_amd64.deb"; exit 1; }

# Dependencies come from the binaries.
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || say "Depends lacks the Qt libraries: $(dpkg-deb -f "$deb" Depends)"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1
  if grep -q "^E:" "$scratch/lintian.txt"; then
    grep "^E:" "$scratch/lintian.txt"
    say "lintian reports errors"
  fi
else
  say "lintian is missing (scripts/setup.sh installs it)"
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/zarvenia-editor usr/bin/zarvenia-player usr/bin/zarvenia-tool \
         usr/share/zarvenia/games/zarvenia/autoexec.skr \
         usr/share/applications/org.zarvenia.Editor.desktop usr/share/applications/org.zarvenia.Player.desktop \
         usr/share/metainfo/org.zarvenia.Editor.metainfo.xml usr/share/metainfo/org.zarvenia.Player.metainfo.xml \
         usr/share/man/man1/zarvenia-tool.1.gz usr/share/doc/zarvenia-editor/copyright \
         usr/share/doc/zarvenia-editor/changelog.gz; do
  [ -e "$root/$f" ] || say "missing in the package: /$f"
done
for size in 16x16 32x32 48x48 256x256; do
  for app in zarvenia-editor zarvenia-player; do
    [ -s "$root/usr/share/icons/hicolor/$size/apps/$app.png" ] || say "missing icon $size $app"
  done
done
[ -e "$root/usr/bin/games" ] && say "the sample game must not lie beside the installed programs"

desktop-file-validate "$root"/usr/share/applications/*.desktop || say "desktop-file-validate fails"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$scratch/as.txt" 2>&1 ||
  { cat "$scratch/as.txt"; say "appstreamcli validate fails"; }

# The manual page is the tool's own help.
zcat "$root/usr/share/man/man1/zarvenia-tool.1.gz" | grep -q "export-tmx GAME MAP OUT.tmx" ||
  say "the manual page does not hold the tool's commands"

out=$("$root/usr/bin/zarvenia-tool" check "$root/usr/share/zarvenia/games/zarvenia" 2>&1)
[ $? -eq 0 ] || say "check of the installed sample game fails"
echo "$out" | grep -q "^error" && say "check reports errors: $(echo "$out" | grep '^error' | head -n 3)"

# The game screen's text is drawn with the installed font.
[ -s "$root/usr/share/zarvenia/fonts/DejaVuSans.ttf" ] || say "the game screen's font is missing"
[ -s "$root/usr/share/zarvenia/fonts/DejaVuSans-LICENSE.txt" ] || say "the font's licence is missing"
"$root/usr/bin/zarvenia-tool" play "$root/usr/share/zarvenia/games/zarvenia" --steps 60 \
  --overlay "$scratch/overlay" --shot "$scratch/shot.png" >"$scratch/play.log" 2>&1 ||
  { cat "$scratch/play.log"; say "the unpacked tool cannot play the sample game"; }

# A new user: a fresh home, the editor from the unpacked root. The copy is made before any
# window opens; the editor is then stopped.
home="$scratch/home"
mkdir -p "$home"
start_editor() {
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/zarvenia-editor" >"$scratch/editor.log" 2>&1 &
  pid=$!
  i=0
  while [ $i -lt 100 ] && [ ! -e "$home/.local/share/Zarvenia Editor/games/zarvenia/autoexec.skr" ]; do
    sleep 0.1; i=$((i + 1))
  done
  sleep 0.5
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
games="$home/.local/share/Zarvenia Editor/games"
start_editor
[ -e "$games/zarvenia/autoexec.skr" ] || { cat "$scratch/editor.log"; say "the first start did not copy the sample game"; }
echo "edited" >"$games/zarvenia/notiz.txt"
rm -f "$games/zarvenia/autoexec.skr.bak"
cp "$games/zarvenia/autoexec.skr" "$scratch/autoexec.before"
printf 'REM edited\r\n' >>"$games/zarvenia/autoexec.skr"
start_editor
[ "$(cat "$games/zarvenia/notiz.txt" 2>/dev/null)" = "edited" ] || say "the second start touched the user's games"
cmp -s "$games/zarvenia/autoexec.skr" "$scratch/autoexec.before" && say "the second start copied the sample again"
exit $fail
