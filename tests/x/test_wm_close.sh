# The window manager's own close (openbox's stock Alt+F4) on each of the
# tool's windows: on Form1 or on the backdrop it ends the tool as Close on
# Form1 does (exit code 0, no window left, the clipboard handed over); on
# the Script or the About window it closes just that window, as its own
# Close does.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

check_golden

# build_once: Erstellen, the Script window up, closed with its Close.
build_once() {
    open_script || die "no Script window after a click on Erstellen"
    click_in "$SCRIPT" 184 264
    wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
}

# about_once: About, the About window up, closed with its Close.
about_once() {
    open_about || die "no About window after a click on About"
    click_in "$ABOUT" 184 256
    wait_until 5 gone Form3 || die "the About window does not close with its Close button"
}

# activate_backdrop: a click on the black of the backdrop, as a user would.
activate_backdrop() {
    click 50 700
    wait_until 3 active_is "$BACK" || log "     (the click did not activate the backdrop: $(active_window) is active)"
}

# ---------------------------------------------------------------- ending the tool
#  case                        before              closed
while read -r -u 3 what before closed; do
    [ -n "$what" ] || continue
    case_ "Alt+F4 on the $closed, $what"
    start_forms
    case $before in
        none) ;;
        build+about) build_once; about_once ;;
        build) build_once ;;
    esac
    if [ "$closed" = backdrop ]; then
        activate_backdrop
        wm_close "$BACK"
    else
        wm_close "$FORM"
    fi
    check_tool_ended "Alt+F4 on the $closed"
done 3<<'EOF'
right-after-start           none          Form1
after-a-build-and-an-About  build+about   Form1
right-after-start           none          backdrop
after-a-build               build         backdrop
EOF

# ---------------------------------------------------------------- closing one window
# check_modal_closes NAME TITLE OPEN VAR CLOSE_X CLOSE_Y: Alt+F4 on a window
# Form1 opens closes that window alone; Form1 then opens it again, and its
# Close button (at CLOSE_X, CLOSE_Y) closes it as before.
check_modal_closes() {
    local name=$1 title=$2 open=$3 var=$4 cx=$5 cy=$6 wid
    case_ "Alt+F4 on the $name window"
    "$open" || die "no $name window after a click on $name's button"
    wid=${!var}
    wm_close "$wid"
    check "the $name window is gone" wait_until 5 gone "$title"
    check "its window is no longer managed" wait_until 3 unmanaged "$wid"
    check "the tool is still running" tool_running
    check "Form1 is still shown" is_shown Form1
    if "$open"; then
        pass "Form1 opens the $name window again"
        click_in "${!var}" "$cx" "$cy"
        wait_until 5 gone "$title" || die "the $name window does not close with its Close button"
    else
        fail "no $name window after a second click on its button"
    fi
}

start_forms
check_modal_closes Script Form10 open_script SCRIPT 184 264
check_modal_closes About Form3 open_about ABOUT 184 256
check "the tool is still running" tool_running
close_form1
check_tool_ended "Close on Form1"

# ---------------------------------------------------------------- the clipboard
case_ "Alt+F4 on Form1 with a clipboard manager"
start_clipboard_manager "$T_TMP/kept.txt"
start_forms
open_script || die "no Script window after a click on Erstellen"
click_in "$SCRIPT" 150 100
copy_all "$T_TMP/copied.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
click_in "$SCRIPT" 184 264
wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
wm_close "$FORM"
check_tool_ended "Alt+F4 on Form1"
check_manager_kept "the manager was handed the copied text" "$T_TMP/kept.txt"

finish_forms
