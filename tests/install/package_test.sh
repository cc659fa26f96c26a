#!/usr/bin/env bash
# The desktop package end to end: the launcher entry and metainfo validate, `cmake --install`
# and the Debian package both lay out the usual folders, lintian finds nothing to say of
# the package, its manual page names every option --help does, and the installed binary
# runs headless from a scratch root, away from the build and source trees.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

app_id=app.twinplay.Twinplay
desktop-file-validate "$source/data/$app_id.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$build/data/$app_id.metainfo.xml" \
  || fail "metainfo does not validate"

expect_layout() {  # ROOT: the files an install must hold under ROOT/usr
  local root=$1
  for f in games/twinplay share/man/man6/twinplay.6.gz share/doc/twinplay/copyright share/doc/twinplay/changelog.gz \
           share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
           share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/128x128/apps/$app_id.png \
           share/icons/hicolor/256x256/apps/$app_id.png share/icons/hicolor/scalable/apps/$app_id.svg; do
    [[ -f "$root/usr/$f" ]] || fail "$root/usr/$f is missing"
  done
  for size in 48 128 256; do
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    local dims
    dims=$(od -An -tx1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | tr -d ' \n')
    [[ "$dims" == "$(printf '%08x%08x' "$size" "$size")" ]] || fail "the ${size}px icon is $dims"
  done
}

cmake --install "$build" --prefix "$scratch/prefix/usr" >/dev/null
expect_layout "$scratch/prefix"

(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$scratch"/package/twinplay_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in fonts-dejavu-core libsdl2-2.0-0 libsqlite3-0 libbullet; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$scratch/root"
expect_layout "$scratch/root"
# Errors and warnings fail; lintian's notes for information (I:) do not.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 \
  || fail "lintian: $(grep -v 'running with root privileges' "$scratch/lintian.txt")"
grep -E '^[EW]: ' "$scratch/lintian.txt" && fail "lintian has errors or warnings"

installed="$scratch/root/usr/games/twinplay"
manual=$(zcat "$scratch/root/usr/share/man/man6/twinplay.6.gz" | sed 's/\\-/-/g')
[[ "$manual" == .TH\ TWINPLAY\ 6* ]] || fail "the manual page is not twinplay(6): ${manual:0:80}"
for name in $("$installed" --help | grep -oE '(^|[ ,])--[a-z][a-z-]*' | tr -d ' ,' | sort -u) events; do
  grep -qF -- "$name" <<<"$manual" || fail "the manual page leaves out $name"
done
version=$("$installed" --version)
[[ "$version" == "twinplay $(dpkg-deb -f "$deb" Version)" ]] || fail "--version printed '$version'"
cd "$scratch"
"$installed" tower --headless --frames 30 --data-dir "$scratch/data" --report "$scratch/report.json" \
  || fail "the installed binary did not run"
grep -q '"game": *"tower"' "$scratch/report.json" || fail "no tower report: $(cat "$scratch/report.json")"
grep -q '"frames": *30' "$scratch/report.json" || fail "the report counts no 30 frames"
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes, installs and runs"
