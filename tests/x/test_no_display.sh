# Started where there is no X display, the tool says so in one line on
# stderr and exits with a failure code of its own: no crash, no abort by a
# signal, no core dump, no hang.
LIB_NO_X=1 source "$(dirname "$0")/lib.sh"

[ -x "${TARNOK_BIN:-}" ] || die "TARNOK_BIN is not an executable: '${TARNOK_BIN:-}'"

# A display number nobody serves. Checked rather than assumed: tests running
# in parallel start X servers of their own.
NO_SERVER=:987
if xprop -display "$NO_SERVER" -root >/dev/null 2>&1; then
    die "something serves $NO_SERVER; pick another number for this test"
fi

# run_without NAME ENV-ARGS...: runs the tool with env(1) arguments in a
# fresh directory where a core dump would land, then checks what it did.
run_without() {
    local name=$1
    shift
    case_ "$name"
    local dir="$T_TMP/$name"
    mkdir -p "$dir"
    local rc
    (
        cd "$dir" || exit 99
        ulimit -c unlimited 2>/dev/null
        exec timeout -k 5 30 env "$@" "$TARNOK_BIN"
    ) >"$dir/out" 2>"$dir/err" </dev/null
    rc=$?
    log "     exit code $rc; stderr:"
    sed 's/^/     | /' "$dir/err" >&2

    if [ "$rc" -eq 124 ]; then
        fail "still running after 30 s"
        return
    fi
    check "exits with a failure code (is $rc)" test "$rc" -ne 0
    check "ends by itself, not by a signal (exit code $rc < 128)" test "$rc" -lt 128
    local lines
    lines=$(grep -c . "$dir/err")
    check "exactly one line on stderr (is $lines)" test "$lines" -eq 1
    check "the line says it is about the display" grep -qi 'display' "$dir/err"
    check "no core dump" test -z "$(find "$dir" -name 'core*' -print -quit)"
}

#            name             env(1) arguments
run_without  unset            -u DISPLAY
run_without  empty            DISPLAY=
run_without  no-server        DISPLAY="$NO_SERVER"
run_without  unset-xcb-asked  -u DISPLAY QT_QPA_PLATFORM=xcb
run_without  no-server-xcb    DISPLAY="$NO_SERVER" QT_QPA_PLATFORM=xcb

finish
