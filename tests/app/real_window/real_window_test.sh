#!/usr/bin/env bash
# Level 1 played in a real SDL window on a virtual X server, with real
# pointer events: the home screen's PLAY is clicked, the level opens, a pin
# is held and slides out. The window is captured before and after, and the
# pin's bar must be there before and gone after.
#
# Usage: real_window_test.sh PINHAVEN_BINARY [--renderer auto|gpu|software]
# Exit 0 on success, 1 on failure, 77 (skipped) only when the virtual X
# server cannot start here.
set -uo pipefail

game="${1:?usage: real_window_test.sh PINHAVEN_BINARY [--renderer NAME]}"
shift
window_options=("$@")  # how the window draws; the game's own pick when empty
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is missing; scripts/deps.sh installs xvfb, xdotool and imagemagick" >&2
        exit 1
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/pinhaven-real-window.XXXXXX")"
xvfb_pid="" game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    if [[ -f "$work/data/pinhaven.log" ]]; then tail -n 20 "$work/data/pinhaven.log" >&2; fi
    exit 1
}

# A player who has seen the opening story (a fresh install's PLAY leads to
# it first), with no app-open ad over the home screen.
echo '{"AOA_enable":"0"}' >"$work/remote.json"
echo '{"cmd":"set_pref","key":"keyIsCutSceneCompleted","value":1}' >"$work/seen.jsonl"
for dir in ask data; do
    "$game" --drive "$work/seen.jsonl" --data-dir "$work/$dir" --network online >/dev/null 2>&1 ||
        fail "the driver could not prepare the player's data"
done

# Where the play button and the pin are on the screen (design pixels from
# the lower-left corner), asked of the game itself through its driver.
cat >"$work/where.jsonl" <<'DRIVE'
{"cmd":"wait_until","scene":2,"timeout":10}
{"cmd":"find","name":"ButtonPlay"}
{"cmd":"tap","name":"ButtonPlay"}
{"cmd":"wait_until","scene":3,"timeout":5}
{"cmd":"find","name":"PinLeft"}
{"cmd":"quit"}
DRIVE
answers="$("$game" --drive "$work/where.jsonl" --data-dir "$work/ask" --network online \
    --remote-config "$work/remote.json" 2>/dev/null)"
screen_of() {  # the "screen":[x,y] of the find answer for $1, as "x y"
    grep "\"path\":\"[^\"]*$1\"" <<<"$answers" | sed -n 's/.*"screen":\[\([-0-9.]*\),\([-0-9.]*\)\].*/\1 \2/p' | head -n 1
}
read -r play_x play_y <<<"$(screen_of ButtonPlay)"
read -r pin_x pin_y <<<"$(screen_of PinLeft)"
[[ -n "${play_x:-}" && -n "${pin_x:-}" ]] || fail "the driver did not say where PLAY and the pin are: $answers"

# The virtual X server, on a display number it picks itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
    echo "SKIPPED: the virtual X server (Xvfb) cannot start here:" >&2
    cat "$work/xvfb.log" >&2
    exit 77
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy

"$game" --data-dir "$work/data" --network online --remote-config "$work/remote.json" --seed 1 \
    "${window_options[@]}" >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
    window="$(xdotool search --name '^PinHaven$' 2>/dev/null | head -n 1)"
    [[ -n "$window" ]] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened: $(tail -n 5 "$work/game.log")"
    sleep 0.1
done
[[ -n "$window" ]] || fail "no PinHaven window appeared"
renderer="$(grep -o "Drawing with SDL's \"[a-z0-9_]*\" renderer" "$work/game.log" | head -n 1)"
echo "${renderer:-no renderer named in the log}"
# Software is what was asked for, or the game's own pick on a machine with
# no graphics hardware (no render node, no NVIDIA device).
wants_software=0
[[ " ${window_options[*]} " == *" software "* ]] && wants_software=1
if [[ ${#window_options[@]} -eq 0 ]] && ! compgen -G "/dev/dri/renderD*" >/dev/null &&
    [[ ! -e /dev/nvidia0 ]]; then
    wants_software=1
fi
if [[ $wants_software -eq 1 && "$renderer" != *'"software"'* ]]; then
    fail "the window should draw with SDL's software renderer, it draws with: $renderer"
fi

# Design pixels to window pixels: the 1080x1920 design area is scaled to fit
# the window and centred (letterboxed).
eval "$(xdotool getwindowgeometry --shell "$window")"
to_window() {  # design x y -> window x y
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920
        ox = (w - 1080 * s) / 2; oy = (h - 1920 * s) / 2
        printf "%d %d %f\n", ox + x * s, oy + (1920 - y) * s, s }'
}
read -r play_wx play_wy scale <<<"$(to_window "$play_x" "$play_y")"
read -r pin_wx pin_wy _ <<<"$(to_window "$pin_x" "$pin_y")"

press() {  # window x y seconds: a real pointer press held that long
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep "$3"
    xdotool mouseup 1
}
played() { grep -q '"event":"play_level"' "$work/data/analytics-events.jsonl" 2>/dev/null; }

# The home screen takes its first taps once the splash and loading are over.
for _ in $(seq 20); do
    sleep 0.5
    press "$play_wx" "$play_wy" 0.15
    for _ in $(seq 10); do
        played && break 2
        sleep 0.2
    done
done
played || fail "clicking PLAY at window ($play_wx, $play_wy) did not open level 1"
sleep 1.5  # the fade in and the level settling

# A strip along the pin's bar (0.3 units either side of its middle, a few
# pixels tall), and how much of it is not sky.
strip_w="$(awk -v s="$scale" 'BEGIN { printf "%d", 200 * s }')"
strip_h="$(awk -v s="$scale" 'BEGIN { h = int(8 * s); printf "%d", h < 2 ? 2 : h }')"
strip_x=$((pin_wx - strip_w / 2))
strip_y=$((pin_wy - strip_h / 2))
not_sky() {
    convert "$1" -crop "${strip_w}x${strip_h}+${strip_x}+${strip_y}" +repage -fuzz 12% \
        -transparent '#8FD6F5' -alpha extract -format '%[fx:mean]' info:
}
import -window "$window" "$work/before.png" || fail "cannot capture the window"
before="$(not_sky "$work/before.png")"
press "$pin_wx" "$pin_wy" 0.3
sleep 1.2  # the pull takes 0.75 s
import -window "$window" "$work/after.png" || fail "cannot capture the window"
after="$(not_sky "$work/after.png")"
if [[ -n "${PINHAVEN_KEEP_CAPTURES:-}" ]]; then
    cp "$work/before.png" "$work/after.png" "$PINHAVEN_KEEP_CAPTURES"/
fi
echo "pin strip not sky: before $before, after $after"
awk -v b="$before" 'BEGIN { exit !(b > 0.6) }' || fail "the pin is not where the game says it is (only $before of its strip is drawn)"
awk -v a="$after" 'BEGIN { exit !(a < 0.1) }' || fail "the pin did not slide out ($after of its strip is still drawn)"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the test"
echo "ok: level 1 opened from PLAY and its pin slid out, in a real window"
