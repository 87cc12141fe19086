#!/usr/bin/env bash
# Starts the game headless, checks that a second instance leaves at once, waits for the
# start-up to reach the menu, closes the game with SIGTERM and checks its exit code, its log
# and the settings it wrote.
set -u
exe="$1"
home=$(mktemp -d)
pid=
# A failed check leaves no game running behind it (it would hold the test's output open).
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR"
log="$XDG_DATA_HOME/Morvenhold/Quenbry/Quillmoor2/_log.html"
fail() { echo "FAIL: $*"; [ -f "$log" ] && sed -e 's/<[^>]*>//g' "$log" | tail -40; exit 1; }

"$exe" &
pid=$!
# Wait until the first instance runs frames (its log names the main window).
for _ in $(seq 1 200); do
  grep -q "Resizing and Updating Window... Ok" "$log" 2>/dev/null && break
  kill -0 $pid 2>/dev/null || fail "the game ended before its window opened"
  sleep 0.1
done
grep -q "Resizing and Updating Window... Ok" "$log" 2>/dev/null || fail "no main window after 20 s"

# A second instance ends at once with 0 and writes no log of its own.
timeout -k 5 10 "$exe"
second=$?
[ "$second" -eq 0 ] || fail "second instance exited with $second"
# Had it started, it would have rewritten the log from the start.
grep -q "CreateWindow Started..." "$log" || fail "the second instance rewrote the log"
[ "$(grep -c "kiln15 log file" "$log")" -eq 1 ] || fail "the log holds two headers"
kill -0 $pid 2>/dev/null || fail "the first instance died while the second ran"

# The game object's start-up runs inside frames: the splash, the loading queue, then the
# screens. Wait for its end before closing.
for _ in $(seq 1 600); do
  grep -q "Switch to player" "$log" 2>/dev/null && break
  kill -0 $pid 2>/dev/null || fail "the game ended during start-up"
  sleep 0.1
done
grep -q "Switch to player" "$log" || fail "start-up did not finish within 60 s"
sleep 1
kill -TERM $pid
# Generous for a loaded machine (the whole suite running in parallel under the sanitizers),
# yet with every wait above it stays inside the test's time-out.
for _ in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "no shutdown 20 s after SIGTERM"
wait $pid
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"

for line in "kiln15 log file" "System paths:" "{StaticPath} = " "CreateWindowEx... Ok" \
            "Render is Free" "DestroyWindow... Ok" "Clear message&#39;s queue... Ok" "</p></body>"; do
  grep -qF "$line" "$log" || fail "log lacks: $line"
done
# The start-up lines in their order, with their senders; no line of the error level.
text=$(sed -e 's/<[^>]*>//g' "$log")
last=0
for line in "cMiddle: Start game initialization..." "cGarden: Start game initialization..." \
            "cGarden: Show splash screen..." "cMiddle: End splash screen" "cMiddle: Start loading..." \
            "cMiddle: Loading complete. Finish game initialization..." "cMiddle: Found 0 Player profiles" \
            "cMiddle: Switch to player &#39;&#39;"; do
  at=$(grep -nF -- "$line" <<<"$text" | head -1 | cut -d: -f1)
  [ -n "$at" ] || fail "log lacks: $line"
  [ "$at" -gt "$last" ] || fail "out of order: $line"
  last=$at
done
# Every loading job is logged between the start and the end of the loading.
jobs=$(sed -n '/cMiddle: Start loading.../,/cMiddle: Loading complete/p' <<<"$text" | grep -c "cLoadingWidget: Load ")
[ "$jobs" -gt 0 ] || fail "no loading job between the start and the end of the loading"
grep -q "class='error'" "$log" && fail "the log holds an error line"
# The first start's settings, written at the shutdown after SIGTERM.
settings="$XDG_DATA_HOME/Morvenhold/Quenbry/Quillmoor2/conf/settings.lua"
expected=$(printf "runWindowed=false\nsoundVolume=0.500000\nmusicVolume=0.500000\ncurrentLocale='en'\n_")
[ "$(cat "$settings"; printf _)" = "$expected" ] || fail "settings.lua is: $(cat "$settings" 2>/dev/null)"

# Well-formed: the XHTML parses as XML (the entity the DTD would define spelt out, so no
# DTD has to be fetched).
sed -e 's/&nbsp;/\&#160;/g' "$log" | xmllint --noout --nonet - || fail "log is not well-formed"
echo "ok"
