# In a Wayland session (XDG_SESSION_TYPE=wayland, a compositor at
# WAYLAND_DISPLAY) the tool still runs on X11, as it does through XWayland
# on a real desktop: its windows' outline, task-bar flags and ownership only
# exist there. The compositor here is a headless weston beside the test's
# own X server; a platform the user chose (QT_QPA_PLATFORM) stays theirs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

command -v weston >/dev/null || die "weston is not installed (Debian: weston)"
[ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] ||
    die "Qt's Wayland platform plugin is not installed (Debian: qt6-wayland): without it nothing is tested here"

# weston: headless, 1024x768, its socket in the test's private runtime dir.
WL_NAME="tarnok-wl-$$"
weston --backend=headless-backend.so --socket="$WL_NAME" --width=1024 --height=768 \
    >"$T_TMP/weston.log" 2>&1 &
track_pid $!
if ! wait_until 15 test -S "$XDG_RUNTIME_DIR/$WL_NAME"; then
    cat "$T_TMP/weston.log" >&2
    die "weston did not open its socket $XDG_RUNTIME_DIR/$WL_NAME"
fi
log "weston listens at $XDG_RUNTIME_DIR/$WL_NAME"

# tool_env_has VAR=VALUE: the running tool was started with it.
tool_env_has() { tr '\0' '\n' <"/proc/$TOOL_PID/environ" 2>/dev/null | grep -qx "$1"; }

# loaded_platform: which of Qt's platform plugins the tool loaded.
loaded_platform() {
    grep -o 'platforms/libq[a-z-]*\.so' "/proc/$TOOL_PID/maps" 2>/dev/null | sort -u | tr '\n' ' '
}

case_ "a Wayland session"
WAYLAND_DISPLAY=$WL_NAME XDG_SESSION_TYPE=wayland start_tool
# (Until the shell that starts it has made way for the binary, the process
# shows the test's environment.)
check "the tool runs with WAYLAND_DISPLAY=$WL_NAME" wait_until 5 tool_env_has "WAYLAND_DISPLAY=$WL_NAME"
check "the tool runs with XDG_SESSION_TYPE=wayland" wait_until 5 tool_env_has "XDG_SESSION_TYPE=wayland"
if FORM=$(wait_window Form1 15); then
    FORM=$(to_dec "$FORM")
    pass "Form1 comes up on the X server"
    log "     Form1 = $FORM; platform plugins loaded: $(loaded_platform)"
    check "Form1 opens centred at 304,231 +-1 (is $(position "$FORM" | tr ' ' ,))" wait_until 5 centred "$FORM"
    check_picture_outline "$FORM" "Form1's X shape"
    check_no_taskbar_buttons "$FORM"
    close_form1
    check_tool_ended "Close on Form1"
else
    if tool_running; then
        fail "no Form1 on the X server within 15 s, the tool runs (platform plugins loaded: $(loaded_platform))"
    else
        wait_tool_exit 1 || true
        fail "no Form1 on the X server: the tool ended with status ${TOOL_STATUS:-unknown}"
    fi
    end_tool
fi

case_ "a Wayland session with QT_QPA_PLATFORM=wayland"
# The user's choice wins: the tool goes to the compositor, not to X.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$WL_NAME XDG_SESSION_TYPE=wayland start_tool
wayland_loaded() { loaded_platform | grep -q libqwayland; }
wait_until 15 wayland_loaded || true
check "the tool loads Qt's Wayland platform (loaded: $(loaded_platform))" wayland_loaded
sleep 1 # time enough for a window that went to X after all
check "the tool is running" tool_running
check "no Form1 on the X server" test -z "$(xdotool search --name '^Form1$' 2>/dev/null)"
end_tool

finish_forms
