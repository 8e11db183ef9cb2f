# Every skinned window is a picture of 415x306 and cannot be resized: each
# says so to the window manager (WM_NORMAL_HINTS minimum = maximum), and
# openbox's own resize (Alt and a drag with the right button, its stock
# binding) leaves it at 415x306. The maximized backdrop asks for no size
# of its own.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

start_forms

size_is() { [ "$(geometry "$1" | cut -d' ' -f3,4)" = "$2 $3" ]; }
size_of() { geometry "$1" | cut -d' ' -f3,4 | tr ' ' x; }

# alt_resize_in WID RX RY DX DY: Alt held, the right button pressed at that
# point of the window and dragged by DX,DY. openbox resizes from the corner
# of the ninth of the window the press is in.
alt_resize_in() {
    local x y
    read -r x y <<<"$(position "$1")"
    move_to $((x + $2 + 1)) $((y + $3 + 1))
    xdotool keydown alt sleep 0.05
    drag $((x + $2)) $((y + $3)) "$4" "$5" 3
    xdotool keyup alt sleep 0.05
}

# check_resize_refused WID NAME: a row per corner openbox resizes from.
# The press points are in the bottom-right and top-left ninths of the
# window, away from its buttons and fields (openbox takes the press
# anyway while Alt is held).
check_resize_refused() {
    local wid=$1 name=$2 what rx ry dx dy
    while read -r -u 3 what rx ry dx dy; do
        [ -n "$what" ] || continue
        case_ "$name: Alt+right-drag $what"
        alt_resize_in "$wid" "$rx" "$ry" "$dx" "$dy"
        sleep 0.5 # openbox's resize, had it taken the drag, has ended by now
        check "$name stays 415x306 (is $(size_of "$wid"))" size_is "$wid" 415 306
        check "the tool is still running" tool_running
    done 3<<'EOF'
outwards-from-the-bottom-right   305  240   80   60
inwards-from-the-top-left         60   40   40   30
EOF
}

case_ "size hints"
check_fixed_size "$FORM" "Form1"
check_free_size "$BACK" "the backdrop"
check "the backdrop is 1024x768 (is $(size_of "$BACK"))" size_is "$BACK" 1024 768

check_resize_refused "$FORM" Form1

# The windows Form1 opens: their hints, and a resize of each.
while read -r -u 4 name title open var close_x close_y; do
    [ -n "$name" ] || continue
    case_ "$name window"
    "$open" || die "no $name window after a click on its button"
    wid=${!var}
    check_fixed_size "$wid" "the $name window"
    check_resize_refused "$wid" "the $name window"
    click_in "$wid" "$close_x" "$close_y"
    wait_until 5 gone "$title" || die "the $name window does not close with its Close button"
done 4<<'EOF'
Script  Form10  open_script  SCRIPT  184  264
About   Form3   open_about   ABOUT   184  256
EOF

case_ "after the resizes"
check "Form1 is still 415x306 (is $(size_of "$FORM"))" size_is "$FORM" 415 306
close_form1
check_tool_ended "Close on Form1"

finish_forms
