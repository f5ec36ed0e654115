#!/usr/bin/env bash
# Plays the front end with the keyboard only under a virtual X display: the title, the menu and
# its weapons panel and settings, the world map, stage 1.1's panel, Play, the loading and booster screens, the
# stage itself, the pause popup and its MENU button, and back to the world map. Every screen is
# photographed into the folder given as the argument; the run fails (status 1) naming the step
# whose screen did not come up, and succeeds only when the world map is on screen at the end.
#
#   tools/xvfb/keys-title-to-stage.sh OUT_DIR
#
# Needs Xvfb, xdotool and ImageMagick (apt-get install -y xvfb xdotool xauth x11-apps imagemagick)
# and a built game. RUSHFIRE_BIN (default build/src/app/rushfire) and RUSHFIRE_ASSETS (default
# assets) choose the game; KEYS_TIME_LIMIT (seconds, default 240) bounds the whole run.
set -euo pipefail

if [[ $# -ne 1 || $1 == -h || $1 == --help ]]; then
    echo "usage: $0 OUT_DIR   (screenshots and the game's log go to OUT_DIR)" >&2
    exit 2
fi

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
GAME=${RUSHFIRE_BIN:-$ROOT/build/src/app/rushfire}
ASSETS=${RUSHFIRE_ASSETS:-$ROOT/assets}
LIMIT=${KEYS_TIME_LIMIT:-240}
LOG=$OUT/game.log

for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" > /dev/null || { echo "keys: '$tool' is missing (apt-get install -y xvfb xdotool imagemagick)" >&2; exit 2; }
done
[[ -x $GAME ]] || { echo "keys: no game at $GAME (build it first, or set RUSHFIRE_BIN)" >&2; exit 2; }
# A stand-in 'convert' earlier on PATH would not read screenshots: use ImageMagick's own.
CONVERT=convert
[[ -x /usr/bin/convert ]] && CONVERT=/usr/bin/convert

WORK=$(mktemp -d "${TMPDIR:-/tmp}/rushfire-keys.XXXXXX")
XVFB_PID=""
GAME_PID=""
WATCHDOG_PID=""

# stop PID: asks the process to end, and ends it after two seconds if it has not.
stop() {
    [[ -n $1 ]] || return 0
    kill "$1" 2> /dev/null || return 0
    for _ in $(seq 20); do
        kill -0 "$1" 2> /dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$1" 2> /dev/null || true
}

cleanup() {
    local status=$?
    [[ -n $WATCHDOG_PID ]] && kill "$WATCHDOG_PID" 2> /dev/null || true
    kill "$WATCHDOG_SLEEP" 2> /dev/null || true
    stop "$GAME_PID"
    stop "$XVFB_PID"
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT
trap 'echo "keys: stopped after ${LIMIT}s" >&2; exit 124' USR1
trap 'exit 130' INT TERM

# The whole run is bounded: the watchdog signals this shell, whose waits are all short.
(exec sleep "$LIMIT") &
WATCHDOG_SLEEP=$!
(while kill -0 "$WATCHDOG_SLEEP" 2> /dev/null; do sleep 1; done; kill -USR1 $$ 2> /dev/null) &
WATCHDOG_PID=$!

fail() {
    echo "keys: FAILED at '$STEP': $*" >&2
    echo "keys: screenshots and game.log are in $OUT" >&2
    shot "failed-$(echo "$STEP" | tr ' /' '--')" || true
    exit 1
}

# --- the virtual display: the first free number from 90 on ------------------------------------
for n in $(seq 90 150); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        kill -0 "$XVFB_PID" 2> /dev/null || break
        sleep 0.1
    done
    if [[ -e /tmp/.X11-unix/X$n ]] && kill -0 "$XVFB_PID" 2> /dev/null; then
        export DISPLAY=:$n
        break
    fi
    XVFB_PID=""
done
[[ -n $XVFB_PID ]] || { echo "keys: no virtual display could be started" >&2; exit 1; }
echo "keys: virtual display $DISPLAY, profile in $WORK/profile, pictures in $OUT"

# --- helpers ------------------------------------------------------------------------------------
STEP="start"
SHOT=0

# shot NAME: the whole screen as OUT/NN-NAME.png (numbered in the order taken).
shot() {
    SHOT=$((SHOT + 1))
    LAST=$(printf '%s/%02d-%s.png' "$OUT" "$SHOT" "$1")
    import -window root "$LAST"
}

# key KEYS: one press held for a few frames, so a game that samples once a frame sees it.
key() {
    xdotool keydown "$1"
    sleep 0.08
    xdotool keyup "$1"
    sleep 0.35
}

# colour_at X Y W H: the mean colour of a region of the last screenshot, as "R G B" (0-255).
colour_at() {
    "$CONVERT" "$LAST" -crop "$3x$4+$1+$2" +repage -scale '1x1!' \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# greenish X Y W H: the region of the last screenshot is mostly a button green.
greenish() {
    local r g b
    read -r r g b <<< "$(colour_at "$@")"
    ((g > 90 && g > r + 40 && g > b + 40))
}

# differs A B: how many pixels of two screenshots differ (beyond a small fuzz).
differs() {
    compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | sed 's/[^0-9.e+].*//' || true
}

# alike A B: at most 3% of the pixels differ (a moved focus line, a changed counter).
alike() {
    local d
    d=$(differs "$1" "$2")
    [[ -n $d ]] && awk -v d="$d" 'BEGIN { exit !(d <= 0.03 * 1920 * 1080) }'
}

# orangeish X Y W H: the region of the last screenshot is mostly the menu's orange.
orangeish() {
    local r g b
    read -r r g b <<< "$(colour_at "$@")"
    ((r > 150 && g > 90 && g < 180 && b < 90))
}

# wait_log PATTERN SECONDS: the game's log shows a line matching PATTERN in time.
wait_log() {
    local i
    for i in $(seq $(($2 * 10))); do
        grep -aq -- "$1" "$LOG" 2> /dev/null && return 0
        kill -0 "$GAME_PID" 2> /dev/null || fail "the game exited (see game.log)"
        sleep 0.1
    done
    return 1
}

# --- the title ----------------------------------------------------------------------------------
STEP="title"
mkdir -p "$WORK/profile"
SDL_AUDIODRIVER=dummy "$GAME" --assets "$ASSETS" --profile-dir "$WORK/profile" --verbose > "$LOG" 2>&1 &
GAME_PID=$!
WIN=""
for _ in $(seq 200); do
    WIN=$(xdotool search --name '^Rushfire$' 2> /dev/null | head -1 || true)
    [[ -n $WIN ]] && break
    kill -0 "$GAME_PID" 2> /dev/null || fail "the game exited before its window opened (see game.log)"
    sleep 0.1
done
[[ -n $WIN ]] || fail "no game window after 20 s"
xdotool windowfocus "$WIN"
# F11 makes the window fill the 1920x1080 display, so every picture is the whole canvas.
# The first frames may miss it: press again until the window has grown.
full=""
for _ in $(seq 8); do
    key F11
    for _ in $(seq 15); do
        xdotool getwindowgeometry "$WIN" | grep -q 'Geometry: 1920x1080' && full=yes && break
        sleep 0.1
    done
    [[ -n $full ]] && break
done
[[ -n $full ]] || fail "F11 did not make the window fill the display"
xdotool windowfocus "$WIN"
shot title

# --- the menu and its settings ------------------------------------------------------------------
STEP="menu"
menu=""
for _ in $(seq 60); do
    sleep 0.5
    shot menu-wait
    # The menu's CAMPAIGN button, orange in the middle.
    if orangeish 700 450 500 120; then menu=yes; fi
    rm -f "$LAST"
    SHOT=$((SHOT - 1))
    [[ -n $menu ]] && break
done
[[ -n $menu ]] || fail "the menu (its orange CAMPAIGN button) did not appear within 30 s"
sleep 1
shot menu
MENU=$LAST
key Tab # shows the focus, on CAMPAIGN
shot menu-focus
MENU_FOCUS=$LAST

STEP="weapons"
key Down # WEAPONS, the middle of the row under CAMPAIGN
key Return
sleep 2
shot weapons
WEAPONS=$LAST
alike "$WEAPONS" "$MENU" && fail "Down, Enter on the menu did not open the weapons panel"
key Escape # closes the weapons panel
sleep 1
shot weapons-closed
alike "$LAST" "$MENU" || alike "$LAST" "$MENU_FOCUS" || fail "Escape did not close the weapons panel back to the menu"

STEP="settings"
key Tab # the focus, on CAMPAIGN
key Down # WEAPONS
key Left # SOLDIER
key Down # SETTINGS, at the bottom left
key Return
sleep 1
shot settings
SETTINGS=$LAST
alike "$SETTINGS" "$MENU" && fail "Down, Left, Down, Enter on the menu did not open the settings"
key Escape # closes the settings
sleep 1
shot settings-closed
alike "$LAST" "$MENU" || alike "$LAST" "$MENU_FOCUS" || fail "Escape did not close the settings back to the menu"

# --- the world map and stage 1.1's panel --------------------------------------------------------
STEP="world map"
key Up # from SETTINGS to SOLDIER
key Up # CAMPAIGN
key Return
sleep 1.5
shot world-map
MAP=$LAST
alike "$MAP" "$MENU" && fail "CAMPAIGN (Up, Up, Enter) did not open the world map"

STEP="stage panel"
# The focus starts on stage 1.1, the stage a new profile is up to.
shot world-map-focus
key Return
sleep 1
shot stage-panel
alike "$LAST" "$MAP" && fail "Left, Enter on the world map did not open stage 1.1's panel"

# --- Play, the loading screen, the booster screen -----------------------------------------------
STEP="play"
key Down # from NORMAL to PLAY
key Return
sleep 0.4
shot loading
wait_log "Start stage=1.1" 10 || fail "Down, Enter on the panel did not start stage 1.1"

STEP="booster screen"
booster=""
for _ in $(seq 20); do
    sleep 0.5
    shot booster-wait
    # The booster screen's START button, bottom right.
    if greenish 1460 910 380 110; then booster=yes; break; fi
    rm -f "$LAST"
    SHOT=$((SHOT - 1))
done
[[ -n $booster ]] || fail "the booster screen (its green START button) did not appear within 10 s of Play$(
    grep -aq 'No Campaign mode controller' "$LOG" && echo '; the log says "No Campaign mode controller in the scene"')"
mv "$LAST" "${LAST/booster-wait/booster}"
LAST=${LAST/booster-wait/booster}
key Tab       # shows the focus, on the first booster
key shift+Tab # wraps round to START, the last in reading order
shot booster-focus
key Return

# --- the stage, the pause popup, MENU -----------------------------------------------------------
STEP="stage"
sleep 2
shot stage
STAGE=$LAST
key Escape
sleep 0.8
shot pause
# The pause popup's RESUME button, in the middle.
greenish 760 515 400 90 || fail "Escape in the stage did not open the pause popup"
key Tab # shows the focus, on RESUME
key Tab # RETRY
key Tab # MENU
shot pause-focus
key Return

STEP="back"
sleep 3
shot back
if alike "$LAST" "$MENU" || alike "$LAST" "$MENU_FOCUS"; then
    # MENU led to the menu: CAMPAIGN again. A screen reached by keys keeps its focus shown.
    alike "$LAST" "$MENU_FOCUS" || key Tab
    key Return
    sleep 1.5
    shot back-world-map
fi
alike "$LAST" "$MAP" || fail "the game did not come back to the world map (the last picture is $(basename "$LAST"))"
alike "$LAST" "$STAGE" && fail "the game is still in the stage"

echo "keys: OK, back on the world map; $SHOT pictures in $OUT"
