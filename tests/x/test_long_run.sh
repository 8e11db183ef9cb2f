# Long use, short: the run of bench/long_run.sh with 25 cycles of each
# phase (build and copy, About, held presses of the four buttons that do
# not end the tool). Every copied text must equal the one for the initial
# fields, the tool's X resources after the last cycle of a phase must equal
# those after its first, VmRSS may grow by less than 4 MB from cycle 5 to
# the last, and the final Close on Form1 must end the tool with exit code 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"
LR_CYCLES=${LR_CYCLES:-25} LR_SAMPLES="1 5" LR_RSS_FROM=5 LR_RSS_TOLERANCE_KB=4096 LR_PROGRESS=25
source "$(dirname "$0")/long_run_lib.sh"

long_run
long_run_table >&2
finish_forms
