#!/usr/bin/env bash
# Soak: the built-in player plays every campaign stage that has a map, at every difficulty, over
# many seeds, each run in its own process on a fresh profile, under the sanitizers, several runs
# at a time. Every run's result line, exit status, wall time and sanitizer log is kept; the summary
# counts wins, losses, other endings, crashes, hangs and sanitizer reports, and groups the runs that
# ended without a win or a loss by why they ended and where they stood.
#
#   bench/soak/soak.sh [-b BINARY] [-P JOBS] [-n SEEDS] [-f FIRST_SEED] [-t SECONDS]
#                      [-s "STAGE ..."] [-d "DIFFICULTY ..."] [-a ASSETS] [-o DIR] [-S]
#
#   -b  the game (default build-asan/src/app/rushfire: the sanitizer tree, see below)
#   -P  runs at a time (default 4). One run keeps one core busy, so take the cores that are free:
#       `nproc` on an idle machine, fewer on a shared one (watch `uptime`'s load).
#   -n  seeds per stage and difficulty (default 40), from -f (default 1)
#   -t  wall-clock limit of one run in seconds (default 120); a run killed by it is a hang
#   -s  stages (default: every stage of the stage table whose map file exists, in table order)
#   -d  difficulties (default "normal hard crazy")
#   -a  the game's content, stage table and maps (default assets/)
#   -o  folder for the runs and the summary (default a new folder under $TMPDIR or /tmp). Runs
#       into a folder that holds runs already replace those of the same stage, difficulty and seed;
#       the summary counts every run in the folder (rerun the runs a fix is for, then read it)
#   -S  run nothing: summarise the runs already in the -o folder
#
# The sanitizer tree, built with the flags ./test uses for build-asan:
#   cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
#         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
#         -DRUSHFIRE_WERROR=ON -DRUSHFIRE_SANITIZE=ON -DRUSHFIRE_FUZZ=ON -DRUSHFIRE_BENCH=OFF \
#         -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8
#   cmake --build build-asan --target rushfire
#
# Output folder: runs/<stage>_<difficulty>_<seed>/ holds the run's out, err, status and any
# sanitizer log (asan.*, ubsan.*); results.jsonl holds every result line; summary.txt the summary.
# Exit status 0 when no run crashed, hung or left a sanitizer report; 1 otherwise; 2 for bad usage.
set -euo pipefail
# All in one function, read whole before it runs: editing this file during a soak is safe.
main() {
  root="$(cd "$(dirname "$0")/../.." && pwd)"
  bin="$root/build-asan/src/app/rushfire"
  assets="$root/assets"
  jobs=4 seeds=40 first=1 limit=120 stages="" difficulties="normal hard crazy" out="" summaryOnly=0
  while getopts "b:P:n:f:t:s:d:a:o:Sh" opt; do
    case "$opt" in
      b) bin="$OPTARG" ;;
      P) jobs="$OPTARG" ;;
      n) seeds="$OPTARG" ;;
      f) first="$OPTARG" ;;
      t) limit="$OPTARG" ;;
      s) stages="$OPTARG" ;;
      d) difficulties="$OPTARG" ;;
      a) assets="$OPTARG" ;;
      o) out="$OPTARG" ;;
      S) summaryOnly=1 ;;
      h) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
      *) exit 2 ;;
    esac
  done
  for n in "$jobs" "$seeds" "$first" "$limit"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak: '$n' is not a number" >&2; exit 2; }
  done
  if [ "$summaryOnly" -eq 1 ]; then
    [ -n "$out" ] && [ -d "$out/runs" ] || { echo "soak: -S needs -o with a folder of runs" >&2; exit 2; }
    summarise "$out" "$(cat "$out/wall" 2>/dev/null || echo 0)" "$(cat "$out/jobs" 2>/dev/null || echo "$jobs")" "$bin" "$limit"
    return
  fi
  [ -x "$bin" ] || { echo "soak: no game at $bin (build the sanitizer tree: bench/soak/soak.sh -h)" >&2; exit 2; }

  # The stage table's ids, in its order, that have a map: a map added to assets/Map joins the soak.
  if [ -z "$stages" ]; then
    table="$assets/JSON/Static Data/static_campaign_stage_data.json"
    for id in $(grep -o '"stageNameId": *"[^"]*"' "$table" | sed 's/.*: *"\(.*\)"/\1/'); do
      [ -f "$assets/Map/$id.tmj" ] && stages+="$id "
    done
  fi
  [ -n "$stages" ] || { echo "soak: no stage has a map" >&2; exit 2; }

  out="${out:-$(mktemp -d "${TMPDIR:-/tmp}/rushfire-soak.XXXXXX")}"
  mkdir -p "$out/runs"

  export -f run_one
  export SOAK_OUT="$out" SOAK_BIN="$bin" SOAK_ASSETS="$assets" SOAK_LIMIT="$limit"

  read -ra stageList <<<"$stages"
  read -ra difficultyList <<<"$difficulties"
  total=$(( ${#stageList[@]} * ${#difficultyList[@]} * seeds ))
  echo "soak: ${#stageList[@]} stages (${stageList[*]}) x ${#difficultyList[@]} difficulties x $seeds seeds = $total runs," \
       "$jobs at a time, ${limit} s each at most; runs in $out" >&2
  wallStart=$(date +%s)
  for stage in "${stageList[@]}"; do
    for difficulty in "${difficultyList[@]}"; do
      for ((seed = first; seed < first + seeds; ++seed)); do echo "$stage $difficulty $seed"; done
    done
  done | xargs -P "$jobs" -n 3 bash -c 'run_one "$@"' _
  wall=$(( $(date +%s) - wallStart ))
  echo "$wall" >"$out/wall"
  echo "$jobs" >"$out/jobs"
  summarise "$out" "$wall" "$jobs" "$bin" "$limit"
}

# One run: the game on a fresh profile under the wall-clock limit. Any sanitizer report stops the
# process (halt_on_error, abort_on_error) and goes to the run's own log files.
run_one() {
  local stage="$1" difficulty="$2" seed="$3"
  local dir="$SOAK_OUT/runs/${stage}_${difficulty}_${seed}"
  mkdir -p "$dir"
  local profile
  profile="$(mktemp -d "${TMPDIR:-/tmp}/rushfire-soak-profile.XXXXXX")"
  local start end rc=0
  ulimit -c 0  # a crash leaves its report, not a core file
  start=$EPOCHREALTIME
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:log_path=$dir/asan" \
      UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:log_path=$dir/ubsan" \
      timeout -k 10 "$SOAK_LIMIT" "$SOAK_BIN" --assets "$SOAK_ASSETS" --headless --bot --stage "$stage" \
      --difficulty "$difficulty" --seed "$seed" --profile-dir "$profile" >"$dir/out" 2>"$dir/err" || rc=$?
  end=$EPOCHREALTIME
  rm -rf "$profile"
  local line
  line="$(grep -m1 '^{"result"' "$dir/out" || true)"
  # status: stage difficulty seed exit-status seconds sanitizer-logs, then the result line.
  local logs
  logs=$(find "$dir" -maxdepth 1 \( -name 'asan.*' -o -name 'ubsan.*' \) -size +0 | wc -l)
  printf '%s %s %s %s %s %s %s\n' "$stage" "$difficulty" "$seed" "$rc" \
         "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')" "$logs" "$line" >"$dir/status"
}

summarise() {
  local out="$1" wall="$2" jobs="$3" bin="$4" limit="$5" status f
  cat "$out"/runs/*/status | sort -V >"$out/status.txt"
  sed 's/^[^{]*//' "$out/status.txt" | grep '^{' >"$out/results.jsonl" || true

  # The summary. A hang is a run the limit killed (timeout's 124, or 137 after the kill); a crash
  # is any other non-zero exit status or a signal; a sanitizer report is a run that left a log.
  awk -v wall="$wall" -v jobs="$jobs" -v bin="$bin" -v limit="$limit" '
  function field(line, key,    m) {
    if (match(line, "\"" key "\":(\"[^\"]*\"|[^,}]*)")) {
      m = substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 3); gsub(/"/, "", m); return m
    }
    return ""
  }
  {
    stage = $1; diff = $2; seed = $3; rc = $4; secs = $5; logs = $6
    line = $0; sub(/^[^{]*/, "", line)
    runs++; byDiff[diff]++; seen[diff] = 1; seconds += secs; if (secs > slowest) { slowest = secs; slowRun = stage " " diff " seed " seed }
    if (rc == 124 || rc == 137) { hangs++; bad[++nbad] = stage " " diff " seed " seed ": hang (killed after " limit " s)" }
    else if (rc != 0) { crashes++; bad[++nbad] = stage " " diff " seed " seed ": exit status " rc }
    if (logs > 0) { reports++; bad[++nbad] = stage " " diff " seed " seed ": sanitizer report" }
    result = line == "" ? "none" : field(line, "result")
    if (result == "win") { wins++; winD[diff]++ }
    else if (result == "lose") { losses++; loseD[diff]++ }
    else {
      others++; otherD[diff]++
      if (line == "") why = "no result line"
      else {
        ending = line; sub(/.*"ending":\{/, "", ending); sub(/\}.*/, "", ending)
        why = field(line, "why") ", zone " field(ending, "zone") (field(ending, "wayShut") == "true" ? " (way shut" : " (way open") \
              ", " field(ending, "mainLeft") " main enemies left), soldier " field(ending, "soldier") ", boss " field(ending, "boss")
      }
      key = stage " " diff ": " why
      if (!(key in groups)) order[++ngroups] = key
      groups[key]++
      near = ""
      if (match(line, /"nearest":\[[^]]*\]/)) {
        near = substr(line, RSTART + 11, RLENGTH - 12); split(near, xy, ",")
        near = sprintf(" (nearest at dx %s, dy %s)", xy[1], xy[2])
      }
      detail[key] = detail[key] sprintf("\n      seed %s: x %s, %s enemies alive%s, %s s without getting further%s", seed,
                    field(line, "x"), field(line, "enemies"), near, field(line, "stalled"),
                    field(line, "bossHp") == "" ? "" : ", boss health " field(line, "bossHp"))
    }
  }
  END {
    printf "soak of %s: %d runs, %d at a time, %d s wall (%.0f s of runs, longest %.1f s: %s)\n", bin, runs, jobs, wall, seconds, slowest, slowRun
    printf "wins %d, losses %d, other endings %d; crashes %d, hangs %d, sanitizer reports %d\n", wins, losses, others, crashes, hangs, reports
    printf "\n| difficulty | runs | wins | losses | other endings |\n|---|---|---|---|---|\n"
    split("normal hard crazy", known, " ")
    for (i = 1; i <= 3; i++) if (known[i] in seen) { d = known[i]; printf "| %s | %d | %d | %d | %d |\n", d, byDiff[d], winD[d], loseD[d], otherD[d]; delete seen[d] }
    for (d in seen) printf "| %s | %d | %d | %d | %d |\n", d, byDiff[d], winD[d], loseD[d], otherD[d]
    if (nbad > 0) { print "\nfaults:"; for (i = 1; i <= nbad; i++) print "  " bad[i] }
    if (others > 0) {
      print "\nendings without a win or a loss:"
      for (i = 1; i <= ngroups; i++) { k = order[i]; printf "  %s: %d run%s%s\n", k, groups[k], groups[k] == 1 ? "" : "s", detail[k] }
    }
    exit (crashes + hangs + reports > 0) ? 1 : 0
  }' "$out/status.txt" >"$out/summary.txt" && status=0 || status=$?
  cat "$out/summary.txt"
  for f in "$out"/runs/*/asan.* "$out"/runs/*/ubsan.*; do
    [ -s "$f" ] && { echo; echo "== $f"; head -40 "$f"; }
  done
  echo "soak: summary in $out/summary.txt" >&2
  return "$status"
}

main "$@"
