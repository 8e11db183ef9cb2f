# The picture buttons of Form1 as a user meets them: a held press shows the
# pressed frame, the release shows the released frame again and acts, with
# any mouse button, on the caption or on the frame around it; the release
# acts wherever the pointer is by then, and only for the button that took
# the press.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

start_forms

# Form1 goes to the right first, so that the Script and About windows,
# which open centred, leave its buttons in sight: the frames are read while
# those windows are up.
drag_in "$FORM" 200 12 250 0
wait_until 3 position_of_is "$FORM" 554 231 ||
    die "Form1 did not move to 554,231 by its title strip (is $(position "$FORM" | tr ' ' ,))"

# Where each button is pressed (on its caption, or on the frame above the
# caption), where its fill is read (left and right of the caption), which
# window it opens, and where that window's Close caption is.
declare -A CAPTION=([Erstellen]="248 264" [About]="344 232" [Close]="344 264")
declare -A FRAME=([Erstellen]="250 252" [About]="370 220" [Close]="370 252")
declare -A FILL=([Erstellen]="210 260 290 260" [About]="324 228 370 228" [Close]="324 260 370 260")
declare -A OPENS=([Erstellen]=Form10 [About]=Form3)
declare -A OTHER=([Erstellen]=Form3 [About]=Form10)
declare -A POPUP_CLOSE=([Form10]="184 264" [Form3]="184 256")

# fill_of BUTTON: "RX RY RX RY" where its frame's fill shows.
fill_of() { echo "${FILL[$1]}"; }

# close_popup TITLE
close_popup() {
    local id rx ry
    id=$(to_dec "$(shown "$1")") || return 0
    read -r rx ry <<<"${POPUP_CLOSE[$1]}"
    click_in "$id" "$rx" "$ry"
    wait_until 5 gone "$1" || die "$1 does not close with its Close button"
}

# press_button BUTTON ON MOUSE: presses and checks the pressed frame.
press_button() {
    local b=$1 px py
    if [ "$2" = caption ]; then read -r px py <<<"${CAPTION[$b]}"; else read -r px py <<<"${FRAME[$b]}"; fi
    press_in "$FORM" "$px" "$py" "$3"
    # shellcheck disable=SC2046
    check "held, $b shows the pressed fill: $(fills "$FORM" $(fill_of "$b"))" \
        wait_until 3 fill_is "$FORM" "$PRESSED_FILL" $(fill_of "$b")
}

# after_release BUTTON: the checks once the release has come: the button's
# window opened (alone) and, while it is up, the frame is released again.
after_release() {
    local b=$1 opens=${OPENS[$1]} popup
    if popup=$(open_window "$opens"); then
        pass "the release opened $opens"
        check "$opens opens centred (is $(position "$popup" | tr ' ' ,))" wait_until 5 centred "$popup"
    else
        fail "no $opens within 10 s of the release"
    fi
    check "no ${OTHER[$b]} opened" gone "${OTHER[$b]}"
    # shellcheck disable=SC2046
    check "released, $b shows the released fill: $(fills "$FORM" $(fill_of "$b"))" \
        wait_until 3 fill_is "$FORM" "$RELEASED_FILL" $(fill_of "$b")
    close_popup "$opens"
    check "the tool is still running" tool_running
}

# ---------------------------------------------------------------- press and release in place
#  button     press-on  mouse
while read -r -u 3 b on mouse; do
    [ -n "$b" ] || continue
    case_ "$b, mouse button $mouse, on the $on"
    # shellcheck disable=SC2046
    check "before the press, $b shows the released fill: $(fills "$FORM" $(fill_of "$b"))" \
        fill_is "$FORM" "$RELEASED_FILL" $(fill_of "$b")
    press_button "$b" "$on" "$mouse"
    release_button "$mouse"
    after_release "$b"
done 3<<'EOF'
Erstellen  caption  1
Erstellen  frame    1
Erstellen  caption  2
Erstellen  caption  3
Erstellen  frame    3
About      caption  1
About      frame    1
About      caption  2
About      caption  3
About      frame    2
EOF

# ---------------------------------------------------------------- released elsewhere
# The release comes to the button that took the press wherever the pointer
# is: on the backdrop, on a field, on the other button (which must not act).
#  button     mouse  release at (Form1-relative; "screen" = a point on the backdrop)
while read -r -u 3 b mouse rel; do
    [ -n "$b" ] || continue
    case_ "$b, mouse button $mouse, released at $rel"
    press_button "$b" caption "$mouse"
    read -r fx fy <<<"$(position "$FORM")"
    case $rel in
        screen) move_to 50 700 ;;
        *) read -r rx ry <<<"${CAPTION[$rel]:-${rel/,/ }}"
           move_to $((fx + rx)) $((fy + ry)) ;;
    esac
    sleep 0.1
    # shellcheck disable=SC2046
    check "moved off, $b still shows the pressed fill: $(fills "$FORM" $(fill_of "$b"))" \
        fill_is "$FORM" "$PRESSED_FILL" $(fill_of "$b")
    if [ -n "${FILL[$rel]:-}" ]; then
        # shellcheck disable=SC2046
        check "$rel, under the pointer, shows the released fill: $(fills "$FORM" $(fill_of "$rel"))" \
            fill_is "$FORM" "$RELEASED_FILL" $(fill_of "$rel")
    fi
    release_button "$mouse"
    after_release "$b"
done 3<<'EOF'
Erstellen  1  screen
Erstellen  3  screen
Erstellen  1  About
Erstellen  1  72,81
About      1  screen
About      2  screen
About      1  Erstellen
About      1  Close
EOF

# ---------------------------------------------------------------- Close
case_ "Close, pressed and released on the backdrop"
press_button Close caption 1
move_to 50 700
sleep 0.1
# shellcheck disable=SC2046
check "moved off, Close still shows the pressed fill: $(fills "$FORM" $(fill_of Close))" \
    fill_is "$FORM" "$PRESSED_FILL" $(fill_of Close)
check "the tool still runs while Close is held" tool_running
release_button 1
if wait_tool_exit 15; then
    check "the tool ended with exit code 0 (is $TOOL_STATUS)" test "$TOOL_STATUS" -eq 0
else
    fail "the tool is still running 15 s after the release"
fi

finish_forms
