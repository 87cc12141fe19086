#!/usr/bin/env bash
# Starts the game headless, checks that a second instance leaves at once, closes the first
# with SIGTERM and checks its exit code and its log.
set -u
exe="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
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
timeout 10 "$exe"
second=$?
[ "$second" -eq 0 ] || fail "second instance exited with $second"
# Had it started, it would have rewritten the log from the start.
grep -q "CreateWindow Started..." "$log" || fail "the second instance rewrote the log"
[ "$(grep -c "kiln15 log file" "$log")" -eq 1 ] || fail "the log holds two headers"
kill -0 $pid 2>/dev/null || fail "the first instance died while the second ran"

sleep 0.5
kill -TERM $pid
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill -KILL $pid; fail "no shutdown 10 s after SIGTERM"; }
wait $pid
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"

for line in "kiln15 log file" "System paths:" "{StaticPath} = " "CreateWindowEx... Ok" \
            "Render is Free" "DestroyWindow... Ok" "Clear message&#39;s queue... Ok" "</p></body>"; do
  grep -qF "$line" "$log" || fail "log lacks: $line"
done
# Well-formed: the XHTML parses as XML (the entity the DTD would define spelt out, so no
# DTD has to be fetched).
sed -e 's/&nbsp;/\&#160;/g' "$log" | xmllint --noout --nonet - || fail "log is not well-formed"
echo "ok"
