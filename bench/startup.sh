#!/usr/bin/env bash
# Start-up time of the tool against a bare Qt program showing one frameless
# 415x306 window, each run as a whole process on a private Xvfb + openbox.
# The two start alternately so drift in the machine's load hits both alike.
#
#   bench/startup.sh [RUNS]          RUNS defaults to 15
#
# "content" is bare_window --content: the tool's first screen (backdrop,
# background, fields, captions in Tahoma) drawn with plain Qt widgets.
#
# Env: BUILD_DIR (default build/default); TARNOK_BIN, BARE_BIN, STARTUP_BIN
# override single paths. Prints per-run times (first_map_ms: the first window
# of any size, which tells start-up work from work between the tool's two
# windows), then the medians and the ratio tool / bare of the time to the
# 415x306 window mapped (goal: <= 1.2).
set -u -o pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
tool=${TARNOK_BIN:-$build/tarnok-config}
bare=${BARE_BIN:-$build/bench/bare_window}
startup=${STARTUP_BIN:-$build/bench/startup}
runs=${1:-15}
goal=1.2

for p in "$tool" "$bare" "$startup"; do
    [ -x "$p" ] || { echo "startup.sh: not built: $p" >&2; exit 2; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarnok-bench.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR=$tmp/runtime HOME=$tmp/home
mkdir -m 0700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER

# Each program starts on an X server and openbox of its own. A run is ended
# as soon as its 415x306 window is mapped, maybe while openbox is still
# taking in another window of it; the next process gets the same window ids,
# and openbox may then take a reused id for a window it has already seen
# and never map it. A program that always meets the state its own runs left
# meets the same state every time.
declare -A display
start_server() { # name
    : >"$tmp/display.$1"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display.$1" >"$tmp/xvfb.$1.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do
        grep -q '^[0-9][0-9]*$' "$tmp/display.$1" && break
        sleep 0.05
    done
    local n
    n=$(head -n1 "$tmp/display.$1")
    [ -n "$n" ] || { cat "$tmp/xvfb.$1.log" >&2; echo "startup.sh: Xvfb did not start" >&2; exit 2; }
    display[$1]=:$n
    DISPLAY=:$n openbox --sm-disable >"$tmp/openbox.$1.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        DISPLAY=:$n xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    DISPLAY=:$n xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "startup.sh: openbox did not start" >&2; exit 2; }
}
for which in tool bare content; do start_server "$which"; done

# settle NAME: that server's openbox has let go of the last run's windows,
# so that each start meets an idle window manager, as a user's does.
settle() {
    for _ in $(seq 100); do
        DISPLAY=${display[$1]} xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '# 0x' || break
        sleep 0.02
    done
    sleep 0.1
}

# One warm-up start of each, so the first timed run does not pay for a cold
# page cache alone.
DISPLAY=${display[tool]} "$startup" -- "$tool" >/dev/null 2>&1
DISPLAY=${display[bare]} "$startup" -- "$bare" >/dev/null 2>&1
DISPLAY=${display[content]} "$startup" -- "$bare" --content >/dev/null 2>&1

: >"$tmp/tool.txt"
: >"$tmp/bare.txt"
: >"$tmp/content.txt"
printf '%-5s %-6s %10s %10s %12s %10s\n' run prog map_ms expose_ms first_map_ms maxrss_kb
for i in $(seq "$runs"); do
    for which in tool bare content; do
        cmd=("$tool")
        [ "$which" = bare ] && cmd=("$bare")
        [ "$which" = content ] && cmd=("$bare" --content)
        settle "$which"
        if ! line=$(DISPLAY=${display[$which]} "$startup" -- "${cmd[@]}" 2>"$tmp/err"); then
            echo "startup.sh: run $i of $which failed: $(cat "$tmp/err")" >&2
            exit 1
        fi
        # map_ms=12.3 expose_ms=13.4 first_map_ms=8.1 maxrss_kb=45678
        row=$(echo "$line" | awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
            print v["map_ms"], v["expose_ms"], v["first_map_ms"], v["maxrss_kb"] }')
        echo "$row" >>"$tmp/$which.txt"
        printf '%-5s %-6s %10s %10s %12s %10s\n' "$i" "$which" $row
    done
done

median() { # column file
    sort -g -k"$1","$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "medians"
printf '%-6s %14s %14s %14s %14s\n' "" map_ms expose_ms first_map_ms maxrss_kb
for which in tool bare content; do
    printf '%-6s %14s %14s %14s %14s\n' "$which" "$(median 1 "$tmp/$which.txt")" \
        "$(median 2 "$tmp/$which.txt")" "$(median 3 "$tmp/$which.txt")" "$(median 4 "$tmp/$which.txt")"
done
tm=$(median 1 "$tmp/tool.txt")
bm=$(median 1 "$tmp/bare.txt")
ratio=$(awk -v a="$tm" -v b="$bm" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" -v g="$goal" 'BEGIN { print (r <= g) ? "within" : "over" }')
echo
echo "median time to the 415x306 window mapped: tool $tm ms, bare Qt $bm ms: ratio $ratio ($verdict the goal of ${goal}x), $runs runs each"
cm=$(median 1 "$tmp/content.txt")
echo "the same content in plain Qt (bare_window --content): $cm ms: tool / content $(awk -v a="$tm" -v b="$cm" 'BEGIN { printf "%.2f", a / b }')"
