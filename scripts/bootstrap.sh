#!/usr/bin/env bash
# bootstrap.sh [test] [bench] [run]
# Installs what the build needs on a fresh Debian machine, and with each named
# set its extras: test (Wine, the X display, the fuzzer), bench (NSIS), run (a
# real desktop session's tools). Run as root; safe to run again (it only adds
# what is missing).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
third_party="$here/third_party"
zlib_version="1:1.2.13.dfsg-1"

packages=(
  g++-mingw-w64-i686 libz-mingw-w64-dev libstb-dev googletest
  cmake ninja-build python3 dpkg-dev
  # the skin's art is drawn at build time
  python3-pil fonts-wqy-microhei
)
for set in "$@"; do
  case $set in
    test) packages+=(wine wine32:i386 wine64 xvfb xauth openbox zip p7zip-full libarchive-tools
                     clang libclang-rt-14-dev xdotool) ;;
    bench) packages+=(wine wine32:i386 wine64 nsis) ;;
    run) packages+=(wine wine32:i386 wine64 xvfb xauth openbox x11-utils
                    xdotool imagemagick) ;;
    *) echo "bootstrap: unknown set '$set' (test, bench, run)" >&2; exit 2 ;;
  esac
done

missing=()
have_i386=$(dpkg --print-foreign-architectures | grep -c '^i386$' || true)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

need_update=0
if [ "$have_i386" = 0 ]; then
  dpkg --add-architecture i386
  need_update=1
fi
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
  sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# minizip comes only as part of zlib's source package; it is built by CMake,
# never committed.
if [ ! -f "$third_party/minizip/unzip.c" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -q --download-only "zlib=$zlib_version" >/dev/null \
     && dpkg-source -x --skip-patches zlib_*.dsc src >/dev/null)
  mkdir -p "$third_party/minizip"
  cp "$tmp"/src/contrib/minizip/{unzip.c,unzip.h,ioapi.c,ioapi.h,iowin32.c,iowin32.h,crypt.h,miniunz.c} \
     "$third_party/minizip/"
  rm -rf "$tmp"
fi
echo "bootstrap: ready"
