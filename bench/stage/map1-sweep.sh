#!/usr/bin/env bash
# The bot plays map 1 (stages 1.1 to 1.8 in order) on a fresh profile for each seed and prints
# how many stages it won per seed and in all.
#   bench/stage/map1-sweep.sh [BINARY] [FIRST_SEED] [LAST_SEED] [DIFFICULTY]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/src/app/rushfire}"
first="${2:-1}"
last="${3:-16}"
difficulty="${4:-normal}"
stages=(1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8)
total=0 allWon=0
for ((seed = first; seed <= last; ++seed)); do
  profile="$(mktemp -d)"
  won=0 line=""
  for s in "${stages[@]}"; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --headless \
           --stage "$s" --difficulty "$difficulty" --bot --seed "$seed" --profile-dir "$profile" 2>/dev/null | grep '^{"result"' || true)"
    if [[ "$out" == *'"result":"win"'* ]]; then won=$((won + 1)); line+=" $s:win"; else line+=" $s:${out:11:4}"; fi
  done
  rm -rf "$profile"
  total=$((total + won))
  [ "$won" -eq "${#stages[@]}" ] && allWon=$((allWon + 1))
  echo "seed $seed: $won of ${#stages[@]} won ($line )"
done
seeds=$((last - first + 1))
echo "all ${#stages[@]} stages won on $allWon of $seeds seeds; $total of $((seeds * ${#stages[@]})) stages won"
