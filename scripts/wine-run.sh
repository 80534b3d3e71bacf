#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix $WINEPREFIX (made on first use; the test
# presets give each build its own), quietly and with UTF-8 arguments.
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS]
#   scripts/wine-run.sh --prepare       only makes the prefix
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${ZESTAWAK_CACHE:-$HOME/.cache/zestawak}/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export LC_ALL=C.UTF-8
# No window asking to install Mono or Gecko, and no desktop menu entries of the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=d}
# Folders of DLLs (Qt's, the mingw runtime's) for programs that run from the build tree:
# ZESTAWAK_WINE_DLL_PATHS=/a:/b, Unix paths, become WINEPATH.
if [ -n "${ZESTAWAK_WINE_DLL_PATHS:-}" ]; then
  IFS=: read -r -a dll_paths <<<"$ZESTAWAK_WINE_DLL_PATHS"
  for path in "${dll_paths[@]}"; do
    WINEPATH="${WINEPATH:+$WINEPATH;}Z:$path"
  done
  export WINEPATH
fi
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
) 9>"$WINEPREFIX.lock"
[ "${1:-}" = --prepare ] && exit 0
exec wine "$@"
