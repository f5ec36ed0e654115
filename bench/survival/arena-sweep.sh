#!/usr/bin/env bash
# Waves the built-in player clears on arenas 1 to 3, seed by seed, with the soldier a player has
# after map 1: for each seed a fresh profile plays map 1 through the menus with the spending
# (`rushfire --headless --bot --stages 8`), then arena_waves plays each arena on a copy of it
# (the arena trial: the arena, the soldier and the generated waves, without the survival screens).
# Three runs at a time.
#   bench/survival/arena-sweep.sh ARENA_WAVES RUSHFIRE FIRST_SEED LAST_SEED [WAVES]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
waves_bin=${1:?arena_waves binary}
game_bin=${2:?rushfire binary}
first=${3:?first seed}
last=${4:?last seed}
waves=${5:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in $(seq "$first" "$last"); do echo "$seed"; done |
  xargs -P 3 -I{} sh -c 'mkdir -p "$0/p{}" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$1" \
      --assets "$2/assets" --headless --bot --stages 8 --seed {} --profile-dir "$0/p{}" > /dev/null 2>&1 || true' \
      "$work" "$game_bin" "$root"
for arena in 1 2 3; do
  for seed in $(seq "$first" "$last"); do echo "$arena $seed"; done
done | xargs -P 3 -n 2 sh -c '"$0" "$1" "$2" '"$waves"' "'"$work"'/p$2" >> "'"$work"'/lines"' "$waves_bin"
printf 'arena'
for seed in $(seq "$first" "$last"); do printf '\t%s' "$seed"; done
printf '\tleast\ttotal\n'
for arena in 1 2 3; do
  printf '%s' "$arena"
  least='' total=0
  for seed in $(seq "$first" "$last"); do
    line=$(grep "\"arena\":$arena,\"seed\":$seed," "$work/lines" || true)
    w=$(sed 's/.*"waves":\([0-9]*\).*/\1/' <<<"$line")
    end=$(sed 's/.*"end":"\([a-z]*\)".*/\1/' <<<"$line")
    [ "$end" = dead ] && mark='' || mark="($end)"
    printf '\t%s%s' "$w" "$mark"
    if [ -z "$least" ] || [ "$w" -lt "$least" ]; then least=$w; fi
    total=$((total + w))
  done
  printf '\t%s\t%s\n' "$least" "$total"
done
