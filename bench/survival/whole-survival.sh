#!/usr/bin/env bash
# Survival as a player comes to it: for each seed a fresh profile plays map 1 through the menus
# with the spending (`--bot --stages 8`), then each arena is played to the soldier's death by the
# built-in player on a copy of that profile (`--survival --arena N --bot`), and the waves of its
# result line ({"result":"dead",...,"waves":W,...}) are printed per arena and seed.
#   bench/survival/whole-survival.sh BINARY FIRST_SEED LAST_SEED
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/src/app/rushfire}"
first="${2:-1}"
last="${3:-4}"
frames=$((60 * 60 * 60))  # an hour of play: the run ends with the soldier's death long before
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --headless "$@" 2>/dev/null || true; }
printf 'seed\tmap 1\tarena 1\tarena 2\tarena 3\n'
declare -A total
for ((seed = first; seed <= last; ++seed)); do
  profile="$work/p$seed"
  mkdir -p "$profile"
  map="$(run --bot --stages 8 --seed "$seed" --profile-dir "$profile" | { grep '^{"result"' || true; } | tail -n 1)"
  won="$(grep -o '"result":"win"' <<<"$map" | wc -l)"
  printf '%s\t%s of 8' "$seed" "$won"
  for arena in 1 2 3; do
    copy="$work/p$seed-a$arena"
    cp -r "$profile" "$copy"
    line="$(run --survival --arena "$arena" --bot --seed "$seed" --frames "$frames" --profile-dir "$copy" | { grep '^{"result"' || true; } | tail -n 1)"
    if [[ "$line" =~ \"waves\":([0-9]+) ]]; then
      waves="${BASH_REMATCH[1]}"
      total[$arena]=$(( ${total[$arena]:-0} + waves ))
    else
      waves="?"
    fi
    [[ "$line" == *'"result":"dead"'* ]] || waves="$waves (${line:-no result line})"
    printf '\t%s' "$waves"
    rm -rf "$copy"
  done
  printf '\n'
done
printf 'total\t\t%s\t%s\t%s\n' "${total[1]:-0}" "${total[2]:-0}" "${total[3]:-0}"
