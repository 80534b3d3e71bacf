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
# A prefix is ready only once wineboot has finished and its wineserver has ended: a prefix
# whose making was cut short has system.reg too, and breaks later runs in odd ways.
ready=$WINEPREFIX/.zestawak-ready
(
  flock 9
  if [ ! -f "$ready" ]; then
    # Wine's errors go to a file, shown only when the prefix cannot be made.
    log=$WINEPREFIX.boot.log
    if ! { WINEDEBUG=fixme-all wineboot -i && wineserver -w; } >"$log" 2>&1; then
      echo "wine-run: the Wine prefix $WINEPREFIX could not be made; Wine said:" >&2
      cat "$log" >&2
      exit 1
    fi
    touch "$ready"
    rm -f "$log"
  fi
) 9>"$WINEPREFIX.lock"
[ "${1:-}" = --prepare ] && exit 0
exec wine "$@"
