#!/usr/bin/env bash
# Runs one fuzz target over its corpus for a bounded time:
#   fuzz/run-one.sh TARGET CORPUS SECONDS [ARTIFACTS]
# New inputs go to a temporary folder that is removed afterwards, so the committed corpus stays
# as it is. A crash, a leak, a sanitizer report or a slow input fails the run; the input is kept
# in ARTIFACTS (default: a folder "artifacts" beside the target) and its path printed. The last
# line is the run's figures: "fuzz: TARGET: N runs in S s, corpus C -> D inputs, ok|FAILED".
set -uo pipefail
target=$1 corpus=$2 seconds=$3
artifacts=${4:-$(dirname "$target")/artifacts}
name=$(basename "$target")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/rushfire-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/new" "$work/tmp"
# The corpus's own dictionary (fuzz/<corpus>.dict), else JSON's tokens.
dict=$here/$(basename "$corpus").dict
[ -f "$dict" ] || dict=$here/json.dict
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=$work/tmp
"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -seed=1 -print_final_stats=1 \
    -dict="$dict" -artifact_prefix="$artifacts/$name-" "$work/new" "$corpus" >"$work/log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
start=$(find "$corpus" -type f | wc -l)
found=$(find "$work/new" -type f | wc -l)
if [ $status -ne 0 ]; then
  tail -60 "$work/log"
  echo "fuzz: $name: ${runs:-?} runs in $seconds s, corpus $start -> $((start + found)) inputs, FAILED (exit $status)"
  exit 1
fi
echo "fuzz: $name: ${runs:-?} runs in $seconds s, corpus $start -> $((start + found)) inputs, ok"
