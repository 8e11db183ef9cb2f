# The About window (Form3) as a user meets it: About opens it centred in
# Form1's outline with the credits; Form1 and the backdrop take no input
# while it is up; it is dragged by its title strip; its Close closes it,
# however the release ends, and leaves the tool running with Form1 taking
# input again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

check_golden
start_forms

ABOUT_CLOSE_AT="184 256"         # on the caption label of Close
ABOUT_CLOSE_FRAME_AT="210 244"   # on the frame, above the caption
ABOUT_CLOSE_FILL="164 252 210 252"

# credit_bands WID: the dark (text) pixels in the credits area, per 13-pixel
# line from its top, and then in the rest of it below four lines.
credit_bands() {
    local x y
    read -r x y <<<"$(position "$1")"
    import -window root -crop "193x89+$((x + 96))+$((y + 40))" +repage -depth 8 txt:- 2>/dev/null |
        awk 'NR > 1 {
                split($0, p, ":"); split(p[1], xy, ",")
                split($0, a, "[()]"); split(a[2], c, ",")
                if (c[1] < 60 && c[2] < 60 && c[3] < 60) {
                    band = int(xy[2] / 13); if (band > 4) band = 4
                    n[band]++
                }
             }
             END { print n[0] + 0, n[1] + 0, n[2] + 0, n[3] + 0, n[4] + 0 }'
}

close_about() {
    local rx ry
    read -r rx ry <<<"$ABOUT_CLOSE_AT"
    click_in "$ABOUT" "$rx" "$ry"
    wait_until 5 gone Form3
}

# ---------------------------------------------------------------- opening
case_ "About opens the About window"
open_about || die "no visible window titled Form3 within 10 s of a click on About"
log "     Form3 = $ABOUT"
check_opened_like_form1 "$ABOUT" "the About window"
check "exactly one About window is shown" test "$(shown_count Form3)" = 1
read -r l1 l2 l3 l4 below <<<"$(credit_bands "$ABOUT")"
check "the credits show as four lines of text (dark pixels per line: $l1 $l2 $l3 $l4)" \
    test "$l1" -ge 50 -a "$l2" -ge 50 -a "$l3" -ge 50 -a "$l4" -ge 50
check "nothing of the credits below the fourth line ($below dark pixels)" test "$below" -eq 0

# ---------------------------------------------------------------- dragging
# Each row starts where the last ended; the last brings it off Form1's
# buttons and fields, for the clicks on Form1 that follow.
#  where        rx   ry   dx    dy
while read -r -u 3 where rx ry dx dy; do
    [ -n "$where" ] || continue
    case_ "dragging the About window on its $where by $dx,$dy"
    read -r x0 y0 <<<"$(position "$ABOUT")"
    drag_in "$ABOUT" "$rx" "$ry" "$dx" "$dy"
    wx=$((x0 + dx)) wy=$((y0 + dy))
    wait_until 3 position_of_is "$ABOUT" "$wx" "$wy" || true
    check "moved from $x0,$y0 to $wx,$wy (is $(position "$ABOUT" | tr ' ' ,))" position_of_is "$ABOUT" "$wx" "$wy"
    check "Form1 did not move (is $(position "$FORM" | tr ' ' ,))" position_of_is "$FORM" 304 231
    check "the About window is still shown" is_shown Form3
done 3<<'EOF'
title-strip   200  12  -100   60
title-text     30  14   500  -60
EOF

case_ "a drag on the credits"
drag_in "$ABOUT" 190 80 -60 40
sleep 0.5
check "the About window stayed at 704,231 (is $(position "$ABOUT" | tr ' ' ,))" position_of_is "$ABOUT" 704 231

# ---------------------------------------------------------------- modal
check_form1_locked "$ABOUT" Form3 Form10 704 231

# ---------------------------------------------------------------- Close
case_ "Close on the About window"
read -r rx ry <<<"$ABOUT_CLOSE_AT"
click_in "$ABOUT" "$rx" "$ry"
check "the About window is gone" wait_until 5 gone Form3
check "its window is no longer managed" wait_until 3 unmanaged "$ABOUT"
check "the tool is still running" tool_running
check "Form1 is still shown" is_shown Form1
check "Form1 is where it was (is $(position "$FORM" | tr ' ' ,))" position_of_is "$FORM" 304 231

case_ "a second About after the drag"
open_about || die "no About window after a second click on About"
check "opens centred again at 304,231 +-1 (is $(position "$ABOUT" | tr ' ' ,))" wait_until 5 centred "$ABOUT"
close_about || die "the About window does not close with its Close button"

case_ "Form1 takes input again"
# Nothing typed into the Port field while the About window was up went
# there; a value typed now does.
open_script || die "no Script window after a click on Erstellen"
click_in "$SCRIPT" 150 100
copy_all "$T_TMP/after-about.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
same_text "the built text is the one for the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/after-about.txt"
click_in "$SCRIPT" 184 264
wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
set_field Text2 27015
open_script || die "no Script window after a click on Erstellen"
click_in "$SCRIPT" 150 100
copy_all "$T_TMP/typed.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
check "the built text has the line 'ServerPort 27015'" grep -q $'^ServerPort 27015\r$' "$T_TMP/typed.txt"
click_in "$SCRIPT" 184 264
wait_until 5 gone Form10 || die "the Script window does not close with its Close button"

# ---------------------------------------------------------------- Close, released elsewhere
open_about_popup() { open_about && POPUP=$ABOUT; }
check_close_released_away Form3 open_about_popup "$ABOUT_CLOSE_AT" "$ABOUT_CLOSE_FRAME_AT" "$ABOUT_CLOSE_FILL"

finish_forms
