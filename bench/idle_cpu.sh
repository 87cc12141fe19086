#!/usr/bin/env bash
# What the game costs while the player only looks: starts the built game windowed with a
# fresh home, headless (SDL's offscreen driver) and, when xvfb-run is installed, under Xvfb
# with a real X window; waits for the main menu and prints the whole process's share of one
# core over a stretch of seconds there and on the world map, the audio thread's share (the
# mixer and the music's decoding), its resident memory, the frames it presented per second
# and the seconds from its start to "Loading complete".
#
#   bench/idle_cpu.sh [build folder (build/release)] [seconds (20)] [runs (1)]
#
# The game is the build's idle_game: the executable's own entry code and game object, with
# a click on the menu's start button to reach the map. Several runs print one line each, so
# a noisy machine's minimum, median and maximum can be read off.
set -u
build="${1:-build/release}"
seconds="${2:-20}"
runs="${3:-1}"
exe="$build/idle_game"
[ -x "$exe" ] || { echo "no $exe: build the release tree first" >&2; exit 1; }
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
ticks=$(getconf CLK_TCK)

# CPU seconds of a process (user and system, all threads) in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }
# The audio device's thread of a process (SDL names it), or nothing.
audio_task() { grep -l '^SDLAudio' /proc/"$1"/task/*/comm 2>/dev/null | head -1 | xargs -r dirname; }
share() { echo "($2 - $1) * 100 / $ticks / $seconds" | bc -l; }

# Runs the game to the given screen and prints "screen cpu% rss fps".
measure() {
  local screen="$1" home pid log marker out
  home=$(mktemp -d)
  mkdir -p "$home/data/Morvenhold/Quenbry/Quillmoor2/conf" "$home/run"
  echo "runWindowed = true" >"$home/data/Morvenhold/Quenbry/Quillmoor2/conf/settings.lua"
  log="$home/data/Morvenhold/Quenbry/Quillmoor2/_log.html"
  out="$home/frames.txt"
  local start loaded="" reached
  start=$(date +%s.%N)
  XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" SDL_AUDIODRIVER=dummy "$exe" "$screen" >>"$out" &
  pid=$!
  marker="Switch to player"
  [ "$screen" = map ] && marker="Set focus to widget with name &#39;map&#39;"
  for _ in $(seq 1 1800); do
    # The screen's line is read first: both lines can land between two reads, and the
    # loading line, written before it, is then still taken in this turn.
    reached=no
    grep -qF "$marker" "$log" 2>/dev/null && reached=yes
    [ -z "$loaded" ] && grep -qF "Loading complete" "$log" 2>/dev/null &&
      loaded=$(echo "$(date +%s.%N) - $start" | bc -l)
    [ "$reached" = yes ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -qF "$marker" "$log" 2>/dev/null; then
    echo "$screen: the game did not get there" >&2
    kill -KILL "$pid" 2>/dev/null
    rm -rf "$home"
    return 1
  fi
  sleep 3 # the scene's own start settles
  local before after fps audio audioBefore=0 audioAfter=0
  audio=$(audio_task "$pid")
  before=$(cpu_ticks "$pid")
  [ -n "$audio" ] && audioBefore=$(cpu_ticks "$pid/task/${audio##*/}")
  : >"$out"
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  [ -n "$audio" ] && audioAfter=$(cpu_ticks "$pid/task/${audio##*/}")
  fps=$(awk '{n++; s += $NF} END {if (n) printf "%.1f", s / n; else print "-"}' "$out")
  printf "%-5s cpu %6.1f %%  audio %5.2f %%  rss %5s MiB  frames/s %5s  loading complete after %.1f s\n" \
    "$screen" "$(share "$before" "$after")" "$(share "$audioBefore" "$audioAfter")" "$(rss_mib "$pid")" \
    "$fps" "${loaded:-0}"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  rm -rf "$home"
}

run_display() {
  echo "== $1, $(uptime | sed 's/.*load/load/')"
  for _ in $(seq 1 "$runs"); do
    measure menu
    measure map
  done
}

if [ "${IDLE_CPU_DISPLAY:-}" = x11 ]; then
  export SDL_VIDEODRIVER=x11
  run_display "Xvfb, windowed"
  exit 0
fi
(export SDL_VIDEODRIVER=offscreen; run_display "offscreen, windowed")
if command -v xvfb-run >/dev/null; then
  IDLE_CPU_DISPLAY=x11 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$seconds" "$runs"
fi
