#!/usr/bin/env bash
# Tries the README's two commands as a new user would, on a fresh Debian 12 machine:
# builds a minimal Debian 12 root (mmdebstrap) in a temporary folder, copies a clean
# clone of this repository's committed HEAD into it, and runs there
#   1. the run command, with the program started offscreen and asked to quit once its
#      main window is shown (so that the check ends by itself),
#   2. the test command,
#   3. the Debian package build,
# and then installs that package into a second, untouched copy of the fresh root and
# runs both programs from it. Prints what failed; exit status 0 only when all passed.
# Run as root. Not part of CI: it downloads a few hundred megabytes of packages and
# takes a while. `--keep` leaves the roots in place for a look afterwards.
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
keep=false
[ "${1:-}" = --keep ] && keep=true

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine-check: run as root" >&2
  exit 2
fi
if ! command -v mmdebstrap >/dev/null; then
  echo "Installing mmdebstrap"
  { apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap >/dev/null; } ||
    { echo "fresh-machine-check: cannot install mmdebstrap" >&2; exit 2; }
fi

work=$(mktemp -d /var/tmp/skiagraf-fresh-XXXXXX)
log=$work/log
mkdir -p "$log"
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null; done
  if $keep; then echo "Kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The same package sources as this machine, so that the fresh root reaches what it does.
mirrors=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && mirrors+=("$f")
done

failed=()
started=$SECONDS
step() {  # name, command...
  local name=$1 t=$SECONDS
  shift
  echo "== $name"
  if "$@" >"$log/$name.log" 2>&1; then
    echo "   passed in $((SECONDS - t)) s"
  else
    echo "   FAILED in $((SECONDS - t)) s; the last lines of $log/$name.log:"
    tail -n 40 "$log/$name.log" | sed 's/^/   | /'
    failed+=("$name")
  fi
}

attach() {  # root: the kernel file systems and name resolution a machine has
  local root=$1
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
  mount --bind /dev "$root/dev" && mounted+=("$root/dev")
  mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666 && mounted+=("$root/dev/pts")
  mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

in_root() {  # root, shell command: run as root's login in the fresh machine
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb /bin/bash -c "$*"
}

step bootstrap mmdebstrap --variant=minbase bookworm "$work/base" "${mirrors[@]}"
if [ ! -x "$work/base/bin/bash" ]; then
  echo "fresh-machine-check: no fresh root could be made" >&2
  exit 1
fi
cp -a "$work/base" "$work/build-root"
cp -a "$work/base" "$work/install-root"
attach "$work/build-root"
attach "$work/install-root"

step clone git clone -q --no-hardlinks "$here" "$work/build-root/root/skiagraf"
step run-command in_root "$work/build-root" \
  'cd /root/skiagraf && QT_QPA_PLATFORM=offscreen timeout 3000 bash tools/setup.sh run --quit-after-start'
step test-command in_root "$work/build-root" 'cd /root/skiagraf && bash tools/setup.sh test'
step package in_root "$work/build-root" 'cd /root/skiagraf && bash tools/setup.sh package'

deb=$(ls "$work"/build-root/root/skiagraf/build/skiagraf_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  cp "$deb" "$work/install-root/root/"
  step install-package in_root "$work/install-root" \
    'cd /root && apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./skiagraf_*.deb'
  step installed-cli in_root "$work/install-root" \
    'cd /tmp && skiagraf-cli sun --mode riseset --date 2027-06-21'
  step installed-program in_root "$work/install-root" \
    'cd /tmp && QT_QPA_PLATFORM=offscreen timeout 120 skiagraf --quit-after-start'
else
  echo "== install-package"
  echo "   FAILED: no skiagraf_*.deb was built"
  failed+=(install-package)
fi

echo
echo "Fresh-machine check took $((SECONDS - started)) s."
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]} (logs in $log)"
  keep=true
  exit 1
fi
echo "All steps passed."
