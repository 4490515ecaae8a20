#!/usr/bin/env bash
# Runs a program in a Wine prefix of its own (scripts/with-wine: a fresh
# prefix in a temporary folder, stopped and removed at the end) where the
# built-in engine's COM servers are registered under their own ProgID and as
# "Excel.Application". Only such a prefix ever holds that alias. A PROGRAM
# ending in .exe runs under Wine, anything else (a script) as it is, with
# WINEPREFIX set; either within GRIDMORPH_WINE_TIMEOUT seconds (240).
#
#   run_registered.sh SERVER.exe INPROC.dll PROGRAM [ARG...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
(($# >= 3)) || { echo "usage: run_registered.sh SERVER.exe INPROC.dll PROGRAM [ARG...]" >&2; exit 2; }

exec "$root/scripts/with-wine" bash -c '
  set -euo pipefail
  server="$1" inproc="$2" program="$3"
  shift 3
  clsid="{870D7AFA-05D8-403B-B0D1-D2AE74997BC7}"
  # Windows paths with doubled backslashes, as .reg files write them.
  regPath() { winepath -w "$1" | sed "s/\\\\/\\\\\\\\/g"; }
  reg="$(dirname "$WINEPREFIX")/gridmorph-com.reg"
  {
    printf "Windows Registry Editor Version 5.00\r\n\r\n"
    printf "[HKEY_CLASSES_ROOT\\\\CLSID\\\\%s]\r\n@=\"Gridmorph embedded Excel (tests)\"\r\n\r\n" "$clsid"
    printf "[HKEY_CLASSES_ROOT\\\\CLSID\\\\%s\\\\LocalServer32]\r\n@=\"\\\\\"%s\\\\\"\"\r\n\r\n" "$clsid" "$(regPath "$server")"
    printf "[HKEY_CLASSES_ROOT\\\\CLSID\\\\%s\\\\InprocServer32]\r\n@=\"%s\"\r\n\"ThreadingModel\"=\"Apartment\"\r\n\r\n" \
      "$clsid" "$(regPath "$inproc")"
    printf "[HKEY_CLASSES_ROOT\\\\CLSID\\\\%s\\\\ProgID]\r\n@=\"Gridmorph.EmbeddedExcel\"\r\n\r\n" "$clsid"
    for progid in Gridmorph.EmbeddedExcel Excel.Application; do
      printf "[HKEY_CLASSES_ROOT\\\\%s\\\\CLSID]\r\n@=\"%s\"\r\n\r\n" "$progid" "$clsid"
    done
  } | { printf "\xff\xfe"; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  # The prefix goes on starting for some seconds after wineboot; its own
  # processes end when it is done, and so does its wineserver.
  wineserver -w
  wine regedit /s "$(winepath -w "$reg")"
  # Inside the caller'"'"'s own limit (CTest'"'"'s), so that the prefix is
  # always stopped.
  limit="${GRIDMORPH_WINE_TIMEOUT:-240}"
  case "$program" in
    *.exe) timeout -k 5 "$limit" wine "$program" "$@" ;;
    *) timeout -k 5 "$limit" "$program" "$@" ;;
  esac
' _ "$@"
