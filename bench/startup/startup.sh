#!/usr/bin/env bash
# Times the program's start-ups side by side with a bare start (`--help`): RUNS rounds, each
# running, in turn, `--help`, the title to the first frame of the menu (headless, fresh profile
# folder), the same on the profile of a returning player (a copy, fresh for each run, of a profile
# that won stage 1.1, made once before the timed runs) and stage 1.1 to its first frame of play
# (headless, fresh profile folder). Prints the medians of wall-clock and CPU time of each and
# their ratios to `--help`.
#   bench/startup/startup.sh [BINARY] [RUNS]
# CPU and wall times come from `perf stat` (task-clock, duration_time), or from the shell's own
# `time` (user + system time) when perf cannot count here or STARTUP_NO_PERF is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/src/app/rushfire}"
runs="${2:-20}"
[ -x "$bin" ] || { echo "startup.sh: no program at '$bin'" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: RUNS must be a number of 1 or more" >&2; exit 2; }

names=(help title returning stage)
declare -A args=(
  [help]="--help"
  [title]="--headless --title --until-scene Menu"
  [returning]="--headless --title --until-scene Menu"
  [stage]="--headless --stage 1.1 --frames 1"
)
declare -A label=(
  [help]="--help"
  [title]="title to the menu's first frame"
  [returning]="the same, stage 1.1 won before"
  [stage]="stage 1.1 to its first frame of play"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

use_perf=0
if [ -z "${STARTUP_NO_PERF:-}" ] && command -v perf >/dev/null && perf stat -x, -e task-clock,duration_time true >/dev/null 2>&1; then use_perf=1; fi

# The returning player's profile: stage 1.1 won by the bot once, copied for every run.
won="$work/won"
mkdir "$won"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$bin" --assets "$root/assets" --profile-dir "$won" --headless --bot --stage 1.1 --seed 1 >/dev/null 2>"$work/err" ||
  { echo "startup.sh: winning stage 1.1 for the returning profile failed:" >&2; cat "$work/err" >&2; exit 1; }

# One timed run of the program: appends "wall_ms cpu_ms" to the file $2; $1 is the profile
# folder to start from (empty: a fresh one).
timed() {
  local from="$1" out="$2"; shift 2
  local profile="$work/profile"
  rm -rf "$profile"
  if [ -n "$from" ]; then cp -a "$from" "$profile"; else mkdir "$profile"; fi
  local cmd=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
             "$bin" --assets "$root/assets" --profile-dir "$profile" "$@")
  if [ "$use_perf" -eq 1 ]; then
    perf stat -x, -e task-clock,duration_time -o "$work/stat" "${cmd[@]}" >/dev/null 2>"$work/err" ||
      { echo "startup.sh: '$*' failed:" >&2; cat "$work/err" >&2; exit 1; }
    awk -F, '$3 ~ /^task-clock/ {cpu = $1} $3 ~ /^duration_time/ {wall = $1 / 1e6}
             END {printf "%.3f %.3f\n", wall, cpu}' "$work/stat" >>"$out"
  else
    local TIMEFORMAT='%3R %3U %3S' status=0
    { time "${cmd[@]}" >/dev/null 2>"$work/err"; } 2>"$work/stat" || status=$?
    [ "$status" -eq 0 ] || { echo "startup.sh: '$*' failed:" >&2; cat "$work/err" >&2; exit 1; }
    awk '{printf "%.3f %.3f\n", $1 * 1000, ($2 + $3) * 1000}' "$work/stat" >>"$out"
  fi
}

for ((i = 0; i < runs; ++i)); do
  for n in "${names[@]}"; do
    # shellcheck disable=SC2086  # the arguments are words
    from=""
    [ "$n" = returning ] && from="$won"
    timed "$from" "$work/$n.times" ${args[$n]}
  done
done

median() {  # column $1 of file $2
  sort -g -k"$1","$1" "$2" | awk -v c="$1" '{v[NR] = $c} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

echo "program: $bin; $runs runs each, alternating; $([ "$use_perf" -eq 1 ] && echo "perf stat" || echo "the shell's time")"
printf '%-40s %12s %12s %10s %10s\n' "start-up" "wall ms" "CPU ms" "wall/help" "CPU/help"
helpWall="$(median 1 "$work/help.times")"
helpCpu="$(median 2 "$work/help.times")"
for n in "${names[@]}"; do
  wall="$(median 1 "$work/$n.times")"
  cpu="$(median 2 "$work/$n.times")"
  awk -v l="${label[$n]}" -v w="$wall" -v c="$cpu" -v hw="$helpWall" -v hc="$helpCpu" \
    'BEGIN {printf "%-40s %12.1f %12.1f %10.2f %10.2f\n", l, w, c, w / hw, c / hc}'
done
