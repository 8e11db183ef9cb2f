# On a Wayland desktop the tool runs through the desktop's XWayland, and
# the desktop's own X window manager (here weston's, a headless weston
# started with --xwayland) must show Form1 in front of the backdrop that
# owns it. That manager reads a window's owner only when the window is
# mapped: an owner mapped after its window, or an owner named after the
# map, leaves Form1 hidden behind the full-screen backdrop. What is on the
# screen is read from weston's own screenshot.
#
# Xwayland crashes here on an absolute pointer move (xdotool mousemove:
# headless weston has no pointer to warp), so this test moves the pointer
# with relative moves only and never uses move_to, click or click_in.
LIB_NO_X=1
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

command -v weston >/dev/null || die "weston is not installed (Debian: weston)"
command -v weston-screenshooter >/dev/null || die "weston-screenshooter is not installed (Debian: weston)"
command -v Xwayland >/dev/null || die "Xwayland is not installed (Debian: xwayland)"

PANEL_PICTURE="${TARNOK_SOURCE_DIR:-}/assets/background.bmp"
[ -r "$PANEL_PICTURE" ] || die "cannot read Form1's picture '$PANEL_PICTURE'"
BACKDROP_TITLE=$(tool_title) || die "cannot read ToolTitle from '${TARNOK_SOURCE_DIR:-}/editor/Pictures.h'"

# ---------------------------------------------------------------- weston
# headless, 1024x768, drawn by pixman (screenshots hang otherwise), --debug
# for the screenshot protocol; its socket in the test's private runtime dir.
WL_NAME="tarnok-wl-$$"
weston --backend=headless-backend.so --use-pixman --xwayland --debug \
    --socket="$WL_NAME" --width=1024 --height=768 >"$T_TMP/weston.log" 2>&1 &
track_pid $!
x_display() { sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$T_TMP/weston.log" | head -n1 | grep .; }
if ! wait_until 15 x_display >/dev/null; then
    cat "$T_TMP/weston.log" >&2
    die "weston did not open an X display for XWayland (Debian: xwayland; weston's log above)"
fi
export DISPLAY
DISPLAY=$(x_display)
log "weston at $XDG_RUNTIME_DIR/$WL_NAME, its XWayland on $DISPLAY"

# weston starts Xwayland on the first X client; wait until its window
# manager frames a window, as lib.sh does for openbox.
WM_READY=$(tool_bin wm-ready) || exit 1
if ! "$WM_READY" 20; then
    tail -n 40 "$T_TMP/weston.log" >&2
    die "no X window manager frames windows on weston's XWayland $DISPLAY"
fi

# weston_shot FILE: the screen as weston composes it, as a PNG.
mkdir "$T_TMP/shots"
weston_shot() {
    local shot
    rm -f "$T_TMP/shots"/*.png
    (cd "$T_TMP/shots" && WAYLAND_DISPLAY=$WL_NAME timeout 10 weston-screenshooter) >/dev/null 2>&1 || return 1
    shot=$(ls "$T_TMP/shots"/*.png 2>/dev/null | head -n1)
    [ -n "$shot" ] && mv "$shot" "$1"
}
T_GRAB=weston_shot

# ---------------------------------------------------------------- pixels
# Points well inside Form1's panel, away from its fields, labels, buttons
# and title strip, where the picture is a light grey-blue that the
# backdrop (black, or its street at dusk) has nowhere. Window-relative.
PANEL_POINTS="15 100  15 200  100 95  200 160  280 60  360 150  150 250  300 225"
TOLERANCE=12

rgb_of() { # PNG X Y: "R G B"
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

near() { # "R G B" "R G B": within TOLERANCE in each channel
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    [ "${#a[@]}" = 3 ] && [ "${#b[@]}" = 3 ] || return 1
    local i d
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        [ "${d#-}" -le "$TOLERANCE" ] || return 1
    done
}

# scene_views: weston's own view of its windows, one line per top-level
# window from the front of the screen to the back: "X Y TITLE", where X,Y
# is where the window's frame is on the screen. weston places windows itself
# and tells its X window manager afterwards, so under load X may still hold
# a window's first position: what is on the screen is weston's.
scene_views() {
    WAYLAND_DISPLAY=$WL_NAME timeout 5 weston-debug scene-graph 2>/dev/null | awk -v q="'" '
        index($0, "top-level window " q) {
            title = substr($0, index($0, "top-level window " q) + 18)
            title = substr(title, 1, length(title) - length(substr(title, index(title, q ", 0x"))))
            want = 1
            next
        }
        want && index($0, "position: (") {
            p = substr($0, index($0, "position: (") + 11)
            split(substr(p, 1, index(p, ")") - 1), xy, ", ")
            print xy[1], xy[2], title
            want = 0
        }'
}

# view_of TITLE: "RANK X Y" of that window in scene_views (rank 1 is the
# front).
view_of() {
    scene_views | awk -v t="$1" '{ n++; x = $1; y = $2; $1 = ""; $2 = ""; sub(/^ +/, "")
        if ($0 == t) { print n, x, y; exit } }'
}

# panel_shown: weston stacks Form1 in front of the backdrop, and a fresh
# screenshot shows Form1's picture at every point where weston has Form1;
# PANEL_REPORT says what each point showed.
panel_shown() {
    local rank back_rank vx vy fx fy x y rx ry want got ok=0
    read -r rank vx vy <<<"$(view_of Form1)"
    read -r back_rank _ _ <<<"$(view_of "$BACKDROP_TITLE")"
    if [ -z "${vy:-}" ] || [ -z "${back_rank:-}" ]; then
        PANEL_REPORT=" weston lists no view of Form1 or of the backdrop: $(scene_views | tr '\n' ';')"
        return 1
    fi
    if [ "$rank" -gt "$back_rank" ]; then
        PANEL_REPORT=" weston stacks Form1 behind the backdrop: $(scene_views | tr '\n' ';')"
        return 1
    fi
    # Form1's place inside its frame is X's (the frame itself is weston's).
    read -r fx fy <<<"$(xwininfo -id "$FORM" 2>/dev/null | awk '/Relative upper-left X:/ { x = $NF } /Relative upper-left Y:/ { y = $NF } END { print x, y }')"
    [ -n "${fy:-}" ] || return 1
    x=$((vx + fx)) y=$((vy + fy))
    PANEL_AT="$x,$y"
    weston_shot "$T_TMP/screen.png" || { PANEL_REPORT=" no screenshot"; return 1; }
    PANEL_REPORT=""
    set -- $PANEL_POINTS
    while [ $# -ge 2 ]; do
        rx=$1 ry=$2
        shift 2
        want=$(rgb_of "$PANEL_PICTURE" "$rx" "$ry")
        got=$(rgb_of "$T_TMP/screen.png" $((x + rx)) $((y + ry)))
        near "$want" "$got" || ok=1
        PANEL_REPORT="$PANEL_REPORT ($rx,$ry)=${got// /,}/${want// /,}"
    done
    return $ok
}

# ---------------------------------------------------------------- pointer
# rel_move_to X Y: the pointer to a screen point by relative moves.
rel_move_to() {
    local X Y SCREEN WINDOW i
    for i in 1 2 3; do
        eval "$(xdotool getmouselocation --shell 2>/dev/null)"
        [ -n "${X:-}" ] || return 1
        [ "$X" = "$1" ] && [ "$Y" = "$2" ] && return 0
        xdotool mousemove_relative -- $(($1 - X)) $(($2 - Y)) sleep 0.05
    done
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ]
}

# ---------------------------------------------------------------- the tool
# Which window weston shows in front is settled as the windows come up, so
# the tool is started afresh a few times.
STARTS=3
for start in $(seq "$STARTS"); do
    case_ "start $start of $STARTS: Form1 on weston's XWayland"
    start_tool
    FORM=$(wait_window Form1 30) || die "no visible window titled Form1 on $DISPLAY within 30 s"
    FORM=$(to_dec "$FORM")
    if BACK=$(wait_window "$BACKDROP_TITLE" 10); then
        log "     Form1 = $FORM at $(geometry "$FORM"), backdrop = $(to_dec "$BACK") at $(geometry "$BACK"), pid $TOOL_PID"
    else
        fail "no visible backdrop window titled '$BACKDROP_TITLE'"
    fi
    read -r X Y W H <<<"$(geometry "$FORM")"
    check "Form1 is 415x306 (is ${W}x$H)" test "$W" = 415 -a "$H" = 306
    # weston places the windows itself; the checks below follow Form1 there.
    PANEL_REPORT="" PANEL_AT="?"
    if wait_until 5 panel_shown; then
        pass "weston shows Form1's panel in front of the backdrop (at $PANEL_AT)"
    else
        fail "weston does not show Form1's panel in front of the backdrop (at $PANEL_AT; screen/picture colours:$PANEL_REPORT)"
    fi

    case_ "start $start of $STARTS: Close"
    read -r X Y <<<"$(position "$FORM")"
    read -r rx ry <<<"$CLOSE_AT"
    if rel_move_to $((X + rx)) $((Y + ry)); then
        xdotool sleep 0.05 click 1 sleep 0.05
        if wait_tool_exit 10; then
            check "Close on Form1 ends the tool with exit code 0 (is $TOOL_STATUS)" test "$TOOL_STATUS" -eq 0
        else
            fail "the tool is still running 10 s after a click on Form1's Close (at $((X + rx)),$((Y + ry)))"
            end_tool
        fi
    else
        eval "$(xdotool getmouselocation --shell 2>/dev/null)"
        fail "xdotool cannot bring the pointer to Form1's Close at $((X + rx)),$((Y + ry)) on XWayland (it is at ${X:-?},${Y:-?}); the tool is ended by force"
        end_tool
    fi
done

finish_forms
