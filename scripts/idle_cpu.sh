#!/usr/bin/env bash
# How much of a core an idle window takes: build/quellmar in a real window
# on an X server of its own (Xvfb), left alone for SECONDS after KEYS were
# pressed in it (xdotool key names, e.g. "Escape" for the options screen; -
# for none), its user and system time read from /proc.
#
#   scripts/idle_cpu.sh SECONDS KEYS [quellmar options]
#   scripts/idle_cpu.sh 20 - --render 1920x1200 --scale aspect
#
# Needs Xvfb and xdotool (Debian: xvfb, xdotool), and the demo data in
# build/demo-data (./run.sh makes it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: idle_cpu.sh SECONDS KEYS [quellmar options]}
keys=${2:?usage: idle_cpu.sh SECONDS KEYS [quellmar options]}
shift 2

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu.sh: needs $tool" >&2; exit 1; }
done

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() {
  [[ -n $program ]] && kill -INT "$program" 2>/dev/null && wait "$program" 2>/dev/null
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

export DISPLAY=$display SDL_AUDIODRIVER=dummy
"$root/build/quellmar" --no-settings "$@" "$root/build/demo-data/" >/dev/null 2>&1 &
program=$!
sleep 3
if [[ $keys != - ]]; then
  window=$(xdotool search --onlyvisible --pid "$program" | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  for key in $keys; do xdotool key "$key"; sleep 0.3; done
fi
xdotool mousemove 0 0 2>/dev/null || true # the pointer away from the window
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v what="$*" -v keys="$keys" \
  'BEGIN { printf "%s (keys %s): %.1f%% of a core\n", what, keys, 100 * t / hz / (s1 - s0) }'
