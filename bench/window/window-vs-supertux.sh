#!/usr/bin/env bash
# The game in a window next to another SDL game, under one virtual display (Xvfb): the built-in
# player plays a stage for a fixed play time, then SuperTux 0.6.3 (Debian's package) plays a level
# started from its command line for the same wall time (Tux stands at the level's start while the
# level runs: its enemies, water and backgrounds move, the camera holds). SuperTux runs twice each
# round: with its default renderer ("auto": OpenGL, here Mesa's software GL) and with "--renderer
# sdl" (SDL's 2D renderer). The runs alternate, RUNS rounds.
#
#   bench/window/window-vs-supertux.sh [-b BINARY] [-n RUNS] [-f FRAMES] [-s STAGE] [-d DISPLAY]
#
#   -b  the game (default build/src/app/rushfire)
#   -n  rounds (default 5)
#   -f  frames of play of the game's run (default 1800: 30 s at 60 frames a second)
#   -s  the game's stage (default 1.1)
#   -d  the virtual display (default :97; it must be free)
#
# For each program it prints the medians of: CPU seconds per second of play (user + system time
# of the process over its wall time, both from /usr/bin/time), peak RSS (/usr/bin/time's %M, the
# largest of the process and its children: the game's start-up GPU probe is such a child), the
# process's own peak (VmHWM) and its thread count a third of the way into the run; for the game also the renderer it
# picked and the frame rate it held. Then the ratios game / SuperTux. Missing packages (xvfb,
# supertux, time) are installed with apt-get.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
GAME="$ROOT/build/src/app/rushfire"
RUNS=5
FRAMES=1800
STAGE=1.1
XDISPLAY=:97
while getopts "b:n:f:s:d:" opt; do
    case $opt in
        b) GAME=$OPTARG ;;
        n) RUNS=$OPTARG ;;
        f) FRAMES=$OPTARG ;;
        s) STAGE=$OPTARG ;;
        d) XDISPLAY=$OPTARG ;;
        *) sed -n '2,20p' "$0"; exit 2 ;;
    esac
done
[ -x "$GAME" ] || { echo "no game at $GAME (build it first)" >&2; exit 2; }

SUPERTUX=/usr/games/supertux2
LEVEL=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
[ -x "$SUPERTUX" ] || missing+=(supertux)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/window-vs-supertux.XXXXXX")
XVFB_PID=""
cleanup() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
trap cleanup EXIT

Xvfb "$XDISPLAY" -screen 0 1280x720x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${XDISPLAY#:}" ] && break
    sleep 0.1
done
kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb did not start on $XDISPLAY:"; cat "$WORK/xvfb.log"; exit 1; } >&2

# Runs a command under /usr/bin/time; samples its process's thread count at `probe` seconds.
# measure NAME PROBE COMMAND... -> $WORK/NAME.time ("wall user sys maxrssKB"), NAME.threads, NAME.out
measure() {
    local name=$1 probe=$2
    shift 2
    DISPLAY=$XDISPLAY /usr/bin/time -f "%e %U %S %M" -o "$WORK/$name.time" "$@" >"$WORK/$name.out" 2>&1 &
    local timer=$!
    sleep "$probe"
    # The measured process is the deepest child of /usr/bin/time (timeout sits between for SuperTux).
    local pid=$timer next
    while next=$(pgrep -P "$pid" | head -1) && [ -n "$next" ]; do pid=$next; done
    echo 0 >"$WORK/$name.hwm"
    if [ "$pid" != "$timer" ] && [ -d "/proc/$pid/task" ]; then
        ls "/proc/$pid/task" | wc -l >"$WORK/$name.threads"
        # The process's own peak (its children apart), read until it ends.
        while hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null) && [ -n "$hwm" ]; do
            echo "$hwm" >"$WORK/$name.hwm"
            sleep 0.5
        done
    else
        echo 0 >"$WORK/$name.threads"
    fi
    wait "$timer" || true
}

probe=$(python3 -c "print(round($FRAMES / 60 / 3, 1))")
for i in $(seq "$RUNS"); do
    profile=$(mktemp -d "$WORK/profile.XXXXXX")
    measure "game.$i" "$probe" "$GAME" --verbose --stage "$STAGE" --bot --frames "$FRAMES" --profile-dir "$profile"
    wall=$(awk '{print $1}' "$WORK/game.$i.time")
    for renderer in auto sdl; do
        user=$(mktemp -d "$WORK/supertux.XXXXXX")
        measure "supertux-$renderer.$i" "$probe" timeout -k 5 "$wall" "$SUPERTUX" --userdir "$user" -w -g 1280x720 \
            --renderer "$renderer" "$LEVEL"
    done
    echo "round $i of $RUNS: game $(cat "$WORK/game.$i.time"), SuperTux auto $(cat "$WORK/supertux-auto.$i.time" | tail -1)," \
        "sdl $(cat "$WORK/supertux-sdl.$i.time" | tail -1)" >&2
done

python3 - "$WORK" "$RUNS" "$FRAMES" "$STAGE" <<'EOF'
import re, statistics, sys
work, runs, frames, stage = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]

def read(name):
    rows = []
    for i in range(1, runs + 1):
        # /usr/bin/time puts "Command exited with non-zero status" before the figures of a killed run.
        wall, user, sys_, rss = open(f"{work}/{name}.{i}.time").read().split("\n")[-2].split()
        threads = int(open(f"{work}/{name}.{i}.threads").read())
        hwm = int(open(f"{work}/{name}.{i}.hwm").read())
        rows.append({"cpu": (float(user) + float(sys_)) / float(wall), "rss": int(rss) / 1024, "hwm": hwm / 1024,
                     "wall": float(wall), "threads": threads})
    return {k: statistics.median(r[k] for r in rows) for k in rows[0]}

game = read("game")
renderers, rates = set(), []
for i in range(1, runs + 1):
    out = open(f"{work}/game.{i}.out").read()
    renderers.update(re.findall(r"\[info\] Renderer: (.*)", out))
    m = re.search(r"ran (\d+) frames in ([\d.]+) s", out)
    if m: rates.append(int(m.group(1)) / float(m.group(2)))
others = {"SuperTux (its default renderer)": read("supertux-auto"), "SuperTux --renderer sdl": read("supertux-sdl")}

print(f"Game: stage {stage} by the bot, {frames} frames; SuperTux: {runs} rounds, same wall time, medians")
print()
print("| program | CPU s per s of play | peak RSS, %M (MB) | own peak, VmHWM (MB) | threads | wall (s) |")
print("|---|---|---|---|---|---|")
for name, r in [("Rushfire", game)] + list(others.items()):
    print(f"| {name} | {r['cpu']:.3f} | {r['rss']:.1f} | {r['hwm']:.1f} | {r['threads']:.0f} | {r['wall']:.1f} |")
print()
for name, r in others.items():
    print(f"Rushfire / {name}: CPU {game['cpu'] / r['cpu']:.2f}, memory {game['rss'] / r['rss']:.2f} "
          f"(own peaks {game['hwm'] / r['hwm']:.2f})")
print()
print("Rushfire's renderer: " + "; ".join(sorted(renderers)))
if rates: print(f"Rushfire's frame rate (frames of play over the run's play time): median {statistics.median(rates):.1f}")
EOF
