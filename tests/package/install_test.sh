#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, unpacks it into a scratch
# root (no root rights needed, nothing touches the system), checks what it holds and that its
# launcher entry, software-centre data and manual page validate, and runs the installed game
# headless from a folder outside the checkout with a short script.
#
#   install_test.sh BUILD_DIR
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(realpath "$1")
checkout=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
app=org.rustmere.Rustmere

tmp=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" > "$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
deb=$(find "$tmp/pkg" -maxdepth 1 -name 'rustmere_*.deb' | head -n 1)
if [ -z "$deb" ]; then
  echo "FAIL: cpack made no rustmere_*.deb in $tmp/pkg" >&2
  exit 1
fi
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# What the package holds: every path it must, and nothing from the checkout's developer side.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$tmp/files"
for want in /usr/bin/rustmere \
  /usr/share/rustmere/db.sqlite /usr/share/rustmere/localisation.csv /usr/share/rustmere/scene/yard.json \
  /usr/share/rustmere/sprites/map.svg /usr/share/rustmere/sounds/music_yard.ogg \
  /usr/share/applications/$app.desktop /usr/share/metainfo/$app.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$app.svg \
  /usr/share/icons/hicolor/48x48/apps/$app.png /usr/share/icons/hicolor/128x128/apps/$app.png \
  /usr/share/icons/hicolor/256x256/apps/$app.png /usr/share/man/man6/rustmere.6.gz; do
  grep -qxF "$want" "$tmp/files" || fail "the package lacks $want"
done
grep -q 'README.md$' "$tmp/files" && fail "the package holds a README of the sources"

# The runtime libraries come from the program's links; the fonts are read by path.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 fonts-dejavu-core; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"

desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "the .desktop file does not validate"
grep -qx 'Categories=Game;Simulation;' "$root/usr/share/applications/$app.desktop" || fail "the categories are not Game;Simulation;"
if ! appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" > "$tmp/appstream.log" 2>&1; then
  cat "$tmp/appstream.log" >&2
  fail "the metainfo does not validate"
fi
for size in 48 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  w=$((16#${header:32:8}))
  h=$((16#${header:40:8}))
  [ "${w}x${h}" = "${size}x${size}" ] || fail "the ${size}px icon is ${w}x${h}"
done
if command -v man > /dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/rustmere.6.gz" 2>&1 > "$tmp/man.txt")
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
  grep -q 'run a salvage yard' "$tmp/man.txt" || fail "the manual page does not render"
fi

# The installed game, from a folder outside the checkout, with no assets folder named to it:
# it must find its own copy from where its program is.
play="$tmp/elsewhere"
mkdir -p "$play"
cd "$play"
env -u RUSTMERE_ASSETS XDG_DATA_HOME="$tmp/xdg-data" XDG_CONFIG_HOME="$tmp/xdg-config" XDG_STATE_HOME="$tmp/xdg-state" \
  "$root/usr/bin/rustmere" --headless --seed 1 --now "2024/05/01 08:00:00" --script - > "$tmp/out" 2> "$tmp/err" <<'SCRIPT'
state
click StatusBar ButtonSettings
state
screenshot settings.png 640 360
SCRIPT
rc=$?
[ "$rc" = 0 ] || fail "the installed game exited $rc"
[ "$(wc -l < "$tmp/out")" = 2 ] || fail "$(wc -l < "$tmp/out") state lines, expected 2"
grep -q '"company":{"id":1,"name":"Orvel Garage"}' "$tmp/out" || fail "no company in the state line"
grep -q '"type":"Settings"' "$tmp/out" || fail "the settings did not open"
[ "$(od -An -tx1 -N8 settings.png 2>/dev/null | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no screenshot settings.png"
[ -f "$tmp/xdg-data/rustmere/db.sqlite" ] || fail "no save in \$XDG_DATA_HOME/rustmere"
log="$tmp/xdg-state/rustmere/rustmere.log"
grep -qF "assets folder $root/usr/share/rustmere," "$log" 2>/dev/null || fail "the installed game did not read the installed assets: $(grep -F 'assets folder' "$log" 2>/dev/null)"
grep -qF "$checkout" "$log" && fail "the installed game's log names the checkout: $(grep -F "$checkout" "$log" | head -n 1)"

if [ $failures -gt 0 ]; then
  echo "---- files ----" >&2
  cat "$tmp/files" >&2
  echo "---- stderr ----" >&2
  tail -n 40 "$tmp/err" >&2
  exit 1
fi
echo "ok: $(wc -l < "$tmp/files") paths installed, validated, and the installed game ran from $play"
