#!/usr/bin/env bash
# Makes a fresh demo in BUILDDIR/demo-database and runs the tool on it: the window when there is a
# display, otherwise the command line.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILDDIR" >&2
    exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
demo="$build/demo-database"

rm -rf "$demo"
"$scripts/make-demo.sh" "$build" "$demo"
export XDG_CONFIG_HOME="$demo/config"
export WINEPREFIX="$demo/wine"
export FIREBIRD_LOCK="$demo/firebird/lock"
export FIREBIRD_TMP="$demo/firebird/tmp"
# The demo's seedings are journalled beside it, not in the user's own undo journal.
export XDG_STATE_HOME="$demo/state"

window="$build/window/zestawak"
round_window="$build/round_window/zestawak-runda"
cli="$build/cli/zestawak-cli"

environment="XDG_CONFIG_HOME='$XDG_CONFIG_HOME' XDG_STATE_HOME='$XDG_STATE_HOME' WINEPREFIX='$WINEPREFIX' FIREBIRD_LOCK='$FIREBIRD_LOCK' FIREBIRD_TMP='$FIREBIRD_TMP'"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ]; then
    # Embedded Firebird opens the database for one program at a time: the round window after
    # the main window has closed.
    echo "The round window (preview all four systems, write, explain, undo) on this demo:"
    echo "  $environment '$round_window'"
    exec "$window"
fi

if [ -x "$window" ]; then
    echo "No display here. To open the window on this demo, on a machine with one run:"
else
    echo "The window is not built in $build. Once it is, open it on this demo with:"
fi
echo "  $environment '$window'"
echo "and the round window (preview all four systems, write, explain, undo) with:"
echo "  $environment '$round_window'"
echo "(or prefix it with xvfb-run to try it without a display). Meanwhile, the command line:"

status=0
for command in "settings" "tournaments" "seed --system halves --dry-run"; do
    echo
    echo "\$ zestawak-cli $command"
    # shellcheck disable=SC2086 # the command's words are meant to split
    "$cli" $command || status=$?
done
exit "$status"
