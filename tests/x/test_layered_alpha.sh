#!/bin/bash
# The skin's layered alpha on a real window: the window's
# _NET_WM_WINDOW_OPACITY follows the alpha DoTrans sets, and a window that is
# not layered, or layered with no alpha yet, is opaque.
#
# Runs tests/unit/alpha_probe (TARNOK_ALPHA_PROBE) and feeds it one rate a line.

source "$(dirname "$0")/lib.sh"

PROBE=${TARNOK_ALPHA_PROBE:-}
[ -x "$PROBE" ] || die "TARNOK_ALPHA_PROBE is not an executable: '$PROBE'"

mkfifo "$T_TMP/in" || die "cannot make a fifo"
(cd "$T_TMP" && QT_QPA_PLATFORM=xcb exec "$PROBE") <"$T_TMP/in" >"$T_TMP/tool.out" 2>"$T_TMP/tool.err" &
TOOL_PID=$!
exec 4>"$T_TMP/in"

wait_until 20 grep -q '^wid ' "$T_TMP/tool.out" || die "the probe showed no window"
WID=$(sed -n 's/^wid //p' "$T_TMP/tool.out")
SENT=0

# opacity: the property's value in decimal, or nothing while it is not set.
opacity() { xprop -id "$WID" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/^_NET_WM_WINDOW_OPACITY(CARDINAL) = //p'; }

is_opaque() { local o; o=$(opacity); [ -z "$o" ] || [ "$o" = 4294967295 ]; }
is_opacity() { [ "$(opacity)" = "$1" ]; }

# send N: DoTrans(N) in the probe; waits for its answer line.
send() {
    SENT=$((SENT + 1))
    echo "$1" >&4
    wait_until 10 _answered
}
_answered() { [ "$(grep -c '^rate ' "$T_TMP/tool.out")" -ge "$SENT" ]; }
last_answer() { grep '^rate ' "$T_TMP/tool.out" | sed -n "${SENT}p"; }

# expect_rate N ANSWER OPACITY: the probe's answer, then the property
# (OPACITY "opaque": absent or fully opaque).
expect_rate() {
    local n=$1 answer=$2 want=$3 got
    send "$n" || { fail "no answer to rate $n"; return; }
    got=$(last_answer)
    check "rate $n: $answer" [ "$got" = "rate $n $answer" ]
    if [ "$want" = opaque ]; then
        check "rate $n: window opaque (opacity '$(opacity)')" wait_until 5 is_opaque
    else
        check "rate $n: opacity $want (got '$(opacity)')" wait_until 5 is_opacity "$want"
    fi
}

case_ "an ordinary window"
check "opaque before any alpha (opacity '$(opacity)')" is_opaque

# alpha A reads as A * 0x01010101 out of 0xFFFFFFFF
case_ "layered with an alpha"
expect_rate 127 "layered 1 alpha 127" $((127 * 0x01010101)) # 0x7F7F7F7F, about 0.5
expect_rate 200 "layered 1 alpha 200" $((200 * 0x01010101))
expect_rate 0 "layered 1 alpha 0" 0

case_ "255 flips the layered bit"
expect_rate 255 "layered 0 alpha opaque" opaque
expect_rate 255 "layered 1 alpha opaque" opaque # layered again, no alpha yet
expect_rate 254 "layered 1 alpha 254" $((254 * 0x01010101))

case_ "a rate out of range"
expect_rate 256 "overflow" $((254 * 0x01010101))
expect_rate -1 "overflow" $((254 * 0x01010101))

case_ "the probe ends"
echo quit >&4
if wait_tool_exit 10; then
    check "exit status 0 (got $TOOL_STATUS)" [ "$TOOL_STATUS" = 0 ]
else
    fail "the probe did not end"
fi

finish
