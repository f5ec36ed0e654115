#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) over its corpus, each for SECONDS seconds, at most
# JOBS at once:
#   fuzz/run-all.sh [SECONDS] [BUILD] [TARGET...]   (defaults: 600 seconds, build-asan; JOBS=4)
# The targets are those of the sanitizer tree (./test builds them). Each prints one line of
# figures (runs, corpus growth, ok or FAILED); crashing inputs are kept in BUILD/fuzz/artifacts.
# Exits non-zero when any target failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-600}
build=$(cd "${2:-$here/../build-asan}" && pwd)
jobs=${JOBS:-4}
targets=(fuzz_map:map fuzz_records:records fuzz_replay:replay fuzz_screen:screen fuzz_skeleton:skeleton
         fuzz_static_tables:static-tables fuzz_templates:templates)
if [ $# -gt 2 ]; then
  chosen=()
  for t in "${targets[@]}"; do
    for name in "${@:3}"; do [ "${t%%:*}" = "$name" ] && chosen+=("$t"); done
  done
  [ ${#chosen[@]} -eq $(($# - 2)) ] || { echo "run-all: unknown target among: ${*:3}" >&2; exit 2; }
  targets=("${chosen[@]}")
fi
logs=$(mktemp -d "${TMPDIR:-/tmp}/rushfire-fuzz-all.XXXXXX")
trap 'rm -rf "$logs"' EXIT
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/${t%%:*}" ] || { echo "run-all: $build/fuzz/${t%%:*} is not built (./test builds it)" >&2; exit 2; }
done
running=0
for t in "${targets[@]}"; do
  name=${t%%:*} corpus=${t#*:}
  if [ $running -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
  "$here/run-one.sh" "$build/fuzz/$name" "$here/corpus/$corpus" "$seconds" "$build/fuzz/artifacts" \
      >"$logs/$name.log" 2>&1 &
  running=$((running + 1))
done
wait
failed=0
for t in "${targets[@]}"; do
  log=$logs/${t%%:*}.log
  if grep -q ", ok$" "$log"; then tail -1 "$log"; else cat "$log"; failed=1; fi
done
exit $failed
