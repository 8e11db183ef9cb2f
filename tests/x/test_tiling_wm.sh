# Under a tiling window manager (i3, its stock settings) the tool looks as
# it does anywhere else: the backdrop fills the screen and Form1, the
# Script and the About window float above it at their own 415x306 instead
# of being tiled beside it, Form1 has the keyboard from the start, and
# building, copying and closing work as usual. i3 decides between floating
# and tiling once, when a window is mapped, so the start is tried afresh a
# few times.
T_WM=i3
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

STARTS=5

check_golden
XWIN_AT=$(tool_bin xwin-at)
BACKDROP_TITLE=$(tool_title) || die "cannot read ToolTitle from '${TARNOK_SOURCE_DIR:-}/editor/Pictures.h'"

held_by_i3() { i3_window "$1" >/dev/null; }
size_of() { geometry "$1" | cut -d' ' -f3,4 | tr ' ' x; }
size_is() { [ "$(size_of "$1")" = 415x306 ]; }
where() { geometry "$1" | awk '{ print $1 "," $2 " " $3 "x" $4 }'; }

# on_screen WID: wholly on the 1024x768 screen.
on_screen() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    [ -n "$h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}

# in_front WID: the server puts a pointer at the window's centre over that
# window, so nothing covers it there.
in_front() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    [ "$("$XWIN_AT" $((x + w / 2)) $((y + h / 2)))" = "$1" ]
}

# The window that has the keyboard: X's input focus, on Form1 itself or on
# one of its child windows.
focus_in() {
    local f
    f=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$f" = "$1" ] || xwininfo -id "$1" -tree 2>/dev/null | grep -q "^ *$(printf '0x%x' "$f") "
}

# check_floats WID NAME: the checks every skinned window must pass under i3.
check_floats() {
    check "$2 floats (i3: $(i3_window "$1"))" i3_floats "$1"
    check "$2 is 415x306 (is $(size_of "$1"))" size_is "$1"
    check "$2 lies wholly on the screen (at $(where "$1"))" on_screen "$1"
    check "nothing covers $2" in_front "$1"
}

for start in $(seq "$STARTS"); do
    case_ "start $start of $STARTS: Form1"
    # The pointer off where the windows come up: a window mapped under it
    # would take the focus from i3's focus-follows-mouse, not from the tool.
    move_to 1000 10
    start_tool
    FORM=$(wait_window Form1 60) || die "no visible window titled Form1 within 60 s"
    FORM=$(to_dec "$FORM")
    BACK=$(wait_window "$BACKDROP_TITLE" 10) || die "no visible backdrop window titled '$BACKDROP_TITLE'"
    BACK=$(to_dec "$BACK")
    wait_until 5 held_by_i3 "$FORM" || die "i3 does not hold Form1 ($FORM) in its tree"
    log "     Form1 = $FORM at $(where "$FORM"), backdrop = $BACK at $(where "$BACK"), pid $TOOL_PID"
    check_floats "$FORM" "Form1"
    check "the backdrop covers the whole screen (at $(where "$BACK"))" test "$(where "$BACK")" = "0,0 1024x768"
    check "Form1 is stacked above the backdrop: $(stacking_list | tr '\n' ' ')" above "$FORM" "$BACK"
    # The pointer has not moved since i3 started (focus follows it under
    # i3): the focus is where i3 put it when the windows came up.
    wait_until 3 active_is "$FORM"
    check "Form1 is the active window (active: $(active_window))" active_is "$FORM"
    check "i3 has its focus on Form1" i3_focused "$FORM"
    check "the keyboard goes to Form1 (input focus: $(xdotool getwindowfocus 2>/dev/null))" focus_in "$FORM"
    if [ "$start" = 1 ]; then
        check_fixed_size "$FORM" "Form1"
        check_free_size "$BACK" "the backdrop"
    fi

    case_ "start $start of $STARTS: the Script window"
    open_script || die "no Script window after a click on Erstellen"
    check_floats "$SCRIPT" "the Script window"
    [ "$start" = 1 ] && check_fixed_size "$SCRIPT" "the Script window"
    # No click first: the text has the keyboard as the window opens.
    copy_all "$T_TMP/copied.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
    same_text "the copied text is the one for the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/copied.txt"
    click_in "$SCRIPT" 184 264
    wait_until 5 gone Form10 || die "the Script window does not close with its Close button"

    case_ "start $start of $STARTS: the About window"
    open_about || die "no About window after a click on About"
    check_floats "$ABOUT" "the About window"
    [ "$start" = 1 ] && check_fixed_size "$ABOUT" "the About window"
    click_in "$ABOUT" 184 256
    wait_until 5 gone Form3 || die "the About window does not close with its Close button"

    case_ "start $start of $STARTS: Close"
    check "Form1 is still shown" is_shown Form1
    close_form1
    check_tool_ended "Close on Form1"
done

finish_forms
