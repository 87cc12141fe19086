#!/usr/bin/env bash
# The game started as a player's damaged machine would start it: SIGTERM ignored by the
# parent and a file-size limit reached (run 1); then a profile folder whose registry is
# gone, with players still on disk, a temporary file of a killed save and a settings file
# whose globals raise (run 2); then a profile with one damaged count and a FIFO for the
# settings (run 3). Each run must reach the main menu, close on SIGTERM with 0 and lose no
# player's bytes.
set -u
exe="$1"
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR"
app="$XDG_DATA_HOME/Morvenhold/Quenbry/Quillmoor2"
log="$app/_log.html"
profile="$app/profile"
fail() { echo "FAIL: $*"; [ -f "$log" ] && sed -e 's/<[^>]*>//g' "$log" | tail -40; exit 1; }
text() { sed -e 's/<[^>]*>//g' "$log"; }

# Starts the game (in a subshell that ignores SIGTERM when $1 is "ignore-term"), waits for
# the main menu, then, when $2 is "limit", limits the game's file size to the log's size so
# every further log line fails to be written, and closes it with SIGTERM.
run() {
  # The log of the run before must not answer for this one.
  rm -f "$log"
  if [ "$1" = ignore-term ]; then
    (trap '' TERM; exec "$exe") &
  else
    "$exe" &
  fi
  pid=$!
  for _ in $(seq 1 900); do
    grep -q "Set focus to widget with name &#39;menu&#39;" "$log" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || fail "the game ended before the main menu"
    sleep 0.1
  done
  grep -q "Set focus to widget with name &#39;menu&#39;" "$log" || fail "no main menu within 90 s"
  sleep 1
  if [ "${2:-}" = limit ]; then
    limit=$(stat -c %s "$log")
    prlimit --pid $pid --fsize=$limit || fail "prlimit"
  fi
  kill -TERM $pid
  for _ in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && fail "no shutdown 20 s after SIGTERM"
  wait $pid
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
}

# Run 1: SIGTERM ignored by the parent still closes the game; the shutdown's log lines go
# past the file-size limit, their writes fail and the game still ends as it should.
run ignore-term limit
[ "$(stat -c %s "$log")" -le "$limit" ] || fail "the log is larger than the file-size limit"
[ -f "$profile/plr000/middle.dat" ] || fail "no profile written at exit"
[ -f "$app/conf/settings.lua" ] || fail "no settings written at exit"

# Run 2: the registry removed, two more players on disk, a temporary file of a killed save,
# and a settings file that sets a volume, then makes every global read and write raise.
rm "$profile/info.dat"
for p in 1:Anna 2:Bo; do
  mkdir -p "$profile/plr00${p%%:*}"
  { printf "\\x0$(printf %x ${#p#*:})\\x00%s" "${p#*:}"; tail -c +3 "$profile/plr000/middle.dat"; } \
    > "$profile/plr00${p%%:*}/middle.dat"
done
printf 'half' > "$profile/plr000/middle.dat.tmpAb12Cd"
cat > "$app/conf/settings.lua" <<'LUA'
soundVolume = 0.25
setmetatable(_G, { __index = function(_, k) error('no global ' .. k) end,
                   __newindex = function(_, k) error('no new global ' .. k) end })
LUA
sums=$(cd "$profile" && md5sum plr000/middle.dat plr001/middle.dat plr002/middle.dat)
run plain
(cd "$profile" && md5sum --quiet -c - <<<"$sums") || fail "an older profile changed"
[ -e "$profile/plr000/middle.dat.tmpAb12Cd" ] && fail "the temporary file is still there"
text | grep -q "Found 3 Player profiles" || fail "the players on disk are not listed again"
text | grep -q "Logon player with id &#39;plr003&#39;" || fail "the new player is not plr003"
grep -q "soundVolume=0.250000" "$app/conf/settings.lua" || fail "the volume set before the metatable is lost"
grep -q "currentLocale='en'" "$app/conf/settings.lua" || fail "settings.lua is: $(cat "$app/conf/settings.lua")"

# Run 3: the current player's "middle.dat" with a damaged count (the achievements' count,
# after the name, the reserved value, the flag and the score), and a FIFO in the place of
# the settings file, which would block the start if it were opened.
middle="$profile/plr003/middle.dat"
printf '\xF0\xFF\xFF\x7F' | dd of="$middle" bs=1 seek=11 conv=notrunc status=none
cp "$middle" "$home/damaged.dat"
rm "$app/conf/settings.lua"
mkfifo "$app/conf/settings.lua"
run plain
cmp -s "$home/damaged.dat" "$middle.damaged" || fail "the damaged bytes are not kept"
text | grep -q "is damaged at byte" || fail "the damage is not logged"
text | grep -q "settings.lua is not a regular file" || fail "the FIFO is not logged"
[ -f "$app/conf/settings.lua" ] || fail "the settings are not written over the FIFO at exit"
echo "ok"
