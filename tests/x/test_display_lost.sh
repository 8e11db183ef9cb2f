#!/usr/bin/env bash
# The display goes away while the tool runs: it says so and exits non-zero,
# without a crash or a core dump.
set -u
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; kill $tool 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
passed=0 failed=0
check() { if eval "$2"; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAIL: $1"; fi; }

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")

cd "$work"
ulimit -c unlimited
"$TARNOK_BIN" > "$work/out" 2> "$work/err" &
tool=$!
for _ in $(seq 100); do xdotool search --name '^Form1$' >/dev/null 2>&1 && break; sleep 0.05; done
check "the tool is up" "xdotool search --name '^Form1$' >/dev/null 2>&1"
kill "$xvfb"
wait "$tool"
code=$?
echo "exit code $code; stderr: $(cat "$work/err")"
check "exits non-zero" "[ $code -ne 0 ]"
check "exits, not killed by a signal" "[ $code -lt 128 ]"
check "says the display is gone" "grep -qi 'X11 connection broke\|display' '$work/err'"
check "no core dump" "! ls '$work'/core* >/dev/null 2>&1"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
