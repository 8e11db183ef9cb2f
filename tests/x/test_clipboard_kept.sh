# The copied text outlives the tool, as on a desktop with a clipboard
# manager: copied in the Script window, then the tool ended with Close, the
# manager holds the text byte for byte and serves it on. Without a manager
# the same steps end the tool just as well.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

check_golden

# copy_and_close: Erstellen, the whole text copied in the Script window,
# the Script window closed with its Close, then Close on Form1.
copy_and_close() {
    open_script || die "no Script window after a click on Erstellen"
    click_in "$SCRIPT" 150 100
    copy_all "$T_TMP/copied.txt" || fail "Ctrl+A, Ctrl+C in the Script window left the clipboard as it was"
    same_text "the copy holds the text for the initial fields" "$SCRIPT_DEFAULT" "$T_TMP/copied.txt"
    click_in "$SCRIPT" 184 264
    wait_until 5 gone Form10 || die "the Script window does not close with its Close button"
    check "the tool still runs with the Script window closed" tool_running
    close_form1
}

case_ "with a clipboard manager"
start_clipboard_manager "$T_TMP/kept.txt"
start_forms
copy_and_close
check_tool_ended "Close on Form1"
check_manager_kept "the manager was handed the copied text" "$T_TMP/kept.txt"
if [ -e "$T_TMP/kept.txt" ]; then
    clip_get "$T_TMP/pasted.txt" || true
    same_text "with the tool gone, the clipboard still gives the text" "$SCRIPT_DEFAULT" "$T_TMP/pasted.txt"
fi
stop_clipboard_manager

case_ "without a clipboard manager"
start_forms
copy_and_close
check_tool_ended "Close on Form1"

finish_forms
