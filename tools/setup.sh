#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), configures and builds Skiagraf,
# then starts the program ("run", further arguments go to the program), runs every
# test ("test") or builds the Debian package ("package"). "fuzz" builds only the
# libFuzzer targets with clang and runs each for a minute (tools/fuzz-ci.sh).
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run|test|package|fuzz) ;;
  *) echo "usage: $0 run [PROGRAM ARGUMENTS] | test | package | fuzz" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SKIAGRAF_BUILD_DIR:-$here/build}

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev libjpeg62-turbo-dev
  fonts-liberation fonts-dejavu-core
  qt6-translations-l10n
)
# Every program a test starts: real readers of our plot files (ezdxf, hp2xx), the
# PDF-to-text reader of printed pages (poppler-utils), the validators of the desktop
# entry and the software-centre entry; a German locale (decimal comma) to show that
# files keep "."; and unshare (util-linux) with mount, which give the full-disk test of
# the coordinate list a small file system of its own.
test_packages=(python3-ezdxf hp2xx poppler-utils desktop-file-utils appstream locales libc-bin util-linux mount)
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the package depends on.
package_packages=(dpkg-dev file)
# The fuzz targets: clang, and libFuzzer with clang's sanitizer run-time libraries
# (libclang_rt.fuzzer-x86_64.a is in libclang-rt-14-dev, which clang only recommends;
# libclang-rt-dev depends on it).
fuzz_packages=(clang libclang-rt-dev)

wanted=("${packages[@]}")
[ "$mode" = test ] && wanted+=("${test_packages[@]}")
[ "$mode" = package ] && wanted+=("${package_packages[@]}")
[ "$mode" = fuzz ] && wanted+=("${fuzz_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# The fuzz targets are a build of their own (build-fuzz); the program is not built.
[ "$mode" = fuzz ] && exec bash "$here/tools/fuzz-ci.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

case "$mode" in
  run)
    exec "$build/gui/skiagraf" "${@:2}"
    ;;
  test)
    cd "$build"
    # Tests keep their scratch files in the build folder, so that two builds tested
    # at once (a normal and a sanitized one, or two checkouts) never share a folder.
    mkdir -p "$build/tmp"
    export TMPDIR="$build/tmp"
    exec ctest --output-on-failure -j "$(nproc)"
    ;;
  package)
    cd "$build"
    cpack -G DEB
    ;;
esac
