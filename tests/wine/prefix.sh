#!/usr/bin/env bash
# prefix.sh start|stop <prefix-dir> <win64|win32>
# start: makes a fresh Wine prefix and keeps a persistent wineserver on it, so
# that every test process starts in milliseconds; stop: ends that server.
set -euo pipefail
action=$1 prefix=$2 arch=$3
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"winemenubuilder.exe=d;mscoree=d;mshtml=d"}

if [ "$action" = stop ]; then
  wineserver -k 2>/dev/null || true
  exit 0
fi

# Runs a command quietly; its output is shown when it fails.
quiet() {
  local log status=0
  log=$(mktemp)
  "$@" </dev/null >"$log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    echo "prefix.sh: '$*' failed with status $status:" >&2
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
quiet wineboot -i
wineserver -w

# The skin's font face is mapped to one that Linux has; nothing may wait on a
# crash dialog. With no debugger command, a process whose unhandled exception
# has passed every filter ends at once with the exception code (both registry
# views: 32-bit programs read their own under WOW64).
aedebug='Microsoft\Windows NT\CurrentVersion\AeDebug'
views=('Software')
[ "$arch" = win64 ] && views+=('Software\Wow6432Node')
reg=$(mktemp --suffix=.reg)
{
  printf '%s\r\n' \
    'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"微软雅黑"="WenQuanYi Micro Hei"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' \
    '"ShowCrashDialog"=dword:00000000' ''
  for view in "${views[@]}"; do
    printf '%s\r\n' "[HKEY_LOCAL_MACHINE\\$view\\$aedebug]" '"Debugger"=""' ''
  done
} | iconv -f UTF-8 -t UTF-16 > "$reg"

setsid wineserver -p </dev/null >/dev/null 2>&1 &
quiet wine regedit /S "Z:${reg//\//\\}"
rm -f "$reg"
quiet wine cmd /c exit
echo "wine prefix ready: $prefix ($arch)"
