#!/usr/bin/env bash
# A backup put back through the command line: two starts that work leave backups, the save is
# then damaged and the next start stops naming the newest backup; `--restore-backup NAME` keeps
# the damaged files aside byte for byte and puts that backup back, and the game starts on it
# with the company as it was. An unknown name changes nothing.
#
#   cli_restore_backup.sh RUSTMERE
set -uo pipefail
bin=$(realpath "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-restore.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/xdg-data" XDG_CONFIG_HOME="$tmp/xdg-config" XDG_STATE_HOME="$tmp/xdg-state"
data="$tmp/data"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
game() { "$bin" --headless --data-dir "$data" "$@"; }

game --now "2024/05/01 08:00:00" --script - <<< "state" > "$tmp/out1" 2> "$tmp/err1" || fail "first start: $(tail -3 "$tmp/err1")"
# A purchase, so that the second backup differs from the first.
sqlite3 "$data/db.sqlite" "UPDATE Companies SET Money = 1234 WHERE CID = 1" || fail "sqlite3"
game --now "2024/05/01 09:00:00" --script - <<< "state" > "$tmp/out2" 2> "$tmp/err2" || fail "second start: $(tail -3 "$tmp/err2")"
[ -f "$data/backups/2024-05-01_09-00-00/db.sqlite" ] || fail "no backup of the second start: $(ls -R "$data/backups")"

printf 'not a save any more\n' > "$data/db.sqlite"
cp "$data/vx.bin" "$tmp/prefs-before"
game --now "2024/05/01 10:00:00" --script - <<< "state" > "$tmp/out3" 2> "$tmp/err3"
rc=$?
[ "$rc" = 1 ] || fail "a damaged save started (exit $rc)"
line=$(grep '^rustmere:' "$tmp/err3")
case "$line" in
  *"$data/db.sqlite"*"$data/backups/2024-05-01_09-00-00"*) ;;
  *) fail "the stop does not name the save and the newest backup: $line" ;;
esac

"$bin" --data-dir "$data" --restore-backup nope > "$tmp/out4" 2> "$tmp/err4"
rc=$?
[ "$rc" = 1 ] || fail "an unknown backup name exited $rc"
grep -q "no such backup" "$tmp/err4" || fail "an unknown name said: $(cat "$tmp/err4")"
[ "$(cat "$data/db.sqlite")" = "not a save any more" ] || fail "an unknown name changed the save"

"$bin" --data-dir "$data" --restore-backup 2024-05-01_09-00-00 > "$tmp/out5" 2> "$tmp/err5"
rc=$?
[ "$rc" = 0 ] || fail "the restore exited $rc: $(cat "$tmp/err5")"
kept=$(sed -n 's/.*the files it replaced are kept in //p' "$tmp/out5")
[ -n "$kept" ] && [ -d "$kept" ] || fail "the restore did not say where the files went: $(cat "$tmp/out5")"
[ "$(cat "$kept/db.sqlite")" = "not a save any more" ] || fail "the damaged save was not kept aside as it was"
cmp -s "$kept/vx.bin" "$tmp/prefs-before" || fail "the preferences were not kept aside as they were"

game --now "2024/05/01 11:00:00" --script - <<< "state" > "$tmp/out6" 2> "$tmp/err6"
rc=$?
[ "$rc" = 0 ] || fail "the restored save did not start (exit $rc): $(tail -3 "$tmp/err6")"
grep -q '"money":1234' "$tmp/out6" || fail "the restored save is not the backup: $(cut -c1-200 "$tmp/out6")"

# Without a name the newest backup comes back: the one the last start just made.
"$bin" --data-dir "$data" --restore-backup > "$tmp/out7" 2> "$tmp/err7" || fail "restore of the newest: $(cat "$tmp/err7")"
grep -q "put back the backup 2024-05-01_11-00-00" "$tmp/out7" || fail "not the newest: $(cat "$tmp/out7")"
echo "ok restore a backup"
