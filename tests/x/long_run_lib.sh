# Long use of the real tool, shared by bench/long_run.sh (1000 cycles by
# default) and tests/x/test_long_run.sh (a short run for CI). Sourced after
# lib.sh and forms.sh:
#
#   LR_CYCLES=25 LR_SAMPLES="1 5" LR_RSS_FROM=5 LR_RSS_TOLERANCE_KB=4096
#   source "$(dirname "$0")/long_run_lib.sh"
#   long_run                  # the three phases, then Close on Form1
#   long_run_table            # the figures as Markdown, on stdout
#   finish_forms
#
# The phases, each LR_CYCLES cycles long, run one after the other so that a
# growth shows which kind of use caused it:
#   build  Erstellen, Ctrl+A and Ctrl+C in the Script window's text, the
#          clipboard compared byte for byte with the text for the initial
#          fields, Close (plain clicks on the captions)
#   about  About, Close (plain clicks on the captions)
#   press  a held press and a release on the frame of each button that does
#          not end the tool: Erstellen, the Script window's Close, About, the
#          About window's Close; while held the frame must show the pressed
#          fill, and the release must open or close its window
# Every cycle ends with Form1 alone in front of the backdrop. After the
# cycles in LR_SAMPLES and the last of each phase, the tool's VmRSS and
# VmHWM and its X resources (those of the client that created Form1's
# window) are written down. At the end Form1's Close is pressed once and the
# tool must end with exit code 0.
#
# Flat means: within each phase, the X resources after every sample equal
# those after cycle 1 (windows, pixmaps, GCs, the total and every other type
# alike), and VmRSS after the last cycle exceeds VmRSS after cycle
# LR_RSS_FROM by less than LR_RSS_TOLERANCE_KB. The first cycles of a phase
# are left out of the RSS figure because they load what the tool keeps
# (fonts, pictures decoded on first use, the clipboard's data). A binary
# built with AddressSanitizer gets its figures written down but its RSS not
# checked (see lr_check_flat).

LR_CYCLES=${LR_CYCLES:-1000}
LR_SAMPLES=${LR_SAMPLES:-"1 10 100"}
LR_RSS_FROM=${LR_RSS_FROM:-10}
LR_RSS_TOLERANCE_KB=${LR_RSS_TOLERANCE_KB:-2048}
LR_PROGRESS=${LR_PROGRESS:-100}    # a progress line every so many cycles

# (tool_bin's die would only end the command substitution.)
XRES_COUNT="${TARNOK_TOOLS:-}/xres-count"
[ -x "$XRES_COUNT" ] || die "helper xres-count not built (TARNOK_TOOLS='${TARNOK_TOOLS:-}'; it needs libXRes, Debian: libxres-dev)"
LR_ROWS="$T_TMP/long_run.rows"     # phase cycle rss hwm windows pixmaps gcs total pixmap_bytes other
LR_TIMES="$T_TMP/long_run.times"   # phase cycles seconds
: >"$LR_ROWS"
: >"$LR_TIMES"

declare -A LR_PHASE_NAME=(
    [start]="start, before any cycle"
    [build]="Erstellen, copy, compare, Close"
    [about]="About, Close"
    [press]="held press + release of 4 buttons"
)

# Where the cycles press and click, window-relative: the caption labels (as
# in the other window tests), the frames above or beside them, and a point
# of each frame's fill, left of the caption, read while held.
LR_ERSTELLEN_CAPTION="248 264" LR_ERSTELLEN_FRAME="250 252" LR_ERSTELLEN_FILL="210 260"
LR_ABOUT_CAPTION="344 232"     LR_ABOUT_FRAME="370 220"     LR_ABOUT_FILL="324 228"
LR_CLOSE_CAPTION="344 264"
LR_SCRIPT_CLOSE_CAPTION="184 264" LR_SCRIPT_CLOSE_FRAME="210 252" LR_SCRIPT_CLOSE_FILL="164 260"
LR_ABOUT_CLOSE_CAPTION="184 256"  LR_ABOUT_CLOSE_FRAME="210 244"  LR_ABOUT_CLOSE_FILL="164 252"
LR_TEXT_AT="150 100"

# ---------------------------------------------------------------- polling
# Short sleeps: one cycle is a dozen steps, each waiting for the tool or the
# window manager, and the run has thousands of cycles.

# lr_until SECONDS COMMAND...: like wait_until, polling every 10 ms.
lr_until() {
    local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    while :; do
        "$@" && return 0
        [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
        sleep 0.01
    done
}

# lr_visible TITLE: prints the id (decimal) of the visible window with that title.
lr_visible() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}

lr_gone() { [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }

# lr_centred_visible TITLE: the window is up and openbox has put it in its
# place (it opens centred); prints its id. Input sent before that may reach
# the window behind it.
lr_centred_visible() {
    local id
    id=$(lr_visible "$1") || return 1
    centred "$id" || return 1
    echo "$id"
}

# lr_open TITLE VAR: waits for the window, sets VAR to its id.
lr_open() {
    local id
    id=$(lr_until 10 lr_centred_visible "$1") || return 1
    printf -v "$2" '%s' "$id"
}

lr_active_is() { [ "$(active_window)" = "$1" ]; }

# ---------------------------------------------------------------- input
# The move and the button go in one xdotool call: the server handles the
# faked events in order, so the press comes where the pointer went, and no
# --sync (which polls) is needed. openbox needs no pause between the move
# and a click on a window it already manages; xdotool's "click" would hold
# the button for 100 ms, so a click here is a mousedown and a mouseup.

# lr_point WID "RX RY": prints the absolute "X Y" of a window-relative point.
lr_point() {
    local x y rx ry
    read -r x y <<<"$(position "$1")"
    read -r rx ry <<<"$2"
    echo $((x + rx)) $((y + ry))
}

lr_click() { # WID "RX RY"
    local x y
    read -r x y <<<"$(lr_point "$1" "$2")"
    xdotool mousemove "$x" "$y" mousedown 1 mouseup 1
}

lr_press() { # WID "RX RY"
    local x y
    read -r x y <<<"$(lr_point "$1" "$2")"
    xdotool mousemove "$x" "$y" mousedown 1
}

lr_release() { xdotool mouseup 1; }

# ---------------------------------------------------------------- figures

# lr_memory: "VmRSS VmHWM" of the tool in KiB.
lr_memory() {
    awk '/^VmRSS:/ { r = $2 } /^VmHWM:/ { h = $2 } END { if (r == "") exit 1; print r, h }' \
        "/proc/$TOOL_PID/status" 2>/dev/null
}

# lr_xres: "windows pixmaps gcs total pixmap_bytes other" of the tool's client.
lr_xres() {
    "$XRES_COUNT" "$FORM" | sed -n 's/^windows=\([0-9]*\) pixmaps=\([0-9]*\) gcs=\([0-9]*\) total=\([0-9]*\) pixmap_bytes=\([0-9]*\) other=\(.*\)$/\1 \2 \3 \4 \5 \6/p' | grep .
}

# lr_sample PHASE CYCLE: writes down the figures now.
lr_sample() {
    local mem xres
    mem=$(lr_memory) || { fail "no /proc status for the tool (pid $TOOL_PID) after $1 cycle $2"; return 1; }
    xres=$(lr_xres) || { fail "xres-count could not count the resources of Form1's client ($FORM) after $1 cycle $2"; return 1; }
    echo "$1 $2 $mem $xres" >>"$LR_ROWS"
}

lr_is_sample() { # CYCLE: true when the figures are wanted after it
    local s
    [ "$1" -eq "$LR_CYCLES" ] && return 0
    for s in $LR_SAMPLES; do [ "$1" -eq "$s" ] && return 0; done
    return 1
}

# ---------------------------------------------------------------- recovery

# lr_back_to_form1: after a failed step, closes what is open so that the
# next cycle starts as the others do; fatal when that does not work.
lr_back_to_form1() {
    local id
    xdotool mouseup 1 2>/dev/null
    tool_running || die "the tool has ended (it was not asked to)"
    if id=$(lr_visible Form10); then
        lr_click "$id" "$LR_SCRIPT_CLOSE_CAPTION"
        lr_until 5 lr_gone Form10 || die "the Script window does not close"
    fi
    if id=$(lr_visible Form3); then
        lr_click "$id" "$LR_ABOUT_CLOSE_CAPTION"
        lr_until 5 lr_gone Form3 || die "the About window does not close"
    fi
    is_shown Form1 || die "Form1 is no longer shown"
}

# lr_fail PHASE CYCLE WHAT: a failed step; the cycle is abandoned.
lr_fail() {
    fail "$1 cycle $2: $3"
    lr_back_to_form1
    return 1
}

# ---------------------------------------------------------------- cycles

LR_CLIP_MARK="(clipboard set by the long run before Ctrl+C)"
LR_TEXT_DIFFS=0
_lr_clip_changed() {
    timeout 5 xclip -o -selection clipboard >"$T_TMP/lr.clip" 2>/dev/null || return 1
    [ "$(head -c 200 "$T_TMP/lr.clip")" != "$LR_CLIP_MARK" ]
}

lr_build_cycle() { # CYCLE
    local i=$1 script
    lr_click "$FORM" "$LR_ERSTELLEN_CAPTION"
    lr_open Form10 script || { lr_fail build "$i" "no Script window within 10 s of a click on Erstellen"; return 1; }
    lr_click "$script" "$LR_TEXT_AT"
    lr_until 5 lr_active_is "$script" || { lr_fail build "$i" "the Script window did not get the focus"; return 1; }
    clip_set "$LR_CLIP_MARK"
    xdotool key --delay 1 ctrl+a ctrl+c
    lr_until 5 _lr_clip_changed || { lr_fail build "$i" "Ctrl+A, Ctrl+C left the clipboard as it was"; return 1; }
    if ! cmp -s "$SCRIPT_DEFAULT" "$T_TMP/lr.clip"; then
        LR_TEXT_DIFFS=$((LR_TEXT_DIFFS + 1))
        if [ "$LR_TEXT_DIFFS" -le 3 ]; then
            same_text "build cycle $i: the copied text" "$SCRIPT_DEFAULT" "$T_TMP/lr.clip"
        else
            fail "build cycle $i: the copied text differs ($(wc -c <"$T_TMP/lr.clip") bytes; the first three differences are shown above)"
        fi
        lr_back_to_form1
        return 1
    fi
    lr_click "$script" "$LR_SCRIPT_CLOSE_CAPTION"
    lr_until 5 lr_gone Form10 || { lr_fail build "$i" "the Script window is still shown after a click on its Close"; return 1; }
}

lr_about_cycle() { # CYCLE
    local i=$1 about
    lr_click "$FORM" "$LR_ABOUT_CAPTION"
    lr_open Form3 about || { lr_fail about "$i" "no About window within 10 s of a click on About"; return 1; }
    lr_click "$about" "$LR_ABOUT_CLOSE_CAPTION"
    lr_until 5 lr_gone Form3 || { lr_fail about "$i" "the About window is still shown after a click on its Close"; return 1; }
}

# lr_held WID FRAME FILL NAME CYCLE: presses the frame, checks the pressed
# fill while held, releases.
lr_held() {
    local wid=$1 frame=$2 fill=$3 name=$4 i=$5
    lr_press "$wid" "$frame"
    # shellcheck disable=SC2086
    if ! lr_until 3 fill_is "$wid" "$PRESSED_FILL" $fill; then
        # shellcheck disable=SC2086
        fail "press cycle $i: held, $name does not show the pressed fill: $(fills "$wid" $fill)"
        lr_release
        return 1
    fi
    lr_release
}

lr_press_cycle() { # CYCLE
    local i=$1 script about
    lr_held "$FORM" "$LR_ERSTELLEN_FRAME" "$LR_ERSTELLEN_FILL" Erstellen "$i" || { lr_back_to_form1; return 1; }
    lr_open Form10 script || { lr_fail press "$i" "no Script window within 10 s of the release on Erstellen"; return 1; }
    lr_held "$script" "$LR_SCRIPT_CLOSE_FRAME" "$LR_SCRIPT_CLOSE_FILL" "the Script window's Close" "$i" ||
        { lr_back_to_form1; return 1; }
    lr_until 5 lr_gone Form10 || { lr_fail press "$i" "the Script window is still shown after the release on its Close"; return 1; }
    lr_held "$FORM" "$LR_ABOUT_FRAME" "$LR_ABOUT_FILL" About "$i" || { lr_back_to_form1; return 1; }
    lr_open Form3 about || { lr_fail press "$i" "no About window within 10 s of the release on About"; return 1; }
    lr_held "$about" "$LR_ABOUT_CLOSE_FRAME" "$LR_ABOUT_CLOSE_FILL" "the About window's Close" "$i" ||
        { lr_back_to_form1; return 1; }
    lr_until 5 lr_gone Form3 || { lr_fail press "$i" "the About window is still shown after the release on its Close"; return 1; }
}

# lr_phase PHASE: runs LR_CYCLES cycles of it, sampling as set above.
lr_phase() {
    local phase=$1 i ok=0 t0 t1 now
    case_ "${LR_PHASE_NAME[$phase]}, $LR_CYCLES times"
    t0=$(date +%s%N)
    for i in $(seq "$LR_CYCLES"); do
        tool_running || die "the tool has ended during $phase cycle $i (it was not asked to)"
        if "lr_${phase}_cycle" "$i"; then ok=$((ok + 1)); fi
        lr_is_sample "$i" && lr_sample "$phase" "$i"
        if [ $((i % LR_PROGRESS)) -eq 0 ] && [ "$i" -lt "$LR_CYCLES" ]; then
            now=$(date +%s%N)
            log "     $phase: $i cycles, $(((now - t0) / 1000000000)) s, VmRSS $(lr_memory | cut -d' ' -f1) KiB"
        fi
    done
    t1=$(date +%s%N)
    echo "$phase $LR_CYCLES $(awk -v n=$((t1 - t0)) 'BEGIN { printf "%.1f", n / 1e9 }')" >>"$LR_TIMES"
    check "$ok of $LR_CYCLES cycles went through" test "$ok" -eq "$LR_CYCLES"
    lr_check_flat "$phase"
}

# lr_row PHASE CYCLE: the row written down then, or nothing.
lr_row() { awk -v p="$1" -v c="$2" '$1 == p && $2 == c' "$LR_ROWS"; }

# lr_check_flat PHASE
lr_check_flat() {
    local phase=$1 first last from ref row rss_from rss_last growth
    first=$(awk -v p="$phase" '$1 == p { print; exit }' "$LR_ROWS")
    last=$(awk -v p="$phase" '$1 == p { r = $0 } END { print r }' "$LR_ROWS")
    if [ -z "$first" ] || [ -z "$last" ]; then
        fail "no figures were written down for $phase"
        return
    fi
    # X resources: columns 5 on, every sample against cycle 1.
    ref=$(cut -d' ' -f5- <<<"$first")
    local differ=""
    while read -r row; do
        [ "$(cut -d' ' -f5- <<<"$row")" = "$ref" ] || differ="$differ; after cycle $(cut -d' ' -f2 <<<"$row"): $(cut -d' ' -f5- <<<"$row")"
    done < <(awk -v p="$phase" '$1 == p' "$LR_ROWS")
    if [ -z "$differ" ]; then
        pass "the tool's X resources after each sample equal those after cycle 1 ($ref)"
    else
        fail "the tool's X resources changed: after cycle 1: $ref$differ"
    fi
    # Memory: from cycle LR_RSS_FROM (or the first sample after it) to the last.
    from=$(awk -v p="$phase" -v f="$LR_RSS_FROM" '$1 == p && $2 >= f { print; exit }' "$LR_ROWS")
    [ -n "$from" ] || from=$first
    rss_from=$(cut -d' ' -f3 <<<"$from")
    rss_last=$(cut -d' ' -f3 <<<"$last")
    growth=$((rss_last - rss_from))
    local what
    what="VmRSS grew by $growth KiB from cycle $(cut -d' ' -f2 <<<"$from") ($rss_from KiB) to cycle $LR_CYCLES ($rss_last KiB)"
    if lr_sanitized; then
        # AddressSanitizer keeps freed blocks in its quarantine (up to 256 MB)
        # instead of reusing them, so resident memory grows with every
        # allocation whether or not anything leaks.
        log "     $what; not checked: the binary is built with AddressSanitizer"
    else
        check "$what; less than $LR_RSS_TOLERANCE_KB KiB allowed" test "$growth" -lt "$LR_RSS_TOLERANCE_KB"
    fi
}

# lr_sanitized: the binary under test is built with AddressSanitizer.
lr_sanitized() { grep -qa __asan_init "$TARNOK_BIN"; }

# long_run: starts the tool, runs the phases, ends with Close on Form1.
long_run() {
    check_golden
    start_forms
    wait_until 5 centred "$FORM" || die "Form1 is not at its opening place"
    LR_T0=$(date +%s%N)
    lr_sample start 0
    lr_phase build
    lr_phase about
    lr_phase press

    case_ "Close on Form1, once at the end"
    lr_click "$FORM" "$LR_CLOSE_CAPTION"
    if wait_tool_exit 15; then
        check "the tool ended with exit code 0 (is $TOOL_STATUS)" test "$TOOL_STATUS" -eq 0
    else
        fail "the tool is still running 15 s after a click on Close"
    fi
    LR_T1=$(date +%s%N)
}

# long_run_table: the figures as Markdown, on stdout.
long_run_table() {
    local phase cycle rss hwm windows pixmaps gcs total bytes n s
    echo
    echo "Long run: $LR_CYCLES cycles of each phase, $(awk -v n=$((LR_T1 - LR_T0)) 'BEGIN { printf "%.0f", n / 1e9 }') s in all, on $(nproc) cores."
    echo
    echo "| phase | after cycle | VmRSS KiB | VmHWM KiB | X windows | pixmaps | GCs | X resources in all | pixmap bytes |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
    while read -r phase cycle rss hwm windows pixmaps gcs total bytes _; do
        echo "| ${LR_PHASE_NAME[$phase]} | $cycle | $rss | $hwm | $windows | $pixmaps | $gcs | $total | $bytes |"
    done <"$LR_ROWS"
    echo
    echo "| phase | cycles | time | per cycle | VmRSS growth from cycle $LR_RSS_FROM to last (allowed < $LR_RSS_TOLERANCE_KB KiB) | X resources after cycle 1 = after last |"
    echo "|---|---:|---:|---:|---:|---|"
    while read -r phase n s; do
        local from last growth same
        from=$(awk -v p="$phase" -v f="$LR_RSS_FROM" '$1 == p && $2 >= f { print $3; exit }' "$LR_ROWS")
        last=$(awk -v p="$phase" '$1 == p { r = $3 } END { print r }' "$LR_ROWS")
        growth=$((last - ${from:-$last}))
        same=no
        [ "$(awk -v p="$phase" '$1 == p { print; exit }' "$LR_ROWS" | cut -d' ' -f5-)" = \
          "$(awk -v p="$phase" '$1 == p { r = $0 } END { print r }' "$LR_ROWS" | cut -d' ' -f5-)" ] && same=yes
        echo "| ${LR_PHASE_NAME[$phase]} | $n | $s s | $(awk -v s="$s" -v n="$n" 'BEGIN { printf "%.0f", s * 1000 / n }') ms | $growth KiB | $same |"
    done <"$LR_TIMES"
    echo
    echo "Final Close on Form1: exit code ${TOOL_STATUS:-none (did not end)}."
}
