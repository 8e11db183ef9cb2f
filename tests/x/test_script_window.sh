# The Script window (Form10) as a user meets it: Erstellen opens it centred
# in Form1's outline with the built text; the text copies out byte for byte
# and cannot be edited; Form1 and the backdrop take no input while it is up;
# its Close closes it however the release ends; a new build opens it centred
# again and carries what was typed into the fields.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

check_golden
start_forms

SCRIPT_CLOSE_AT="184 264"         # on the caption label of Close
SCRIPT_CLOSE_IMAGE_AT="210 252"   # on the frame, above the caption
SCRIPT_CLOSE_FILL="164 260 210 260"

# text_box_colours WID: counts of blue and of black pixels in the text box,
# and of the columns the black ones are in (the text caret, when it shows,
# is one black column).
text_box_colours() {
    local x y
    read -r x y <<<"$(position "$1")"
    import -window root -crop "369x201+$((x + 8))+$((y + 32))" +repage -depth 8 txt:- 2>/dev/null |
        awk '/#0000FF/ { b++ }
             /#000000/ { k++; split($0, p, ","); if (!(p[1] in col)) { col[p[1]] = 1; c++ } }
             END { print b + 0, k + 0, c + 0 }'
}

# close_script: Close on the Script window, as a plain click; fatal if it stays.
close_script() {
    local rx ry
    read -r rx ry <<<"$SCRIPT_CLOSE_AT"
    click_in "$SCRIPT" "$rx" "$ry"
    wait_until 5 gone Form10 || die "the Script window is still shown after a click on its Close"
}

# ---------------------------------------------------------------- first build
case_ "Erstellen opens the Script window"
open_script || die "no visible window titled Form10 within 10 s of a click on Erstellen"
log "     Form10 = $SCRIPT"
check_opened_like_form1 "$SCRIPT" "the Script window"
check "exactly one Script window is shown" test "$(shown_count Form10)" = 1
read -r blue black black_columns <<<"$(text_box_colours "$SCRIPT")"
check "the text box shows blue text ($blue pure blue pixels)" test "$blue" -ge 50
check "the text box shows no black text ($black black pixels in $black_columns columns; the caret is one)" \
    test "$black_columns" -le 1

case_ "copying the whole text, right after the window opened"
# No click first: the keyboard focus is in the text as the window opens.
copy_all "$T_TMP/first.txt" || fail "Ctrl+A, Ctrl+C with no click first left the clipboard as it was (focus not in the text)"
same_text "the clipboard holds the text built from the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/first.txt"

case_ "copying the whole text after a click into it"
click_in "$SCRIPT" 150 100
copy_all "$T_TMP/clicked.txt" || fail "Ctrl+A, Ctrl+C in the text left the clipboard as it was"
same_text "the clipboard holds the text built from the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/clicked.txt"

# ---------------------------------------------------------------- read-only
# Each row first clicks into the middle of the text (which places the caret
# and drops any selection), then selects everything or not, then sends the
# keys; afterwards the whole text is copied again and must be unchanged.
# Before each row the clipboard holds a text of the test's own, so a paste
# would show, and a cut would both shorten the text and fill the clipboard.
PASTE_TEXT="pasted by the test"
while read -r -u 3 what select keys; do
    [ -n "$what" ] || continue
    case_ "read-only text: $what"
    clip_set "$PASTE_TEXT"
    click_in "$SCRIPT" 150 100
    [ "$select" = all ] && xdotool key --clearmodifiers ctrl+a sleep 0.05
    case $keys in
        type:*) xdotool type --delay 20 -- "${keys#type:}" ;;
        *) xdotool key --clearmodifiers --delay 20 ${keys//,/ } ;;
    esac
    sleep 0.1
    if [ "$keys" = ctrl+x ]; then
        clip_get "$T_TMP/after-cut.txt"
        check "Ctrl+X put nothing on the clipboard" test "$(cat "$T_TMP/after-cut.txt")" = "$PASTE_TEXT"
    fi
    copy_all "$T_TMP/edited.txt" || fail "Ctrl+A, Ctrl+C left the clipboard as it was"
    same_text "the text is unchanged" "$SCRIPT_DEFAULT" "$T_TMP/edited.txt"
done 3<<'EOF'
typing-at-the-caret       caret  type:xyz
typing-over-a-selection   all    type:q
Return                    all    Return
BackSpace                 all    BackSpace
BackSpace-at-the-caret    caret  BackSpace,BackSpace,BackSpace
Delete                    all    Delete
Delete-at-the-caret       caret  Delete,Delete,Delete
Ctrl+X                    all    ctrl+x
Ctrl+V                    all    ctrl+v
Ctrl+V-at-the-caret       caret  ctrl+v
EOF
check "the Script window is still shown" is_shown Form10
check "the tool is still running" tool_running

# ---------------------------------------------------------------- modal
case_ "dragging the Script window by its title strip"
# Off Form1's buttons and fields, so that the clicks below reach Form1.
drag_in "$SCRIPT" 200 12 400 0
wait_until 3 position_of_is "$SCRIPT" 704 231 || true
check "moved from 304,231 to 704,231 (is $(position "$SCRIPT" | tr ' ' ,))" position_of_is "$SCRIPT" 704 231
check "Form1 did not move (is $(position "$FORM" | tr ' ' ,))" position_of_is "$FORM" 304 231

check_form1_locked "$SCRIPT" Form10 Form3 704 231

# ---------------------------------------------------------------- Close
case_ "Close on the Script window"
read -r rx ry <<<"$SCRIPT_CLOSE_AT"
click_in "$SCRIPT" "$rx" "$ry"
check "the Script window is gone" wait_until 5 gone Form10
check "its window is no longer managed" wait_until 3 unmanaged "$SCRIPT"
check "the tool is still running" tool_running
check "Form1 is still shown" is_shown Form1

case_ "Form1 takes input again"
open_about || die "no About window after a click on About once the Script window was closed"
pass "About opens the About window"
click_in "$ABOUT" 184 256
check "the About window closes again" wait_until 5 gone Form3

case_ "a second build after the drag"
open_script || die "no Script window after a second click on Erstellen"
check "opens centred again at 304,231 +-1 (is $(position "$SCRIPT" | tr ' ' ,))" wait_until 5 centred "$SCRIPT"
# Again with no click: the new window has the focus in its text too.
copy_all "$T_TMP/second.txt" || fail "Ctrl+A, Ctrl+C with no click first left the clipboard as it was (focus not in the text)"
# Also shows that nothing typed into the Port field while the window was
# up went there.
same_text "the text is again the one for the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/second.txt"
close_script

# ---------------------------------------------------------------- fields
case_ "what is typed into the fields goes into the text"
# Every field gets a new value; the Author field goes nowhere. The values
# replace exactly one line each of the text for the initial fields.
cp "$SCRIPT_DEFAULT" "$T_TMP/fields.expected"
while read -r -u 3 field line_was line_now value; do
    [ -n "$field" ] || continue
    set_field "$field" "$value"
    if [ "$line_was" != - ]; then
        n=$(grep -c "^${line_was//_/ }"$'\r$' "$T_TMP/fields.expected")
        [ "$n" = 1 ] || die "the text for the initial fields has $n lines '${line_was//_/ }' (test fixture out of date?)"
        sed -i "s|^${line_was//_/ }\r\$|${line_now//_/ }\r|" "$T_TMP/fields.expected"
    fi
done 3<<'EOF'
Text1  ServerName_Utilitled_Tarnok_Server  ServerName_My_Server_#2  My Server #2
Text2  ServerPort_22003                    ServerPort_27015         27015
Text3  MaxPlayers_16                       MaxPlayers_32            32
Text4  AdminPort_44003                     AdminPort_27016          27016
Text5  DefaultRespawnTime_0                DefaultRespawnTime_15    15
Text6  -                                   -                        Somebody
EOF
open_script || die "no Script window after the fields were changed"
click_in "$SCRIPT" 150 100
copy_all "$T_TMP/fields.txt" || fail "Ctrl+A, Ctrl+C left the clipboard as it was"
check "the copied text has the line 'ServerPort 27015'" grep -q $'^ServerPort 27015\r$' "$T_TMP/fields.txt"
same_text "the whole text is the initial one with the five changed lines" "$T_TMP/fields.expected" "$T_TMP/fields.txt"
close_script

# ---------------------------------------------------------------- Close, released elsewhere
open_script_popup() { open_script && POPUP=$SCRIPT; }
check_close_released_away Form10 open_script_popup "$SCRIPT_CLOSE_AT" "$SCRIPT_CLOSE_IMAGE_AT" "$SCRIPT_CLOSE_FILL"

finish_forms
