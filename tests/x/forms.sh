# Helpers for the tests of the windows Form1 opens (the Script window
# Form10, the About window Form3) and of the picture buttons. Sourced after
# lib.sh:
#
#   source "$(dirname "$0")/lib.sh"
#   source "$(dirname "$0")/forms.sh"
#
# All coordinates given to these helpers are window-relative unless named
# otherwise; every skinned window is 415x306 and opens centred at 304,231.

XSHAPE=$(tool_bin xshape-rows)
X_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/data" && pwd)

# The fill of the button frames (away from the caption and the cut edges).
RELEASED_FILL="214 229 238"
PRESSED_FILL="159 174 182"

# tool_title: the tool's title (the backdrop's and the message boxes'), from
# its one definition in the source.
tool_title() {
    sed -n 's/^inline constexpr const char\* ToolTitle = "\(.*\)";$/\1/p' \
        "${TARNOK_SOURCE_DIR:-}/editor/Pictures.h" 2>/dev/null | grep .
}

CENTRE_X=304
CENTRE_Y=231

# rgb_in WID RX RY: the colour at a point of a window.
rgb_in() {
    local x y
    read -r x y <<<"$(position "$1")"
    rgb_at $((x + $2)) $((y + $3))
}

# fill_is WID "R G B" RX RY [RX RY ...]: every listed point shows that colour.
fill_is() {
    local wid=$1 want=$2
    shift 2
    while [ $# -ge 2 ]; do
        [ "$(rgb_in "$wid" "$1" "$2")" = "$want" ] || return 1
        shift 2
    done
}

# fills WID RX RY [RX RY ...]: the colours at those points, for reports.
fills() {
    local wid=$1 out=""
    shift
    while [ $# -ge 2 ]; do
        out="$out($1,$2)=$(rgb_in "$wid" "$1" "$2" | tr ' ' ,) "
        shift 2
    done
    echo "${out% }"
}

# finish_forms: finish, saying first how the tool ended if it ended on its own.
finish_forms() {
    if [ -n "$TOOL_PID" ] && [ -z "$TOOL_STATUS" ] && ! tool_running; then
        wait_tool_exit 1 || true
        log "--- the tool ended by itself, status ${TOOL_STATUS:-unknown} (above 128: killed by signal minus 128)"
    fi
    finish
}

# ---------------------------------------------------------------- windows

# shown TITLE: the id of the visible window with that title, or failure.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
shown_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
is_shown() { shown "$1" >/dev/null; }
gone() { ! is_shown "$1"; }
unmanaged() { ! client_list | grep -qx "$1"; }

# open_window TITLE: waits for the window and prints its id in decimal.
open_window() {
    local id
    id=$(wait_window "$1" 10) || return 1
    to_dec "$id"
}

# form1_outline: Form1's outline cut from the background picture, one line
# per row run "y x0 x1" (inclusive), in window coordinates, as xshape-rows
# prints it: a bevelled top-left corner, a notch at rows 17-18 on the left,
# a stepped bottom-right corner, and no pixel in the white margin (columns
# 391-414, rows 279-305).
form1_outline() {
    awk 'BEGIN {
        for (y = 0; y <= 7; y++)     print y, 7 - y, 390
        for (y = 8; y <= 16; y++)    print y, 0, 390
        for (y = 17; y <= 18; y++)   print y, 2, 390
        for (y = 19; y <= 271; y++)  print y, 0, 390
        for (y = 272; y <= 277; y++) print y, 0, 389 - (y - 272)
        print 278, 0, 380
    }'
}

# check_picture_outline WID WHAT: one check that the window's X shape is
# exactly form1_outline, with the first differing lines in the report.
check_picture_outline() {
    "$XSHAPE" "$1" >"$T_TMP/shape.actual" 2>/dev/null || : >"$T_TMP/shape.actual"
    form1_outline >"$T_TMP/shape.expected"
    if diff -u "$T_TMP/shape.expected" "$T_TMP/shape.actual" >"$T_TMP/shape.diff"; then
        pass "$2 is exactly the picture's outline"
    else
        fail "$2 differs from the picture's outline (- expected, + actual; first lines):"
        head -n 40 "$T_TMP/shape.diff" >&2
    fi
}

skips_taskbar() { window_state "$1" | grep -qx _NET_WM_STATE_SKIP_TASKBAR; }

# check_no_taskbar_buttons WID...: a check per window that it carries
# _NET_WM_STATE_SKIP_TASKBAR.
check_no_taskbar_buttons() {
    local w title
    for w in "$@"; do
        title=$(window_title "$w")
        if wait_until 2 skips_taskbar "$w"; then
            pass "'$title' ($w) has _NET_WM_STATE_SKIP_TASKBAR"
        else
            fail "'$title' ($w) would get a task-bar button: _NET_WM_STATE = $(window_state "$w" | tr '\n' ' ')"
        fi
    done
}

# message_box: the tool's managed window besides Form1 and the backdrop.
message_box() {
    local w
    for w in $(tool_clients); do
        [ "$w" = "$FORM" ] || [ "$w" = "$BACK" ] || { echo "$w"; return 0; }
    done
    return 1
}
no_message_box() { ! message_box >/dev/null; }

position_of_is() { [ "$(position "$1")" = "$2 $3" ]; }

# size_hints WID: "MINW MINH MAXW MAXH" as WM_NORMAL_HINTS give them, "-"
# for a size not given.
size_hints() {
    xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null | awk '
        /program specified minimum size:/ { minw = $(NF - 2); minh = $NF }
        /program specified maximum size:/ { maxw = $(NF - 2); maxh = $NF }
        function or_dash(v) { return v == "" ? "-" : v }
        END { print or_dash(minw), or_dash(minh), or_dash(maxw), or_dash(maxh) }'
}

# check_fixed_size WID NAME: WM_NORMAL_HINTS give 415x306 as both the
# minimum and the maximum size, which is how a window tells the window
# manager that it cannot be resized (tiling managers float such a window).
check_fixed_size() {
    local hints
    hints=$(size_hints "$1")
    check "$2 declares the fixed size 415x306 in WM_NORMAL_HINTS (min, max: $hints)" \
        test "$hints" = "415 306 415 306"
}

# check_free_size WID NAME: WM_NORMAL_HINTS give no maximum size, so the
# window does not ask to stay at a size of its own (the maximized backdrop).
check_free_size() {
    local hints maxw maxh
    hints=$(size_hints "$1")
    read -r _ _ maxw maxh <<<"$hints"
    check "$2 declares no maximum size in WM_NORMAL_HINTS (min, max: $hints)" \
        test "$maxw" = - -a "$maxh" = -
}

# centred WID: at the centre of the 1024x768 screen, within a pixel.
centred() {
    local x y
    read -r x y <<<"$(position "$1")"
    [ "$x" -ge $((CENTRE_X - 1)) ] && [ "$x" -le $((CENTRE_X + 1)) ] &&
        [ "$y" -ge $((CENTRE_Y - 1)) ] && [ "$y" -le $((CENTRE_Y + 1)) ]
}

# find_backdrop: the tool's managed window that covers the screen.
find_backdrop() {
    local w
    for w in $(tool_clients); do
        [ "$(geometry "$w" | cut -d' ' -f3,4)" = "1024 768" ] && { echo "$w"; return 0; }
    done
    return 1
}

# start_forms: starts the tool and waits for Form1 in its opening place;
# sets FORM, BACK and FORM_SHAPE (Form1's outline, the reference for the
# other windows).
start_forms() {
    start_tool
    FORM=$(wait_window Form1 60) || die "no visible window titled Form1 within 60 s"
    FORM=$(to_dec "$FORM")
    wait_until 10 find_backdrop >/dev/null || die "no full-screen backdrop window of the tool"
    BACK=$(find_backdrop)
    wait_until 5 position_of_is "$FORM" "$CENTRE_X" "$CENTRE_Y" || true
    FORM_SHAPE="$T_TMP/form1.shape"
    "$XSHAPE" "$FORM" >"$FORM_SHAPE" || die "xshape-rows could not read Form1's shape"
    [ -s "$FORM_SHAPE" ] || die "Form1 has an empty shape"
    log "Form1 = $FORM at $(position "$FORM" | tr ' ' ,), backdrop = $BACK, pid $TOOL_PID"
}

# same_shape_as_form1 WID
same_shape_as_form1() {
    "$XSHAPE" "$1" >"$T_TMP/shape.actual" 2>/dev/null || return 1
    cmp -s "$FORM_SHAPE" "$T_TMP/shape.actual"
}

# check_opened_like_form1 WID NAME: the checks every window Form1 opens
# must pass: its size, its place, its outline, and in front of Form1.
check_opened_like_form1() {
    local wid=$1 name=$2 x y w h
    wait_until 5 centred "$wid" || true
    read -r x y w h <<<"$(geometry "$wid")"
    check "$name is 415x306 (is ${w}x$h)" test "$w" = 415 -a "$h" = 306
    check "$name opens centred at 304,231 +-1 (is $x,$y)" centred "$wid"
    if same_shape_as_form1 "$wid"; then
        pass "$name has Form1's outline as its X shape"
    else
        fail "$name's X shape differs from Form1's (- Form1, + $name; first lines):"
        diff -u "$FORM_SHAPE" "$T_TMP/shape.actual" | head -n 30 >&2
    fi
    check "$name is in front of Form1: $(stacking_list | tr '\n' ' ')" above "$wid" "$FORM"
}

# ---------------------------------------------------------------- input

# click_in WID RX RY [BUTTON]
click_in() {
    local x y
    read -r x y <<<"$(position "$1")"
    move_to $((x + $2)) $((y + $3))
    xdotool sleep 0.05 click "${4:-1}" sleep 0.05
}

# press_in WID RX RY [BUTTON]; release_button [BUTTON]
press_in() {
    local x y
    read -r x y <<<"$(position "$1")"
    move_to $((x + $2)) $((y + $3))
    xdotool sleep 0.05 mousedown "${4:-1}" sleep 0.05
}
release_button() { xdotool mouseup "${1:-1}" sleep 0.05; }

# drag_in WID RX RY DX DY
drag_in() {
    local x y
    read -r x y <<<"$(position "$1")"
    # lib.sh's drag starts with a mousemove --sync: never to where the pointer is.
    move_to $((x + $2 + 1)) $((y + $3 + 1))
    drag $((x + $2)) $((y + $3)) "$4" "$5"
}

# Form1's fields (text boxes of 97x19), by their control names.
declare -A FIELD_AT=(
    [Text1]="24 72" [Text2]="24 136" [Text3]="24 200"
    [Text4]="192 72" [Text5]="192 136" [Text6]="192 200"
)

# set_field NAME VALUE: clicks into the field, selects all of it and types
# the new value over it, as a user would.
set_field() {
    local fx fy
    read -r fx fy <<<"${FIELD_AT[$1]}"
    click_in "$FORM" $((fx + 48)) $((fy + 9))
    xdotool key --clearmodifiers ctrl+a sleep 0.05 type --delay 20 -- "$2"
    sleep 0.05
}

# Form1's buttons: the press point on the caption label.
ERSTELLEN_AT="248 264"
ABOUT_AT="344 232"

# open_script: releases on Erstellen and waits for the Script window; sets SCRIPT.
open_script() {
    local rx ry
    read -r rx ry <<<"$ERSTELLEN_AT"
    click_in "$FORM" "$rx" "$ry"
    SCRIPT=$(open_window Form10)
}

# open_about: releases on About and waits for the About window; sets ABOUT.
open_about() {
    local rx ry
    read -r rx ry <<<"$ABOUT_AT"
    click_in "$FORM" "$rx" "$ry"
    ABOUT=$(open_window Form3)
}

# ---------------------------------------------------------------- clipboard

# clip_set TEXT: takes the clipboard with that text (xclip serves it from
# the background until another client takes the selection).
clip_set() { printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1; }

# clip_get FILE
clip_get() { timeout 5 xclip -o -selection clipboard >"$1" 2>/dev/null; }

CLIP_SENTINEL="(clipboard untouched since the test set it)"
_clip_changed() { clip_get "$T_TMP/clip.poll" && [ "$(cat "$T_TMP/clip.poll")" != "$CLIP_SENTINEL" ]; }

# copy_all FILE: Ctrl+A, Ctrl+C where the keyboard focus is, then the
# clipboard into FILE. Fails when the clipboard did not change.
copy_all() {
    clip_set "$CLIP_SENTINEL"
    xdotool key --clearmodifiers ctrl+a sleep 0.05 key --clearmodifiers ctrl+c
    if wait_until 5 _clip_changed; then
        cp "$T_TMP/clip.poll" "$1"
    else
        cp "$T_TMP/clip.poll" "$1" 2>/dev/null || : >"$1"
        return 1
    fi
}

# same_text WHAT EXPECTED ACTUAL: one check, byte for byte, with the first
# differing lines (line ends shown as ^M$) in the report.
same_text() {
    if cmp -s "$2" "$3"; then
        pass "$1"
    else
        fail "$1: differs ($(wc -c <"$2") bytes expected, $(wc -c <"$3") got; - expected, + got):"
        diff -u <(cat -A "$2") <(cat -A "$3") | sed -n '3,40p' >&2
    fi
}

# The text the Script window shows for the initial field values and no
# settings file (so the default admin password), copied out of the tool once
# and checked by eye: CR LF line ends throughout, 189 lines, 5847 bytes.
# When the built text changes on purpose, copy it afresh (Erstellen, Ctrl+A,
# Ctrl+C, xclip -o -selection clipboard) and read the difference first.
SCRIPT_DEFAULT="$X_DATA/script_default.txt"
check_golden() {
    local lines bytes crlf
    [ -r "$SCRIPT_DEFAULT" ] || die "missing $SCRIPT_DEFAULT"
    lines=$(wc -l <"$SCRIPT_DEFAULT")
    bytes=$(wc -c <"$SCRIPT_DEFAULT")
    crlf=$(grep -c $'\r$' "$SCRIPT_DEFAULT")
    # A checkout that turned the CR LF into LF would make every comparison
    # fail for a reason that is not the tool's.
    if [ "$lines" != 189 ] || [ "$bytes" != 5847 ] || [ "$crlf" != 189 ]; then
        die "$SCRIPT_DEFAULT is not the committed file (lines $lines, bytes $bytes, CRLF lines $crlf)"
    fi
}

# ---------------------------------------------------------------- modal windows

# check_form1_locked POPUP TITLE OTHER_TITLE PX PY: with the window POPUP
# (titled TITLE) up and moved to PX,PY off Form1's buttons and fields, each
# row below is a click, a drag or typing on Form1 or on the backdrop. None
# may act: the tool keeps running, the popup stays where it is, alone and in
# front, the other popup (OTHER_TITLE) does not open, Form1 does not move.
# What the typing would have changed is for the caller to look at.
check_form1_locked() {
    local popup=$1 title=$2 other=$3 px=$4 py=$5 what how rx ry
    while read -r -u 3 what how rx ry; do
        [ -n "$what" ] || continue
        case_ "while $title is up: $what"
        case $how in
            click) click_in "$FORM" "$rx" "$ry" ;;
            right) click_in "$FORM" "$rx" "$ry" 3 ;;
            type) click_in "$FORM" "$rx" "$ry"; xdotool type --delay 20 -- 123 ;;
            drag) drag_in "$FORM" "$rx" "$ry" 50 40 ;;
            screen) move_to "$rx" "$ry"; xdotool sleep 0.05 click 1 sleep 0.05 ;;
        esac
        sleep 0.3 # what the input would have opened or moved has had time to
        check "the tool is still running" tool_running
        check "$title is still shown, alone" test "$(shown_count "$title")" = 1
        check "no $other window opened" gone "$other"
        check "Form1 stays at 304,231 (is $(position "$FORM" | tr ' ' ,))" position_of_is "$FORM" 304 231
        check "$title stays at $px,$py (is $(position "$popup" | tr ' ' ,))" position_of_is "$popup" "$px" "$py"
        check "$title stays in front of Form1: $(stacking_list | tr '\n' ' ')" above "$popup" "$FORM"
        check "$title stays in front of the backdrop" above "$popup" "$BACK"
    done 3<<'EOF'
Close-of-Form1              click   344  264
right-click-on-Close        right   344  264
Erstellen                   click   248  264
About                       click   344  232
typing-into-the-Port-field  type     72  145
title-strip-drag            drag    200   12
backdrop-click              screen   50  700
EOF

    case_ "while $title is up: a held press on About"
    press_in "$FORM" 370 220
    sleep 0.3
    check "About's frame stays released: $(fills "$FORM" 324 228 370 228)" \
        fill_is "$FORM" "$RELEASED_FILL" 324 228 370 228
    release_button
    sleep 0.3
    check "no new window opened" test "$(shown_count "$title")" = 1 -a "$(shown_count "$other")" = 0
}

# check_close_released_away TITLE OPEN CLOSE_CAPTION CLOSE_FRAME FILL_POINTS:
# a press on the popup's Close and a release anywhere closes it: the
# release goes to the control that took the press. While held the frame
# shows the pressed fill, also once the pointer has left it. OPEN is the
# command that opens the popup and sets POPUP.
check_close_released_away() {
    local title=$1 open=$2 at_caption=$3 at_frame=$4 fill_points=$5 what on button rel px py sx sy
    while read -r -u 3 what on button rel; do
        [ -n "$what" ] || continue
        case_ "$title's Close released away from it: $what"
        $open || die "$title did not open"
        wait_until 5 centred "$POPUP" || true
        if [ "$on" = caption ]; then read -r px py <<<"$at_caption"; else read -r px py <<<"$at_frame"; fi
        press_in "$POPUP" "$px" "$py" "$button"
        # shellcheck disable=SC2086
        check "held, Close shows the pressed fill: $(fills "$POPUP" $fill_points)" \
            wait_until 3 fill_is "$POPUP" "$PRESSED_FILL" $fill_points
        read -r sx sy <<<"$(position "$POPUP")"
        case $rel in
            screen) move_to 50 700 ;;
            *) move_to $((sx + ${rel%,*})) $((sy + ${rel#*,})) ;;
        esac
        sleep 0.1
        # shellcheck disable=SC2086
        check "moved off, Close still shows the pressed fill: $(fills "$POPUP" $fill_points)" \
            fill_is "$POPUP" "$PRESSED_FILL" $fill_points
        release_button "$button"
        if wait_until 5 gone "$title"; then
            pass "the release closed $title"
        else
            fail "$title is still shown after the release"
            read -r px py <<<"$at_caption"
            click_in "$POPUP" "$px" "$py"
            wait_until 5 gone "$title" || die "$title does not close"
        fi
        check "the tool is still running" tool_running
        check "Form1 is still shown" is_shown Form1
    done 3<<'EOF'
on-the-middle-of-the-window  caption  1  150,100
on-the-title-strip           frame    1  200,12
in-the-white-margin          caption  1  405,300
on-the-backdrop              caption  1  screen
right-button-backdrop        caption  3  screen
middle-button-in-the-window  frame    2  150,100
EOF
}

# ---------------------------------------------------------------- ending

# Form1's Close: the press point on its caption.
CLOSE_AT="344 264"

# close_form1: a click on Form1's Close.
close_form1() {
    local rx ry
    read -r rx ry <<<"$CLOSE_AT"
    click_in "$FORM" "$rx" "$ry"
}

active_is() { [ "$(active_window)" = "$1" ]; }

# wm_close WID: the window manager's own close of that window, as a user
# asks for it: the window made active, then Alt+F4 (openbox's stock key).
wm_close() {
    if ! wait_until 3 active_is "$1"; then
        xdotool windowactivate --sync "$1" >/dev/null 2>&1
        wait_until 3 active_is "$1" || log "     (window $1 is not active: $(active_window) is)"
    fi
    xdotool sleep 0.05 key --clearmodifiers alt+F4 sleep 0.05
}

# check_tool_ended HOW: the tool ends within 10 s with exit code 0 and
# leaves no managed window; ended by force otherwise, so that the next case
# starts afresh.
check_tool_ended() {
    if wait_tool_exit 10; then
        check "$1 ends the tool with exit code 0 (is $TOOL_STATUS)" test "$TOOL_STATUS" -eq 0
        check "no managed window of the tool is left" wait_until 3 _no_tool_clients
    else
        local w left=""
        for w in $(tool_clients); do left="$left '$(window_title "$w")'"; done
        fail "the tool is still running 10 s after $1; its managed windows:${left:- none (an invisible process)}"
        end_tool
    fi
}
_no_tool_clients() { [ -z "$(tool_clients)" ]; }

# end_tool: ends the tool by force if it still runs, and waits until the
# window manager has let go of its windows.
end_tool() {
    [ -n "$TOOL_PID" ] || return 0
    _kill_pid "$TOOL_PID"
    TOOL_STATUS=${TOOL_STATUS:-killed}
    wait_until 5 _no_tool_clients || true
}

# ---------------------------------------------------------------- clipboard manager

# start_clipboard_manager FILE: runs tests/tools' clipboard manager, which
# writes the text a program hands it when ending to FILE; sets CLIPMAN_PID.
start_clipboard_manager() {
    local manager
    manager=$(tool_bin clipboard-manager) || exit 1
    CLIPMAN_LOG=$T_TMP/clipboard-manager.$RANDOM.log
    rm -f "$1"
    "$manager" "$1" >"$CLIPMAN_LOG" 2>&1 &
    CLIPMAN_PID=$!
    track_pid "$CLIPMAN_PID"
    wait_until 5 grep -qx ready "$CLIPMAN_LOG" || die "the clipboard manager did not start: $(cat "$CLIPMAN_LOG")"
}

stop_clipboard_manager() { _kill_pid "${CLIPMAN_PID:-}"; CLIPMAN_PID=""; }

# check_manager_kept WHAT FILE: the manager was handed the text for the
# initial fields, byte for byte, and wrote it to FILE.
check_manager_kept() {
    if wait_until 5 test -e "$2"; then
        same_text "$1" "$SCRIPT_DEFAULT" "$2"
    else
        fail "$1: the clipboard manager was handed nothing (its log: $(tr '\n' ' ' <"$CLIPMAN_LOG"))"
    fi
}
