#!/usr/bin/env bash
# The whole game as one player lives it: for each seed a fresh profile plays map 1 (stages 1.1
# to 1.8 in order) on Normal, then spends what it earned, then plays map 1 again on Hard. Prints
# per seed the stages won on Normal and on Hard and the coins and gems left at the end, and the
# totals.
#   bench/stage/whole-game.sh [BINARY] [FIRST_SEED] [LAST_SEED]
# The spending step between the two halves is the command in $WHOLE_GAME_SPEND, run with the
# profile folder as its last argument; without it nothing is spent. The command is a run of the
# game that makes the purchases of src/bot/SpendingPolicy on that profile's upgrade screens:
#   WHOLE_GAME_SPEND="<command> --profile-dir" bench/stage/whole-game.sh build/src/app/rushfire 1 16
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/src/app/rushfire}"
first="${2:-1}"
last="${3:-16}"
stages=(1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8)
field() { if [[ "$1" =~ \"$2\":([0-9]+) ]]; then echo "${BASH_REMATCH[1]}"; else echo "?"; fi; }
# Plays map 1 at difficulty $2 on profile $1; sets `won` and `line` (the last result line).
play() {
  won=0 line=""
  for s in "${stages[@]}"; do
    line="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --headless \
            --stage "$s" --difficulty "$2" --bot --seed "$seed" --profile-dir "$1" 2>/dev/null | grep '^{"result"' || true)"
    if [[ "$line" == *'"result":"win"'* ]]; then won=$((won + 1)); fi
  done
}
normalTotal=0 hardTotal=0
for ((seed = first; seed <= last; ++seed)); do
  profile="$(mktemp -d)"
  play "$profile" normal
  normalWon=$won
  normalLine="$line"
  # ---- The spending step between the two halves. ----
  if [ -n "${WHOLE_GAME_SPEND:-}" ]; then
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy $WHOLE_GAME_SPEND "$profile" > /dev/null 2>&1 || echo "seed $seed: the spending step failed" >&2
  fi
  # ----
  play "$profile" hard
  rm -rf "$profile"
  normalTotal=$((normalTotal + normalWon))
  hardTotal=$((hardTotal + won))
  echo "seed $seed: normal $normalWon of ${#stages[@]}, hard $won of ${#stages[@]};" \
       "after normal $(field "$normalLine" coinsOwned) coins $(field "$normalLine" gemsOwned) gems;" \
       "left $(field "$line" coinsOwned) coins $(field "$line" gemsOwned) gems"
done
seeds=$((last - first + 1))
echo "normal: $normalTotal of $((seeds * ${#stages[@]})) stages won; hard: $hardTotal of $((seeds * ${#stages[@]}))"
