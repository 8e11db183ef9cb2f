# A settings store that exists but cannot be used (a folder where the
# settings file belongs): Erstellen shows a message box instead of the
# Script window. The box, like every window of the tool, has no task-bar
# button; Return closes it, and the tool goes on as before.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

TOOL_TITLE=$(tool_title) || die "cannot read ToolTitle from '${TARNOK_SOURCE_DIR:-}/editor/Pictures.h'"

mkdir -p "$XDG_CONFIG_HOME/tarnok/tarnok-config.conf"
start_forms

is_visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

for round in first second; do
    case_ "Erstellen, $round time"
    read -r rx ry <<<"$ERSTELLEN_AT"
    click_in "$FORM" "$rx" "$ry"
    if ! wait_until 10 message_box >/dev/null; then
        fail "no message box within 10 s of Erstellen"
        break
    fi
    BOX=$(message_box)
    title=$(window_title "$BOX")
    log "     message box = $BOX '$title'"
    check "the box is titled '$TOOL_TITLE' (is '$title')" test "$title" = "$TOOL_TITLE"
    check "the box is shown" wait_until 5 is_visible "$BOX"
    check_no_taskbar_buttons $(tool_clients)
    check "the box is in front of Form1: $(stacking_list | tr '\n' ' ')" above "$BOX" "$FORM"
    xdotool sleep 0.05 key --clearmodifiers Return sleep 0.05
    if wait_until 5 no_message_box; then
        pass "Return closes the box"
    else
        fail "the box is still there after Return (active window: $(active_window))"
        xdotool windowactivate --sync "$BOX" >/dev/null 2>&1
        xdotool sleep 0.05 key --clearmodifiers Return sleep 0.05
        wait_until 5 no_message_box || die "the box does not close with Return even when activated"
    fi
    sleep 0.5 # a Script window that followed the box would be up by now
    check "no Script window came up" gone Form10
    check "the tool is still running" tool_running
    check "Form1 is still shown" is_shown Form1
done

case_ "Form1 takes input again"
if open_about; then
    pass "About opens the About window"
    click_in "$ABOUT" 184 256
    check "the About window closes again" wait_until 5 gone Form3
else
    fail "no About window after a click on About"
fi
close_form1
check_tool_ended "Close on Form1"

finish_forms
