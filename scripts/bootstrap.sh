#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmark need on a fresh
# Debian machine. Run as root; safe to run again (it only adds what is missing).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
third_party="$here/third_party"
zlib_version="1:1.2.13.dfsg-1"

packages=(
  g++-mingw-w64-i686 libz-mingw-w64-dev libstb-dev googletest
  wine wine32:i386 wine64 xvfb xauth xdotool imagemagick fonts-wqy-microhei
  cmake ninja-build python3 dpkg-dev nsis
  clang libclang-rt-14-dev
  python3-pil
  # the main job and the end-to-end tests: a window manager in the display,
  # xdpyinfo and xprop to find a display and a window manager on it
  openbox x11-utils
)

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
