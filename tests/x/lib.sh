# Shared by the window-system tests: each test gets its own X server (Xvfb,
# 1024x768x24, on a free display) with openbox (or i3) managing it, runs
# the real tarnok-config binary inside and drives it with xdotool as a user
# would.
#
#   source "$(dirname "$0")/lib.sh"     # starts Xvfb + openbox
#   T_WM=i3 source .../lib.sh           # starts Xvfb + i3 (a tiling manager)
#   LIB_NO_X=1 source .../lib.sh        # temp dir and reporting only
#
# Environment: TARNOK_BIN (the binary), TARNOK_TOOLS (the helpers built from
# tests/tools/*.c), TARNOK_ARTIFACTS (where failure screenshots go; default
# ./x-artifacts under the directory the test runs in).
#
# Everything started here (X server, window manager, the tool) is killed and
# the temp dir removed when the test exits, however it exits.

set -u -o pipefail

T_NAME=$(basename "${0%.sh}")
T_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tarnok-${T_NAME}.XXXXXX") || { echo "cannot make a temp dir" >&2; exit 2; }
T_PASSED=0
T_FAILED=0
T_CASE=""
T_XVFB_PID=""
T_WM_PID=""
TOOL_PID=""
TOOL_STATUS=""
T_OTHER_PIDS=() # further programs a test started (see track_pid)
T_ARTIFACTS=${TARNOK_ARTIFACTS:-$PWD/x-artifacts}/$T_NAME
T_SHOTS=0
T_WM=${T_WM:-openbox} # the window manager start_x runs: openbox or i3
# A test whose screen is not lib.sh's own X server names here a command that
# writes the screen as a PNG to the file given as its argument.
T_GRAB=""

# A private runtime dir and home, so no user setting leaks in and Qt stays quiet.
export XDG_RUNTIME_DIR="$T_TMP/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export HOME="$T_TMP/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER
export LC_ALL=C

_kill_pid() { # pid: TERM, then KILL if it lingers; reaps our own children
    local pid=$1 i
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    kill "$pid" 2>/dev/null
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

_cleanup() {
    local rc=$?
    trap - EXIT INT TERM HUP
    _kill_pid "$TOOL_PID"
    local pid
    for pid in "${T_OTHER_PIDS[@]}"; do _kill_pid "$pid"; done
    _kill_pid "$T_WM_PID"
    _kill_pid "$T_XVFB_PID"
    rm -rf "$T_TMP"
    exit "$rc"
}
trap _cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# track_pid PID: a program the test started in the background, to be ended
# with the rest when the test exits.
track_pid() { T_OTHER_PIDS+=("$1"); }

# ---------------------------------------------------------------- reporting

log() { printf '%s\n' "$*" >&2; }

# case NAME: names the checks that follow in the report.
case_() { T_CASE=$1; log "--- $1"; }

pass() { T_PASSED=$((T_PASSED + 1)); log "ok   ${T_CASE:+$T_CASE: }$*"; }

fail() {
    T_FAILED=$((T_FAILED + 1))
    log "FAIL ${T_CASE:+$T_CASE: }$*"
    screenshot
}

# check DESCRIPTION COMMAND...: pass when the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# screenshot [NAME]: saves the screen for a look after a failure.
screenshot() {
    local grab=$T_GRAB
    if [ -z "$grab" ]; then
        [ -n "${DISPLAY:-}" ] && [ -n "$T_XVFB_PID" ] || return 0
        grab=_grab_x_root
    fi
    T_SHOTS=$((T_SHOTS + 1))
    [ "$T_SHOTS" -le 10 ] || return 0
    mkdir -p "$T_ARTIFACTS" 2>/dev/null || return 0
    local file="$T_ARTIFACTS/${1:-fail-$T_SHOTS}.png"
    if "$grab" "$file" 2>/dev/null; then log "     screenshot: $file"; fi
}
_grab_x_root() { import -window root "$1"; }

# finish: prints the tally and exits non-zero on any failure (or no checks).
finish() {
    if [ "$T_FAILED" -gt 0 ] && [ -n "$TOOL_PID" ] && [ -s "$T_TMP/tool.err" ]; then
        log "--- stderr of the tool:"
        head -c 4000 "$T_TMP/tool.err" >&2
    fi
    echo "$T_PASSED passed, $T_FAILED failed"
    if [ "$T_FAILED" -gt 0 ] || [ "$T_PASSED" -eq 0 ]; then exit 1; fi
    exit 0
}

# Fatal: a precondition the rest of the test needs did not hold.
die() {
    fail "$*"
    finish
}

# wait_until SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------- X server

_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

start_x() {
    local fdfile="$T_TMP/display" i
    case $T_WM in
        openbox) ;;
        i3)
            command -v i3 >/dev/null && command -v i3-msg >/dev/null ||
                die "i3 is not installed (Debian: i3-wm)"
            # i3_window reads i3's tree with perl's JSON::PP (i3-wm needs perl).
            perl -MJSON::PP -e 1 2>/dev/null || die "perl's JSON::PP is missing (Debian: perl)"
            ;;
        *) die "unknown window manager T_WM='$T_WM' (openbox or i3)" ;;
    esac
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$fdfile" >"$T_TMP/xvfb.log" 2>&1 &
    T_XVFB_PID=$!
    for i in $(seq 200); do
        grep -q '^[0-9][0-9]*$' "$fdfile" 2>/dev/null && break
        kill -0 "$T_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    local n
    n=$(head -n1 "$fdfile")
    if [ -z "$n" ]; then
        cat "$T_TMP/xvfb.log" >&2
        T_XVFB_PID=""
        die "Xvfb did not start"
    fi
    export DISPLAY=":$n"

    local wm_log="$T_TMP/$T_WM.log"
    if [ "$T_WM" = i3 ]; then
        # i3 as a user has it who took its stock settings and added no key
        # bindings of their own (so no Alt+F4; focus follows the mouse).
        printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' >"$T_TMP/i3.config"
        i3 -c "$T_TMP/i3.config" >"$wm_log" 2>&1 &
    else
        # The stock openbox setup, as a user who never changed it has (its
        # debug output tells when it has reloaded its key bindings, below).
        openbox --sm-disable --debug >"$wm_log" 2>&1 &
    fi
    T_WM_PID=$!
    if ! wait_until 15 _wm_running; then
        cat "$wm_log" >&2
        die "$T_WM did not take the screen"
    fi
    # openbox announces itself before it handles map requests, and a window
    # mapped in that gap stays unmapped for good: wait until it has framed a
    # probe window. (i3 frames every window too, tiled or floating.)
    local wm_ready
    wm_ready=$(tool_bin wm-ready) || exit 1
    if ! "$wm_ready" 15; then
        cat "$wm_log" >&2
        die "$T_WM does not manage new windows"
    fi
    # The first key xdotool sends on a fresh server changes the keyboard
    # map, and openbox then drops and takes again its key bindings: a key
    # that arrives meanwhile (Alt+F4, say) is lost. Send a harmless one
    # first and wait until openbox has its bindings back.
    xdotool key shift
    if [ "$T_WM" = openbox ]; then
        wait_until 3 grep -q 'Reloading keyboard bindings' "$wm_log" ||
            log "     (openbox did not say that it reloaded its key bindings)"
    fi
    # The pointer starts somewhere harmless.
    xdotool mousemove 1000 10
}

# ---------------------------------------------------------------- i3
# i3 keeps _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST_STACKING, and its frames
# read with xwininfo as openbox's do; whether a window floats or is tiled,
# and where its own focus is, only its tree says, read through its IPC
# socket (named in the root property I3_SOCKET_PATH).

i3_socket() { xprop -root I3_SOCKET_PATH 2>/dev/null | sed -n 's/^I3_SOCKET_PATH(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# i3_window WID: "FLOATING FOCUSED" of the i3 container holding that X
# window: FLOATING is i3's word (auto_on or user_on when floating, auto_off
# or user_off when tiled), FOCUSED 1 or 0. Nothing when i3 does not hold it.
i3_window() {
    local sock
    sock=$(i3_socket)
    [ -n "$sock" ] || return 1
    i3-msg -s "$sock" -t get_tree 2>/dev/null | perl -MJSON::PP -e '
        my $want = shift;
        my $tree = eval { decode_json(do { local $/; <STDIN> }) } or exit 1;
        my @todo = ($tree);
        while (my $n = shift @todo) {
            if (defined $n->{window} && $n->{window} == $want) {
                print "$n->{floating} ", ($n->{focused} ? 1 : 0), "\n";
                exit 0;
            }
            push @todo, @{$n->{nodes} || []}, @{$n->{floating_nodes} || []};
        }
        exit 1' "$1"
}

i3_floats() { case $(i3_window "$1") in auto_on* | user_on*) return 0 ;; esac; return 1; }
i3_focused() { [ "$(i3_window "$1" | cut -d' ' -f2)" = 1 ]; }

# ---------------------------------------------------------------- the tool

# start_tool [ARGS...]: runs the binary in the background; sets TOOL_PID.
start_tool() {
    [ -x "${TARNOK_BIN:-}" ] || die "TARNOK_BIN is not an executable: '${TARNOK_BIN:-}'"
    (cd "$T_TMP" && exec "$TARNOK_BIN" "$@") >"$T_TMP/tool.out" 2>"$T_TMP/tool.err" &
    TOOL_PID=$!
    TOOL_STATUS=""
}

tool_running() { [ -n "$TOOL_PID" ] && kill -0 "$TOOL_PID" 2>/dev/null && [ -z "$TOOL_STATUS" ]; }

# wait_tool_exit SECONDS: waits for the tool to end; sets TOOL_STATUS.
wait_tool_exit() {
    local limit=$1
    wait_until "$limit" _tool_gone || return 1
    wait "$TOOL_PID" 2>/dev/null
    TOOL_STATUS=$?
    return 0
}
_tool_gone() {
    # A zombie still answers kill -0; its state letter says it has ended.
    local stat
    stat=$(cat "/proc/$TOOL_PID/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    case $stat in Z* | X*) return 0 ;; esac
    return 1
}

# wait_window TITLE [SECONDS]: prints the id of the first visible window with
# exactly that title (a regex is fine too).
# (xdotool's own --sync gives up for good when a window it looks at goes
# away mid-search, as the tool's and the window manager's windows come and
# go: the search is polled instead.)
wait_window() {
    local title=$1 limit=${2:-30}
    WAIT_WINDOW_ID=""
    wait_until "$limit" _find_window "$title" || return 1
    echo "$WAIT_WINDOW_ID"
}
_find_window() {
    WAIT_WINDOW_ID=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$WAIT_WINDOW_ID" ]
}

# to_dec ID: window id in decimal, whatever base it came in.
to_dec() { printf '%d\n' "$1"; }

# root_windows PROPERTY: the window ids in a root property, decimal, in order.
root_windows() {
    xprop -root "$1" 2>/dev/null | sed -n 's/^[^#]*# //p' | tr ',' '\n' |
        while read -r w; do [ -n "$w" ] && to_dec "$w"; done
}

client_list() { root_windows _NET_CLIENT_LIST; }
stacking_list() { root_windows _NET_CLIENT_LIST_STACKING; }

# index_in_stacking WID: 0 is the bottom; nothing if not listed.
index_in_stacking() {
    stacking_list | awk -v w="$1" '$1 == w { print NR - 1; exit }'
}

# above A B: A is stacked above B.
above() {
    local a b
    a=$(index_in_stacking "$1")
    b=$(index_in_stacking "$2")
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}

# window_pid WID: _NET_WM_PID, or nothing.
window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p'; }

# window_class WID: the WM_CLASS strings, one line.
window_class() { xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([^)]*) = //p'; }

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# tool_clients: the managed windows (the ones a task bar would list) that
# belong to the tool, by its pid or its WM_CLASS.
tool_clients() {
    local w
    for w in $(client_list); do
        if [ -n "$TOOL_PID" ] && [ "$(window_pid "$w")" = "$TOOL_PID" ]; then
            echo "$w"
        elif window_class "$w" | grep -q '"tarnok-config"'; then
            echo "$w"
        fi
    done
}

# window_state WID: the _NET_WM_STATE atoms, one a line.
window_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr ',' '\n' | tr -d ' '
}

active_window() { root_windows _NET_ACTIVE_WINDOW | head -n1; }

# geometry WID: "X Y W H" of the client area, X and Y absolute on the screen
# (openbox reparents into a frame, so the window's own x,y are frame-relative).
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/  { w = $NF }
        /^ *Height:/ { h = $NF }
        END { if (w != "") print x, y, w, h; else exit 1 }'
}

# position WID: "X Y" only.
position() { geometry "$1" | cut -d' ' -f1,2; }

# ---------------------------------------------------------------- input
# openbox needs a moment between the steps of a drag to start its move; a
# drag sent in one burst makes it start late and swallow the next click.

# move_to X Y: the pointer to a screen point. (xdotool's mousemove --sync
# waits 15 s when the pointer is already there, so that case is left out.)
move_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ] && return 0
    xdotool mousemove --sync "$1" "$2"
}

click() { move_to "$1" "$2"; xdotool sleep 0.05 click 1 sleep 0.05; }
press() { move_to "$1" "$2"; xdotool sleep 0.05 mousedown 1 sleep 0.05; }
release() { xdotool mouseup 1 sleep 0.05; }

# drag X Y DX DY [BUTTON]: press at X,Y, move by DX,DY in a few steps,
# release (the left button unless told).
drag() {
    local x=$1 y=$2 dx=$3 dy=$4 b=${5:-1}
    move_to "$x" "$y"
    xdotool sleep 0.05 mousedown "$b" sleep 0.1 \
        mousemove $((x + dx / 4)) $((y + dy / 4)) sleep 0.05 \
        mousemove $((x + dx / 2)) $((y + dy / 2)) sleep 0.05 \
        mousemove $((x + dx)) $((y + dy)) sleep 0.1 \
        mouseup "$b" sleep 0.1
}

# rgb_at X Y: the screen's colour there as "R G B", 0..255 each. (import
# reports a 16-bit pixel on this server; asking for depth 8 keeps the
# numbers comparable with the pictures.)
rgb_at() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# pixel_at X Y: the screen's colour there, "#RRGGBB".
pixel_at() {
    local r g b
    read -r r g b <<<"$(rgb_at "$1" "$2")"
    [ -n "${b:-}" ] && printf '#%02X%02X%02X\n' "$r" "$g" "$b"
}

# tool helper programs
tool_bin() {
    local p="${TARNOK_TOOLS:-}/$1"
    [ -x "$p" ] || die "helper $1 not built (TARNOK_TOOLS='${TARNOK_TOOLS:-}')"
    echo "$p"
}

if [ -z "${LIB_NO_X:-}" ]; then
    start_x
fi
