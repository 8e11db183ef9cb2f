#!/usr/bin/env bash
# How long Close on the main window takes to end the tool: from the release
# of the mouse button to the process gone, on a private Xvfb + openbox.
#
#   bench/close.sh [RUNS]          RUNS defaults to 10
#
# Three cases: nothing copied; the text copied with no clipboard manager
# running; the text copied with a clipboard manager running (the tool hands
# the text to it before it ends, and waits for it to take it).
#
# Env: BUILD_DIR (default build/default), or TARNOK_BIN and TARNOK_TOOLS.
set -u -o pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
export TARNOK_BIN=${TARNOK_BIN:-$build/tarnok-config}
export TARNOK_TOOLS=${TARNOK_TOOLS:-$build/tests/tools}
export TARNOK_SOURCE_DIR=${TARNOK_SOURCE_DIR:-$here/..}
runs=${1:-10}

source "$here/../tests/x/lib.sh"
source "$here/../tests/x/forms.sh"

now_us() { echo $(($(date +%s%N) / 1000)); }

# one_close COPY: prints the microseconds from the release on Close to the
# tool's end.
one_close() {
    start_forms
    if [ "$1" = copy ]; then
        open_script || die "no Script window"
        copy_all "$T_TMP/copied.txt" || die "the copy did not reach the clipboard"
        click_in "$SCRIPT" 184 264
        wait_until 5 gone Form10 || die "the Script window did not close"
    fi
    local rx ry x y t0 t1
    read -r rx ry <<<"$CLOSE_AT"
    read -r x y <<<"$(position "$FORM")"
    press $((x + rx)) $((y + ry))
    t0=$(now_us)
    xdotool mouseup 1
    while ! _tool_gone; do :; done
    t1=$(now_us)
    wait_tool_exit 5 || die "the tool did not end"
    [ "$TOOL_STATUS" -eq 0 ] || die "the tool ended with $TOOL_STATUS"
    wait_until 5 _no_tool_clients || true
    echo $((t1 - t0))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-36s %10s %10s %10s\n' case "median ms" "min ms" "max ms"
for c in "nothing copied:none" "copied, no clipboard manager:copy" "copied, a clipboard manager runs:manager"; do
    name=${c%:*} kind=${c##*:}
    [ "$kind" = manager ] && start_clipboard_manager "$T_TMP/kept.txt"
    : >"$T_TMP/times"
    for _ in $(seq "$runs"); do
        one_close "$([ "$kind" = none ] && echo none || echo copy)" >>"$T_TMP/times"
    done
    [ "$kind" = manager ] && stop_clipboard_manager
    printf '%-36s %10.1f %10.1f %10.1f\n' "$name" \
        "$(median <"$T_TMP/times" | awk '{ print $1 / 1000 }')" \
        "$(sort -n "$T_TMP/times" | head -n1 | awk '{ print $1 / 1000 }')" \
        "$(sort -n "$T_TMP/times" | tail -n1 | awk '{ print $1 / 1000 }')"
done
