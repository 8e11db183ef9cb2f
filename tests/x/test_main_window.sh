# The main window as a user meets it: where it opens, its cut-out outline,
# no task-bar buttons, staying in front of the backdrop, dragging it by its
# title strip (and only there), and closing with its Close button.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

XWIN_AT=$(tool_bin xwin-at)
# The backdrop bears the tool's title.
BACKDROP_TITLE=$(tool_title) || die "cannot read ToolTitle from '${TARNOK_SOURCE_DIR:-}/editor/Pictures.h'"

form_above_backdrop() { above "$FORM" "$BACK"; }

# After a stacking failure, put Form1 back in front so that the cases after
# it test their own behaviour rather than fail on the same fault again.
bring_form_back() {
    form_above_backdrop && return 0
    log "     (raising Form1 again for the cases that follow)"
    xdotool windowactivate --sync "$FORM" >/dev/null 2>&1 || xdotool windowraise "$FORM"
    wait_until 3 form_above_backdrop
}

position_is() { [ "$(position "$FORM")" = "$1 $2" ]; }

# find_backdrop: the tool's other managed window, the one covering the screen.
find_backdrop() {
    local w
    for w in $(tool_clients); do
        [ "$w" = "$FORM" ] && continue
        [ "$(geometry "$w" | cut -d' ' -f3,4)" = "1024 768" ] && { echo "$w"; return 0; }
    done
    return 1
}

start_tool
FORM=$(wait_window Form1 60) || die "no visible window titled Form1 within 60 s"
FORM=$(to_dec "$FORM")
wait_until 10 find_backdrop >/dev/null || die "no full-screen backdrop window of the tool"
BACK=$(find_backdrop)
log "Form1 = $FORM, backdrop = $BACK, pid $TOOL_PID"

case_ "backdrop"
title=$(window_title "$BACK")
check "the backdrop is titled '$BACKDROP_TITLE' (is '$title')" test "$title" = "$BACKDROP_TITLE"
maximized() { window_state "$1" | grep -qx _NET_WM_STATE_MAXIMIZED_VERT && window_state "$1" | grep -qx _NET_WM_STATE_MAXIMIZED_HORZ; }
check "the backdrop is maximized" maximized "$BACK"

# ---------------------------------------------------------------- placement
case_ "size and place"
# The window manager places it right after mapping: give it a moment.
wait_until 5 position_is 304 231 || true
read -r X Y W H <<<"$(geometry "$FORM")"
log "     Form1 geometry: $X $Y ${W}x$H"
check "415x306 (is ${W}x$H)" test "$W" -eq 415 -a "$H" -eq 306
check "centred at 304,231 +-1 (is $X,$Y)" \
    test "$X" -ge 303 -a "$X" -le 305 -a "$Y" -ge 230 -a "$Y" -le 232

# ---------------------------------------------------------------- shape
case_ "outline"
check_picture_outline "$FORM" "the bounding shape"

# What the shape means on screen: just outside the outline the backdrop
# shows and takes the pointer; just inside, Form1 does. Both sides of each
# edge, so a frame left unshaped by the window manager or an outline off by
# one shows up here as well as above. At the opening place all these points
# fall on the plain black part of the backdrop (its picture and title are
# further up), so the colour seen there must be black.
#   x   y    who   where
while read -r -u 3 rx ry who where; do
    [ -n "$rx" ] || continue
    sx=$((X + rx)) sy=$((Y + ry))
    want=$FORM
    [ "$who" = back ] && want=$BACK
    got=$("$XWIN_AT" "$sx" "$sy")
    check "($rx,$ry) $where: pointer is over the $who (got $got)" test "$got" = "$want"
    if [ "$who" = back ]; then
        px=$(pixel_at "$sx" "$sy")
        check "($rx,$ry) $where: shows the black backdrop (got $px)" test "$px" = "#000000"
    fi
done 3<<'EOF'
0   0    back  bevelled corner, outside
6   0    back  bevelled corner, last pixel outside on row 0
7   0    form  bevelled corner, first pixel inside on row 0
0   7    form  bevelled corner, row 7
1   17   back  left notch
2   17   form  right of the left notch
0   19   form  below the left notch
390 100  form  right edge, inside
391 100  back  right edge, first margin column
405 300  back  white margin, bottom right
384 277  form  stepped corner, row 277 inside
385 277  back  stepped corner, row 277 outside
380 278  form  last row, inside
381 278  back  last row, outside
100 279  back  first margin row
EOF

# ---------------------------------------------------------------- task bar
case_ "no task-bar buttons"
mapfile -t CLIENTS < <(tool_clients)
log "     tool's managed windows: ${CLIENTS[*]:-none}"
check "Form1 is among the tool's managed windows" grep -qx "$FORM" <(printf '%s\n' "${CLIENTS[@]}")
check "the backdrop is among the tool's managed windows" grep -qx "$BACK" <(printf '%s\n' "${CLIENTS[@]}")
check_no_taskbar_buttons "${CLIENTS[@]}"

# ---------------------------------------------------------------- stacking
case_ "backdrop click"
check "Form1 starts above the backdrop" form_above_backdrop
check "the point 50,700 is on the backdrop" test "$("$XWIN_AT" 50 700)" = "$BACK"
click 50 700
check "the click activated the backdrop" wait_until 3 active_is "$BACK"
sleep 0.3 # the window manager's restack after the click
check "Form1 stays in front: $(stacking_list | tr '\n' ' ')" form_above_backdrop
check "the tool is still running" tool_running
bring_form_back

case_ "click through the margin"
# Activate Form1 first, on a field label, so the margin click has to move
# the focus for the test to see it land on the backdrop.
click $((X + 30)) $((Y + 52))
check "a click inside the outline activates Form1" wait_until 3 active_is "$FORM"
click $((X + 405)) $((Y + 300))
check "a click in the white margin reaches the backdrop" wait_until 3 active_is "$BACK"
form_shown() { wait_window Form1 2 >/dev/null; }
check "Form1 is still shown" form_shown
check "the tool is still running" tool_running
bring_form_back

# ---------------------------------------------------------------- dragging
# Each row: the mouse button, what is pressed, window-relative press point,
# offset, and whether the window follows. Runs in order; each starts where
# the last ended. After each release the pointer moves on by 70,50 over the
# window: no button is held any more, so the window must stay put.
#  button  name          rx   ry   dx    dy   moves
while read -r -u 3 button name rx ry dx dy moves; do
    [ -n "$button" ] || continue
    case_ "drag with button $button on the $name by $dx,$dy"
    read -r x0 y0 <<<"$(position "$FORM")"
    drag $((x0 + rx)) $((y0 + ry)) "$dx" "$dy" "$button"
    if [ "$moves" = yes ]; then
        wx=$((x0 + dx)) wy=$((y0 + dy))
        wait_until 3 position_is "$wx" "$wy" || true
        check "window moved from $x0,$y0 to $wx,$wy (is $(position "$FORM" | tr ' ' ,))" position_is "$wx" "$wy"
    else
        sleep 0.5
        check "window stayed at $x0,$y0 (is $(position "$FORM" | tr ' ' ,))" position_is "$x0" "$y0"
    fi
    read -r wx wy <<<"$(position "$FORM")"
    eval "$(xdotool getmouselocation --shell)"
    xdotool mousemove $((X + 30)) $((Y + 20)) sleep 0.05 mousemove $((X + 70)) $((Y + 50))
    sleep 0.3
    check "the pointer moved on after the release: window stays at $wx,$wy (is $(position "$FORM" | tr ' ' ,))" \
        position_is "$wx" "$wy"
    check "the tool is still running" tool_running
done 3<<'EOF'
1  title-strip   200  12   60    40  yes
1  title-text     30  14   60    40  yes
1  field-label    30  52   60    40  no
1  title-strip   200  12  -120  -80  yes
3  title-strip   200  10   90    60  yes
2  title-strip   200  10  -70   -45  yes
3  title-text     30  14   40   -30  yes
EOF

# ---------------------------------------------------------------- closing
case_ "Close"
read -r X Y <<<"$(position "$FORM")"
press $((X + 335)) $((Y + 256))
release
if wait_tool_exit 15; then
    check "exit code 0 (is $TOOL_STATUS)" test "$TOOL_STATUS" -eq 0
else
    fail "the tool is still running 15 s after Close was pressed and released"
fi
check "no managed window of the tool is left" test -z "$(tool_clients)"
check "no window titled Form1 is left" test -z "$(xdotool search --name '^Form1$' 2>/dev/null)"
check "no backdrop window is left" test -z "$(xwininfo -root -tree | grep -w "$(printf '0x%x' "$BACK")")"

finish
