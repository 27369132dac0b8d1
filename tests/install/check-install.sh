#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, and
# checks what a desktop and a user meet there: the layout, the desktop entry and the
# software-centre entry as their validators read them, the command-line program, and
# the desktop program finding its help pages from its prefix wherever it is started.
set -u
build=$1
prefix=$(mktemp -d /tmp/skiagraf-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
need() {  # program, Debian package
  command -v "$1" >/dev/null || { echo "FAILED: $1 is not installed: add the Debian package '$2' to test_packages in tools/setup.sh"; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAILED: cmake --install"; exit 1; }

for f in bin/skiagraf bin/skiagraf-cli share/skiagraf/skiagraf_d.html share/skiagraf/skiagraf_e.html \
         share/applications/skiagraf.desktop share/icons/hicolor/scalable/apps/skiagraf.svg \
         share/mime/packages/skiagraf.xml share/metainfo/org.skiagraf.skiagraf.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

out=$(desktop-file-validate "$prefix/share/applications/skiagraf.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
out=$(appstreamcli validate --no-net "$prefix/share/metainfo/org.skiagraf.skiagraf.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"
grep -q 'glob pattern="\*\.skiag"' "$prefix/share/mime/packages/skiagraf.xml" || fail "no *.skiag pattern in the MIME entry"
grep -q '^MimeType=application/x-skiagraf;' "$prefix/share/applications/skiagraf.desktop" || fail "the desktop entry does not open designs"

# Started from an unrelated folder, with a home of its own: the installed programs work,
# find their help in the prefix and keep their settings in the home, not in bin/.
home="$prefix/home"
mkdir -p "$home/work"
cd "$home/work" || exit 1
out=$(HOME="$home" XDG_CONFIG_HOME= "$prefix/bin/skiagraf-cli" sun --mode riseset --date 2027-06-21 2>&1) ||
  fail "skiagraf-cli sun exits with $?: $out"
echo "$out" | grep -q '21' || fail "skiagraf-cli sun printed no table: $out"
out=$(HOME="$home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/skiagraf" --quit-after-start 2>&1)
status=$?
[ $status -eq 0 ] || fail "skiagraf --quit-after-start exits with $status: $out"
echo "$out" | grep -q 'skiagraf_[de]\.html' && fail "the installed program misses its help pages: $out"
echo "$out" | grep -q "$home/.config/skiagraf/skiag.ini" || fail "the settings file is not looked for in the home: $out"
[ -e "$prefix/bin/skiag.ini" ] && fail "the installed program wrote its settings beside the executable"

[ $failures -eq 0 ] && echo "install tree: all checks passed"
exit $((failures > 0))
