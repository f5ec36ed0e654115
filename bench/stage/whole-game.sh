#!/usr/bin/env bash
# The whole game as one player lives it: for each seed a fresh profile plays map 1 (stages 1.1
# to 1.8 in order) on Normal, then map 1 again on Hard. After each stage the built-in player
# spends what it holds at the main menu (the purchases of src/bot/SpendingPolicy, made on the
# upgrade panels); with "keep" it spends nothing (--no-spending), for the same seeds without the
# upgrades. Prints per seed the stages won on Normal and on Hard, what was bought and what is
# left, and the totals.
#   bench/stage/whole-game.sh [BINARY] [FIRST_SEED] [LAST_SEED] [spend|keep]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/src/app/rushfire}"
first="${2:-1}"
last="${3:-16}"
how="${4:-spend}"
case "$how" in
  spend) extra=() ;;
  keep) extra=(--no-spending) ;;
  *) echo "whole-game.sh: the fourth argument is spend or keep, not '$how'" >&2; exit 2 ;;
esac
stages=(1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8)
field() { if [[ "$1" =~ \"$2\":([0-9]+) ]]; then echo "${BASH_REMATCH[1]}"; else echo "?"; fi; }
# Plays map 1 at difficulty $2 on profile $1; sets `won` and `line` (the last result line) and
# adds the spending lines to $bought.
play() {
  won=0 line=""
  for s in "${stages[@]}"; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --headless \
           --stage "$s" --difficulty "$2" --bot "${extra[@]}" --seed "$seed" --profile-dir "$1" 2>/dev/null || true)"
    line="$(grep '^{"result"' <<<"$out" || true)"
    grep '^{"bought"' <<<"$out" >>"$bought" || true
    if [[ "$line" == *'"result":"win"'* ]]; then won=$((won + 1)); fi
  done
}
# What the spending lines of $bought add up to: purchases by panel, button and item.
summary() {
  grep -o '{"panel":"[A-Za-z]*","button":"[A-Za-z]*","id":[0-9]*,"price":[0-9]*}' "$bought" |
    sed -E 's/\{"panel":"([A-Za-z]*)","button":"([A-Za-z]*)","id":([0-9]*),"price":([0-9]*)\}/\1 \2 \3 \4/' |
    awk '{ n[$1 " " $2 " " $3]++ } END { for (k in n) print k " x" n[k] }' | sort | paste -sd, - | sed 's/,/, /g' |
    grep . || echo nothing
}
normalTotal=0 hardTotal=0
for ((seed = first; seed <= last; ++seed)); do
  profile="$(mktemp -d)"
  bought="$(mktemp)"
  play "$profile" normal
  normalWon=$won
  play "$profile" hard
  normalTotal=$((normalTotal + normalWon))
  hardTotal=$((hardTotal + won))
  # What the profile holds at the end: after the last spending, or as the last stage left it.
  last_spent="$(tail -n 1 "$bought")"
  if [ -n "$last_spent" ]; then
    left="$(field "$last_spent" coin) coins, $(field "$last_spent" gem) gems"
  else
    left="$(field "$line" coinsOwned) coins, $(field "$line" gemsOwned) gems"
  fi
  echo "seed $seed: normal $normalWon of ${#stages[@]}, hard $won of ${#stages[@]}; bought: $(summary); left $left"
  rm -rf "$profile" "$bought"
done
seeds=$((last - first + 1))
echo "$how: normal $normalTotal of $((seeds * ${#stages[@]})) stages won; hard $hardTotal of $((seeds * ${#stages[@]}))"
