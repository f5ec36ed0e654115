#!/usr/bin/env bash
# Waves the built-in player clears on arenas 1 to 3 for each seed, the soldier of a fresh profile
# after map 1 (arena_waves' defaults), three runs at a time.
#   bench/survival/arena-sweep.sh build/bench/survival/arena_waves FIRST_SEED LAST_SEED [WAVES]
set -euo pipefail
bin=${1:?arena_waves binary}
first=${2:?first seed}
last=${3:?last seed}
waves=${4:-30}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for arena in 1 2 3; do
    for seed in $(seq "$first" "$last"); do echo "$arena $seed"; done
done | xargs -P 3 -n 2 sh -c '"$0" "$1" "$2" '"$waves"' >> '"$out"'' "$bin"
printf 'arena'
for seed in $(seq "$first" "$last"); do printf '\tseed %s' "$seed"; done
printf '\tleast\n'
for arena in 1 2 3; do
    printf '%s' "$arena"
    least=
    for seed in $(seq "$first" "$last"); do
        w=$(grep "\"arena\":$arena,\"seed\":$seed," "$out" | sed 's/.*"waves":\([0-9]*\).*/\1/')
        e=$(grep "\"arena\":$arena,\"seed\":$seed," "$out" | sed 's/.*"end":"\([a-z]*\)".*/\1/')
        printf '\t%s %s' "$w" "$e"
        if [ -z "$least" ] || [ "$w" -lt "$least" ]; then least=$w; fi
    done
    printf '\t%s\n' "$least"
done
