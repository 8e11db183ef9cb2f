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
case_ "Alt+F4 on the Script window"
start_forms
open_script || die "no Script window after a click on Erstellen"
wm_close "$SCRIPT"
check "the Script window is gone" wait_until 5 gone Form10
check "its window is no longer managed" wait_until 3 unmanaged "$SCRIPT"
check "the tool is still running" tool_running
check "Form1 is still shown" is_shown Form1
if open_script; then
    pass "a second Erstellen opens the Script window again"
    click_in "$SCRIPT" 184 264
    wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
else
    fail "no Script window after a second click on Erstellen"
fi

case_ "Alt+F4 on the About window"
open_about || die "no About window after a click on About"
wm_close "$ABOUT"
check "the About window is gone" wait_until 5 gone Form3
check "its window is no longer managed" wait_until 3 unmanaged "$ABOUT"
check "the tool is still running" tool_running
check "Form1 is still shown" is_shown Form1
if open_about; then
    pass "a second About opens the About window again"
    click_in "$ABOUT" 184 256
    wait_until 5 gone Form3 || die "the About window does not close with its Close button"
else
    fail "no About window after a second click on About"
fi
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
