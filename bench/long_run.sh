#!/usr/bin/env bash
# Long use of the real tool on a private Xvfb + openbox, driven by xdotool:
# CYCLES times Erstellen, copy of the whole text and a byte-for-byte compare,
# Close; CYCLES times About, Close; CYCLES held presses and releases of each
# of the four buttons that do not end the tool; then Close on Form1 once,
# which must end it with exit code 0.
#
#   bench/long_run.sh [CYCLES]        CYCLES defaults to 1000
#
# Env: BUILD_DIR (default build/default); TARNOK_BIN, TARNOK_TOOLS override
# the binary and the helpers' folder.
#
# The tool's VmRSS and VmHWM and its X resources (windows, pixmaps, GCs,
# every type in all, from the X-Resource extension) are written down after
# cycle 1, 10, 100 and the last of each phase. Flat: within each phase the
# X resources of every sample equal those after cycle 1, and VmRSS grows by
# less than 2 MB from cycle 10 to the last. Progress and checks go to
# stderr; the figures, as Markdown tables to paste into bench/README.md, go
# to stdout; the last line is "N passed, M failed".
set -u -o pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
export TARNOK_BIN=${TARNOK_BIN:-$build/tarnok-config}
export TARNOK_TOOLS=${TARNOK_TOOLS:-$build/tests/tools}

cycles=${1:-1000}
case $cycles in
    '' | *[!0-9]* | 0) echo "usage: bench/long_run.sh [CYCLES]   (CYCLES a whole number > 0)" >&2; exit 2 ;;
esac

source "$here/../tests/x/lib.sh"
source "$here/../tests/x/forms.sh"
LR_CYCLES=$cycles LR_SAMPLES="1 10 100" LR_RSS_FROM=10 LR_RSS_TOLERANCE_KB=2048
source "$here/../tests/x/long_run_lib.sh"

long_run
long_run_table
finish_forms
