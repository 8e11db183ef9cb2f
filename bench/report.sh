#!/usr/bin/env bash
# Runs every benchmark once, side by side, and prints each figure against
# its floor or goal.
#   bench/report.sh            (after ./dev test or a default build)
set -u -o pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

csv() { # benchmark binary, filter -> "name,real_time_ms" lines
    "$1" --benchmark_filter="$2" --benchmark_format=csv --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null |
        awk -F, '/_median"?,/ { gsub(/"/, "", $1); t = $3; u = $5;
                  if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3;
                  sub(/_median$/, "", $1); printf "%s,%.4f\n", $1, t }'
}
value() { grep "^$1," "$2" | cut -d, -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

csv "$build/bench/skin_bench" . > "$tmp/skin"
csv "$build/bench/config_text_bench" . > "$tmp/text"
csv "$build/bench/erstellen_bench" . > "$tmp/erstellen"
"$here/startup.sh" 15 > "$tmp/startup" 2>&1

scan=$(value BM_PolyTrans "$tmp/skin"); raw=$(value BM_RawScan "$tmp/skin")
mb1=$(value BM_AssembleLargeServerName/1 "$tmp/text"); mb10=$(value BM_AssembleLargeServerName/10 "$tmp/text")
mb100=$(value BM_AssembleLargeServerName/100 "$tmp/text")
initial=$(value BM_AssembleInitialValues "$tmp/text")
shown0=$(value BM_ErstellenToScriptWindow/0/manual_time "$tmp/erstellen")
shown1=$(value BM_ErstellenToScriptWindow/1048576/manual_time "$tmp/erstellen")
shown10=$(value BM_ErstellenToScriptWindow/10485760/manual_time "$tmp/erstellen")
read -r tool_ms tool_kb < <(awk '$1 == "tool" { print $2, $5 }' "$tmp/startup")
read -r bare_ms bare_kb < <(awk '$1 == "bare" { print $2, $5 }' "$tmp/startup")
read -r content_ms content_kb < <(awk '$1 == "content" { print $2, $5 }' "$tmp/startup")

printf '| figure | measured | floor or goal | ratio |\n|---|---|---|---|\n'
printf '| outline scan of the background (PolyTrans) | %s ms | raw scan %s ms | %s (goal <= 3) |\n' "$scan" "$raw" "$(ratio "$scan" "$raw")"
printf '| start to main window shown | %s ms | bare Qt window %s ms | %s (goal <= 1.2) |\n' "$tool_ms" "$bare_ms" "$(ratio "$tool_ms" "$bare_ms")"
printf '| start to main window shown | %s ms | the same content in plain Qt %s ms | %s |\n' "$tool_ms" "$content_ms" "$(ratio "$tool_ms" "$content_ms")"
printf '| peak memory at start | %s KiB | bare Qt window %s KiB | %s (goal <= 1.2) |\n' "$tool_kb" "$bare_kb" "$(ratio "$tool_kb" "$bare_kb")"
printf '| peak memory at start | %s KiB | the same content in plain Qt %s KiB | %s |\n' "$tool_kb" "$content_kb" "$(ratio "$tool_kb" "$content_kb")"
printf '| Erstellen to Script window up, initial values | %s ms | goal 30 ms | %s |\n' "$shown0" "$(ratio "$shown0" 30)"
printf '| the same with a 1 MB / 10 MB server name | %s / %s ms | | %s |\n' "$shown1" "$shown10" "$(ratio "$shown10" "$shown1")"
printf '| builder, initial values | %s ms | | |\n' "$initial"
printf '| builder, 1 MB / 10 MB server name | %s / %s ms | linear: 10 MB <= 12 x 1 MB | %s |\n' "$mb1" "$mb10" "$(ratio "$mb10" "$mb1")"
printf '| builder, 10 MB / 100 MB server name | %s / %s ms | linear: 100 MB <= 12 x 10 MB | %s |\n' "$mb10" "$mb100" "$(ratio "$mb100" "$mb10")"
