#!/usr/bin/env bash
# Two copies of the game on one data folder: while the first runs (held open on a script read
# from a pipe), the second says so in one line, exits 1 and leaves the save as it was; once the
# first has ended, the folder can be played again.
#
#   cli_one_game_per_save.sh RUSTMERE
set -uo pipefail
bin=$(realpath "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-lock.XXXXXX")
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_DATA_HOME="$tmp/xdg-data" XDG_CONFIG_HOME="$tmp/xdg-config" XDG_STATE_HOME="$tmp/xdg-state"
data="$tmp/data"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkfifo "$tmp/in"
"$bin" --headless --data-dir "$data" --script - < "$tmp/in" > "$tmp/out1" 2> "$tmp/err1" &
first=$!
exec 3> "$tmp/in"
# The first copy has started once it answers a state command.
echo state >&3
for _ in $(seq 1 300); do
  [ -s "$tmp/out1" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first copy ended early: $(cat "$tmp/err1")"
  sleep 0.1
done
[ -s "$tmp/out1" ] || fail "the first copy did not answer within 30 s"

cp "$data/db.sqlite" "$tmp/save-before"
"$bin" --headless --data-dir "$data" --script - <<< "state" > "$tmp/out2" 2> "$tmp/err2"
rc=$?
[ "$rc" = 1 ] || fail "the second copy exited $rc, expected 1"
want="rustmere: another copy of the game is running on $data"
# Its one line to the player; the log's lines (marked with their time) may come before it.
[ "$(grep -v '^\[' "$tmp/err2")" = "$want" ] || fail "the second copy said: $(cat "$tmp/err2")"
[ ! -s "$tmp/out2" ] || fail "the second copy printed state lines"
cmp -s "$data/db.sqlite" "$tmp/save-before" || fail "the second copy changed the save"

exec 3>&-
wait "$first"
rc=$?
first=""
[ "$rc" = 0 ] || fail "the first copy exited $rc: $(cat "$tmp/err1")"

"$bin" --headless --data-dir "$data" --script - <<< "state" > "$tmp/out3" 2> "$tmp/err3"
rc=$?
[ "$rc" = 0 ] || fail "after the first copy ended the game exited $rc: $(cat "$tmp/err3")"
echo "ok one game per save"
