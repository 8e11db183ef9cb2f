# When a window Form1 opened goes away (the About window, the Script
# window, the settings-error box), Form1 gets the keyboard back at once, as
# it had it before: it is the active window again, keys typed with no click
# reach the field that had the focus, and openbox's Alt+F4 then ends the
# tool. A user who types on or closes with the keyboard would otherwise
# have to click Form1 first.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

check_golden

SCRIPT_CLOSE_AT="184 264"
ABOUT_CLOSE_AT="184 256"

# open_box: Erstellen with the settings store unusable; waits for the box.
open_box() {
    local rx ry
    read -r rx ry <<<"$ERSTELLEN_AT"
    click_in "$FORM" "$rx" "$ry"
    wait_until 10 message_box >/dev/null
}

# close_popup WHAT HOW: closes the window that is up, with its Close button
# (a click), with openbox's Alt+F4, or the box with Return (its one button,
# OK, is the default).
close_popup() {
    local rx ry
    case $1:$2 in
        About:button) read -r rx ry <<<"$ABOUT_CLOSE_AT"; click_in "$ABOUT" "$rx" "$ry" ;;
        Script:button) read -r rx ry <<<"$SCRIPT_CLOSE_AT"; click_in "$SCRIPT" "$rx" "$ry" ;;
        About:alt+F4) wm_close "$ABOUT" ;;
        Script:alt+F4) wm_close "$SCRIPT" ;;
        box:Return-on-OK) xdotool sleep 0.05 key --clearmodifiers Return sleep 0.05 ;;
    esac
}

popup_name() {
    case $1 in
        box) echo "the settings-error box" ;;
        *) echo "the $1 window" ;;
    esac
}

popup_gone() {
    case $1 in
        About) gone Form3 ;;
        Script) gone Form10 ;;
        box) no_message_box ;;
    esac
}

# The Port field of Form1 and where to click into it.
PORT_FIELD=Text2
read -r PORT_X PORT_Y <<<"${FIELD_AT[$PORT_FIELD]}"
PORT_X=$((PORT_X + 48)) PORT_Y=$((PORT_Y + 9))

# Each row is a fresh start: a click into the Port field, the window
# opened and closed, then the keyboard alone: Ctrl+A and a port typed over
# the field, Ctrl+A, Ctrl+C to read it back, and Alt+F4. The pointer stays
# where the close left it (over Form1 or the closed window's place).
#  window  closed with    typed
while read -r -u 3 what how typed; do
    [ -n "$what" ] || continue
    case_ "$(popup_name "$what") closed with $how"
    [ "$what" = box ] && mkdir -p "$XDG_CONFIG_HOME/tarnok/tarnok-config.conf"
    start_forms
    click_in "$FORM" "$PORT_X" "$PORT_Y"
    wait_until 3 active_is "$FORM" || die "a click into the Port field does not activate Form1 (active: $(active_window))"
    case $what in
        About) open_about ;;
        Script) open_script ;;
        box) open_box ;;
    esac || die "no $(popup_name "$what") after a click on its button"
    close_popup "$what" "$how"
    wait_until 5 popup_gone "$what" || die "$(popup_name "$what") does not close with $how"
    wait_until 3 active_is "$FORM"
    check "Form1 is the active window again (active: $(active_window), Form1: $FORM)" active_is "$FORM"
    xdotool sleep 0.05 key --clearmodifiers ctrl+a sleep 0.05 type --delay 20 -- "$typed"
    if copy_all "$T_TMP/field.txt"; then
        check "keys typed with no click reach Form1's focused field (Ctrl+A, Ctrl+C there gives '$(cat "$T_TMP/field.txt")')" \
            test "$(cat "$T_TMP/field.txt")" = "$typed"
    else
        fail "keys typed with no click reach no field of Form1 (Ctrl+A, Ctrl+C left the clipboard as it was)"
    fi
    # Alt+F4 as it comes: wm_close would activate Form1 first.
    xdotool sleep 0.05 key --clearmodifiers alt+F4 sleep 0.05
    check_tool_ended "Alt+F4 with no click"
    rm -rf "$XDG_CONFIG_HOME/tarnok"
done 3<<'EOF'
About   button        27015
About   alt+F4        27016
Script  button        27017
Script  alt+F4        27018
box     Return-on-OK  27019
EOF

# What was typed after the focus came back is in the next build, on the
# line of the Port field: the keys went to that field and nowhere else.
case_ "a build after the About window closed"
start_forms
click_in "$FORM" "$PORT_X" "$PORT_Y"
open_about || die "no About window after a click on About"
close_popup About button
wait_until 5 gone Form3 || die "the About window does not close with its Close button"
wait_until 3 active_is "$FORM" || log "     (Form1 is not active: $(active_window) is)"
xdotool sleep 0.05 key --clearmodifiers ctrl+a sleep 0.05 type --delay 20 -- 27015
open_script || die "no Script window after a click on Erstellen"
copy_all "$T_TMP/built.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
sed $'s/^ServerPort 22003\r$/ServerPort 27015\r/' "$SCRIPT_DEFAULT" >"$T_TMP/built.expected"
check "the text has the line 'ServerPort 27015'" grep -q $'^ServerPort 27015\r$' "$T_TMP/built.txt"
same_text "the text is the initial one with the typed port" "$T_TMP/built.expected" "$T_TMP/built.txt"
close_popup Script button
wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
close_form1
check_tool_ended "Close on Form1"

finish_forms
