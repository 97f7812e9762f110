#!/usr/bin/env bash
# The crash test: the game killed at every durable write of a scripted session, then started
# again on what the kill left.
#
#   run_crash_test.sh RUSTMERE
#
# The session is five runs of the game. Two on one data folder: session.rms on a new company,
# then session_after_time_away.rms two hours later (the start credits the time away). Then the
# late game, three runs on a folder of their own: the repair line's driver scripts
# (tests/e2e/repair_line*.rms) on the save that tests/e2e/repair_line.expect prepares (a level-6
# company with the money, energy and materials of the whole line and a scooter on ramp 1): the
# institute bought and a kind learned; an hour on, a scanner bought, the scan, six repairs, the
# showroom bought and the sale started; an hour on, the sale collected. Between them they play
# every kind of action the game has.
#
# 1. Each run plays once with RUSTMERE_WRITE_TRACE: the game lists its durable writes (each
#    commit of the save, each file renamed over its old copy) with the action each belongs to
#    and keeps a copy of the save and the preferences after every action. A player's command
#    (a tap, a press) is one action, however many of the game's own actions it runs; a write
#    outside any command (start-up, a timer) is one of its own.
# 2. For every write point N (or a sample, below) the run is played again on the folder it
#    started from, with RUSTMERE_CRASH_AT_WRITE=N: the game must end with status 86 right
#    before its N-th write. Then:
#      - the save passes PRAGMA integrity_check;
#      - the save (its .dump text) is the one before or the one after the action that write N
#        belongs to, and so are the preferences (byte for byte). The save after with the
#        preferences before is an action done before its preferences were written (without
#        its diamond charge or its tutorial step): allowed, counted.
#        Anything else is a half-done action: the save torn between the two, the preferences
#        torn, or the save before with the preferences after (paid without the goods);
#      - the game starts again on the folder (restart.rms, a day later) and prints its state,
#        and its save still passes the integrity check.
#
# The environment tunes it:
#   RUSTMERE_CRASH_STRIDE=K            every K-th write point of each run (1, 1+K, ...); default 1, all
#   RUSTMERE_CRASH_POINTS="2:17 1:40"  only these points (run:write), for looking into one
#   RUSTMERE_CRASH_JOBS=N              kills played side by side (default 2)
#   RUSTMERE_CRASH_ALLOW_HALF_DONE=1   report half-done actions but do not fail for them
#   RUSTMERE_CRASH_KEEP=DIR            keep the work folder there (the traces, every killed
#                                      folder); by default a temporary one, removed at the end
#
# It prints the counts (write points, kills, half-done, integrity failures, failed restarts),
# every half-done action with its write, and the writes of each action of the session. The exit
# status is 1 when anything failed, half-done actions included unless they are allowed.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 RUSTMERE" >&2
  exit 2
fi
bin=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stride="${RUSTMERE_CRASH_STRIDE:-1}"
only="${RUSTMERE_CRASH_POINTS:-}"
jobs="${RUSTMERE_CRASH_JOBS:-2}"
allow_half_done="${RUSTMERE_CRASH_ALLOW_HALF_DONE:-0}"
for v in stride jobs; do
  if ! [[ "${!v}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: RUSTMERE_CRASH_${v^^} must be a whole number from 1, not '${!v}'" >&2
    exit 2
  fi
done
command -v sqlite3 >/dev/null || { echo "$0: needs the sqlite3 command (scripts/install-deps)" >&2; exit 2; }

if [ -n "${RUSTMERE_CRASH_KEEP:-}" ]; then
  work="$RUSTMERE_CRASH_KEEP"
  rm -rf "$work"
  mkdir -p "$work"
  work=$(realpath "$work")
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-crash.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

# The runs of the session: script, clock, seed, and where it starts: "new" (an empty folder),
# "late" (the late game's prepared save) or "on" (where the run before it ended).
e2e="$here/../e2e"
run_script=("$here/session.rms" "$here/session_after_time_away.rms" "$e2e/repair_line.rms"
  "$e2e/second_runs/repair_line_repair.rms" "$e2e/second_runs/repair_line_collect.rms")
run_now=("2024/05/01 08:00:00" "2024/05/01 10:00:00" "2024/05/01 08:00:00" "2024/05/01 09:00:00"
  "2024/05/01 10:00:00")
run_seed=(11 11 7 7 7)
run_from=(new on late on on)
restart_now="2024/05/03 08:00:00"
runs=${#run_script[@]}

started=$(date +%s)

# play DIR SCRIPT NOW SEED [VAR=VALUE...]: the game on DIR/data, output in DIR/out and DIR/err,
# its status in DIR/rc. Its settings and working folder are DIR's own.
play() {
  local dir="$1" script="$2" now="$3" seed="$4"
  shift 4
  mkdir -p "$dir/data" "$dir/xdg-data" "$dir/xdg-config" "$dir/xdg-state"
  (cd "$dir" && env XDG_DATA_HOME="$dir/xdg-data" XDG_CONFIG_HOME="$dir/xdg-config" XDG_STATE_HOME="$dir/xdg-state" "$@" \
    "$bin" --headless --script "$script" --data-dir "$dir/data" --now "$now" --seed "$seed" \
    < /dev/null > "$dir/out" 2> "$dir/err")
  echo $? > "$dir/rc"
}

# dump_save FOLDER OUT: the save's .dump text (or the word "absent"), read from a copy so that
# SQLite's recovery of a journal left behind is done on the copy, as the next start would.
dump_save() {
  local folder="$1" out="$2" copy
  if [ ! -f "$folder/db.sqlite" ]; then
    echo absent > "$out"
    return 0
  fi
  copy=$(mktemp -d "$work/copy.XXXXXX")
  cp "$folder/db.sqlite" "$copy/"
  [ -f "$folder/db.sqlite-journal" ] && cp "$folder/db.sqlite-journal" "$copy/"
  sqlite3 -batch "$copy/db.sqlite" .dump > "$out" 2>&1
  local rc=$?
  rm -rf "$copy"
  return $rc
}

# integrity FOLDER: prints what PRAGMA integrity_check says of the save ("ok", or what is wrong;
# "ok" for no save at all, which the next start makes anew).
integrity() {
  local folder="$1" copy
  if [ ! -f "$folder/db.sqlite" ]; then
    echo ok
    return
  fi
  copy=$(mktemp -d "$work/copy.XXXXXX")
  cp "$folder/db.sqlite" "$copy/"
  [ -f "$folder/db.sqlite-journal" ] && cp "$folder/db.sqlite-journal" "$copy/"
  sqlite3 -batch "$copy/db.sqlite" "PRAGMA integrity_check" 2>&1 | paste -sd ' ' -
  rm -rf "$copy"
}

# tables_differing A B: the tables whose rows differ between two dumps, joined by commas.
tables_differing() {
  diff "$1" "$2" | sed -n 's/^[<>] INSERT INTO "\{0,1\}\([A-Za-z_0-9]*\).*/\1/p' | sort -u | paste -sd, -
}

# same_file A B: both absent, or both present and equal.
same_file() {
  if [ -f "$1" ] && [ -f "$2" ]; then
    cmp -s "$1" "$2"
  else
    [ ! -f "$1" ] && [ ! -f "$2" ]
  fi
}

# prepare_late DIR: the late game's save in DIR/data. The game starts once on the empty folder,
# then the statements of the repair line's driver test make it a level-6 yard.
prepare_late() {
  local dir="$1" q out
  printf 'quit\n' > "$work/quit.rms"
  play "$dir" "$work/quit.rms" "${run_now[2]}" "${run_seed[2]}"
  if [ "$(cat "$dir/rc")" != 0 ] || [ ! -f "$dir/data/db.sqlite" ]; then
    echo "FAIL: the start that makes the late game's save exited $(cat "$dir/rc")" >&2
    tail -n 20 "$dir/err" >&2
    exit 1
  fi
  while IFS= read -r q; do
    if ! out=$(sqlite3 -batch "$dir/data/db.sqlite" "$q" 2>&1); then
      echo "FAIL: preparing the late game's save: '$q': $out" >&2
      exit 1
    fi
  done < <(sed -n 's/^prepare //p' "$e2e/repair_line.expect")
}

# ---- 1. The traced runs ----
fail=0
for ((r = 1; r <= runs; r++)); do
  i=$((r - 1))
  case "${run_from[$i]}" in
    new) rm -rf "$work/start$r" && mkdir -p "$work/start$r/data" ;;
    late) rm -rf "$work/start$r" && prepare_late "$work/start$r" ;;
  esac
  t="$work/trace$r"
  rm -rf "$t" && mkdir -p "$t"
  cp -a "$work/start$r/data" "$t/data"
  play "$t" "${run_script[$i]}" "${run_now[$i]}" "${run_seed[$i]}" RUSTMERE_WRITE_TRACE="$t/trace"
  if [ "$(cat "$t/rc")" != 0 ] || [ ! -s "$t/trace/writes.tsv" ]; then
    echo "FAIL: run $r ($(basename "${run_script[$i]}")) did not play to its end (status $(cat "$t/rc")):" >&2
    tail -n 20 "$t/err" >&2
    exit 1
  fi
  # The next run starts from where this one ended.
  mkdir -p "$work/start$((r + 1))"
  cp -a "$t/data" "$work/start$((r + 1))/data"
  # The save and the preferences as each action left them.
  for snap in "$t/trace"/after-*; do
    dump_save "$snap" "$snap/save.sql" || { echo "FAIL: the save in $snap cannot be read" >&2; exit 1; }
  done
  # The kills rely on the run doing the same writes every time: a run without the trace must
  # end where the traced one did.
  d="$work/again$r"
  mkdir -p "$d"
  cp -a "$work/start$r/data" "$d/data"
  play "$d" "${run_script[$i]}" "${run_now[$i]}" "${run_seed[$i]}"
  dump_save "$d/data" "$d/save.sql"
  last=$(ls -d "$t/trace"/after-* | sed 's/.*after-//' | sort -n | tail -1)
  if [ "$(cat "$d/rc")" != 0 ] || ! cmp -s "$d/save.sql" "$t/trace/after-$last/save.sql" ||
    ! same_file "$d/data/vx.bin" "$t/trace/after-$last/vx.bin"; then
    echo "FAIL: run $r does not repeat itself: played again it leaves another save or other preferences" >&2
    diff "$t/trace/after-$last/save.sql" "$d/save.sql" | head -n 20 >&2
    exit 1
  fi
  rm -rf "$d"
done

# The end of the session: every kind of action took place (a script that silently did less
# would make the kills prove less). "RUN: query => rows", RUN being the run whose end is asked.
session_checks=(
  "2: SELECT Level, Points FROM Companies WHERE CID = 1 => 2|48"
  "2: SELECT Level FROM ParkingSlots WHERE PSI = 1 => 1"
  "2: SELECT COUNT(*) FROM ParkingSlots WHERE PSI = 2 => 1"
  "2: SELECT Level FROM Ramps WHERE RID = 1 => 1"
  "2: SELECT Level FROM Warehouse WHERE CID = 1 => 2"
  "2: SELECT StorageLevel FROM VehiclePress WHERE CID = 1 => 2"
  "2: SELECT COUNT(*) FROM UnitParts WHERE Collected = 1 => 7"
  "2: SELECT COUNT(*) FROM UnitParts WHERE UnitPartSellPrice > 0 => 6"
  "2: SELECT COUNT(*) FROM VehiclePressJobs => 0"
  "2: SELECT group_concat(ItemID || ':' || ItemCount, ' ') FROM (SELECT * FROM WarehouseItems ORDER BY ItemID) => 1:2 43:2"
  "3: SELECT Status FROM RepairInstitute WHERE CID = 1 => 100"
  "3: SELECT UpgradeID FROM RepairInstituteUpgrades WHERE CID = 1 => 1"
  "4: SELECT count(*), sum(Needed = Submited) FROM ScannerResults WHERE VehicleID = 1 => 9|9"
  "4: SELECT ScannerID, Total FROM RepairScanners WHERE CID = 1 => 1|0"
  "4: SELECT Level, Status FROM ShowRoom WHERE CID = 1 => 1|100"
  "4: SELECT UID, SellPrice FROM ShowRoom_Vehicles => 1|1050"
  "5: SELECT (SELECT count(*) FROM ShowRoom_Vehicles), (SELECT group_concat(price) FROM Sold) => 0|1050"
)
for c in "${session_checks[@]}"; do
  at="${c%%: *}"
  c="${c#*: }"
  q="${c% => *}"
  want="${c##* => }"
  got=$(sqlite3 -batch -noheader -separator '|' "$work/trace$at/data/db.sqlite" "$q" 2>&1)
  if [ "$got" != "$want" ]; then
    echo "FAIL: the session did not do all it should: after run $at '$q' gave '$got', expected '$want'" >&2
    fail=1
  fi
done
[ $fail -eq 0 ] || exit 1

# ---- 2. The kills ----
# check_point RUN N: one kill and its checks; writes one tab-separated line to results/RUN-N:
# run, write, action, action name, inner actions, what, verdict, detail.
check_point() {
  local r="$1" n="$2" i=$(($1 - 1))
  local t="$work/trace$r" d="$work/kill$r-$n"
  local line seq name what inner
  line=$(awk -F'\t' -v n="$n" '$1 == n' "$t/trace/writes.tsv")
  IFS=$'\t' read -r _ seq name what inner <<< "$line"
  local before="$t/trace/after-$((seq - 1))" after="$t/trace/after-$seq"
  local verdict="" detail=""
  rm -rf "$d" && mkdir -p "$d"
  cp -a "$work/start$r/data" "$d/data"
  play "$d" "${run_script[$i]}" "${run_now[$i]}" "${run_seed[$i]}" RUSTMERE_CRASH_AT_WRITE="$n"
  local rc
  rc=$(cat "$d/rc")
  if [ "$rc" != 86 ]; then
    verdict="no-kill"
    detail="the game ended with status $rc, not at the write"
  else
    local ok
    ok=$(integrity "$d/data")
    if [ "$ok" != ok ]; then
      verdict="integrity"
      detail="integrity_check: $ok"
    else
      dump_save "$d/data" "$d/save.sql"
      local sb=0 sa=0 pb=0 pa=0
      cmp -s "$d/save.sql" "$before/save.sql" && sb=1
      cmp -s "$d/save.sql" "$after/save.sql" && sa=1
      same_file "$d/data/vx.bin" "$before/vx.bin" && pb=1
      same_file "$d/data/vx.bin" "$after/vx.bin" && pa=1
      if [ $sb -eq 0 ] && [ $sa -eq 0 ]; then
        verdict="half-done"
        detail="the save is neither the one before nor the one after"
        [ $pb -eq 0 ] && [ $pa -eq 0 ] && detail="$detail, nor are the preferences"
        detail="$detail (rows unlike before: $(tables_differing "$before/save.sql" "$d/save.sql");"
        detail="$detail unlike after: $(tables_differing "$after/save.sql" "$d/save.sql"))"
      elif [ $pb -eq 0 ] && [ $pa -eq 0 ]; then
        verdict="half-done"
        detail="the preferences are neither those before nor those after"
      elif [ $sa -eq 0 ] && [ $pb -eq 0 ]; then
        verdict="half-done"
        detail="paid without the goods: the save before, the preferences after"
      elif [ $sb -eq 0 ] && [ $pa -eq 0 ]; then
        verdict="uncharged"
        detail="done before its preferences were written (its diamond charge, its tutorial step): the save after, the preferences before"
      elif [ $sa -eq 1 ] && [ $sb -eq 0 ]; then
        verdict="done"
      else
        verdict="undone"
      fi
    fi
    # The next start on what the kill left, a day later.
    mkdir -p "$d/restart"
    cp -a "$d/data" "$d/restart/data"
    play "$d/restart" "$here/restart.rms" "$restart_now" 1
    local rrc states
    rrc=$(cat "$d/restart/rc")
    states=$(grep -c '^{' "$d/restart/out")
    if [ "$rrc" != 0 ] || [ "$states" != 1 ]; then
      [ "$verdict" = integrity ] || verdict="restart"
      detail="${detail:+$detail; }the next start failed (status $rrc): $(grep -v '^\[' "$d/restart/err" | tail -n 1)"
    elif [ "$(integrity "$d/restart/data")" != ok ]; then
      verdict="integrity"
      detail="${detail:+$detail; }the save fails integrity_check after the next start"
    fi
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$r" "$n" "$seq" "$name" "$inner" "$what" "$verdict" "$detail" \
    > "$work/results/$r-$n"
  # Keep the folders that show a fault; the rest would only fill the disk.
  case "$verdict" in
    done | undone | uncharged) [ -z "${RUSTMERE_CRASH_KEEP:-}" ] && rm -rf "$d" ;;
  esac
  return 0
}

mkdir -p "$work/results"
points=()
total=0
for ((r = 1; r <= runs; r++)); do
  count=$(wc -l < "$work/trace$r/trace/writes.tsv")
  total=$((total + count))
  for ((n = 1; n <= count; n++)); do
    if [ -n "$only" ]; then
      [[ " $only " == *" $r:$n "* ]] && points+=("$r $n")
    elif (((n - 1) % stride == 0)); then
      points+=("$r $n")
    fi
  done
done

running=0
for p in "${points[@]}"; do
  # shellcheck disable=SC2086
  check_point $p &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

# ---- The report ----
cat "$work/results"/* 2>/dev/null | sort -t$'\t' -k1,1n -k2,2n > "$work/results.tsv"
count_of() { awk -F'\t' -v v="$1" '$7 == v' "$work/results.tsv" | wc -l; }
kills=$(awk -F'\t' '$7 != "no-kill"' "$work/results.tsv" | wc -l)
half=$(count_of half-done)
integ=$(count_of integrity)
restarts=$(count_of restart)
nokill=$(count_of no-kill)
elapsed=$(($(date +%s) - started))

echo "crash test: $runs runs, $total write points, ${#points[@]} tested (stride $stride${only:+, only $only}), $jobs at a time, ${elapsed}s"
echo "  kills:               $kills (status 86; $nokill runs did not stop at their write)"
echo "  undone:              $(count_of undone)"
echo "  done:                $(count_of done)"
echo "  done, prefs behind:  $(count_of uncharged) (the save after, the preferences before: allowed)"
echo "  half-done:           $half (the goal is 0)"
echo "  integrity failures:  $integ"
echo "  failed restarts:     $restarts"
if [ "$half" -gt 0 ] || [ "$integ" -gt 0 ] || [ "$restarts" -gt 0 ] || [ "$nokill" -gt 0 ]; then
  echo "faults (run:write, the action, the game's actions inside it, the write):"
  awk -F'\t' '$7 != "done" && $7 != "undone" && $7 != "uncharged" {
      printf "  %s:%s  %s  [%s]  (%s)  %s: %s\n", $1, $2, $4, $5, $6, $7, $8 }' "$work/results.tsv"
  echo "half-done by action (writes of the action killed, half-done of them):"
  awk -F'\t' '$7 == "half-done" { n[$1 ":" $4]++ } END { for (k in n) printf "  %3d  %s\n", n[k], k }' \
    "$work/results.tsv" | sort -k2
fi
if [ "$(count_of uncharged)" -gt 0 ]; then
  echo "done before their preferences were written (allowed):"
  awk -F'\t' '$7 == "uncharged" { printf "  %s:%s  %s  [%s]  (%s)\n", $1, $2, $4, $5, $6 }' "$work/results.tsv"
fi
echo "durable writes of the session in order (run:writes  count  action [the game's actions inside it]):"
for ((r = 1; r <= runs; r++)); do
  # One line per action; the writes outside any action, one line per stretch of the same kind.
  awk -F'\t' -v r="$r" '
    function flush() {
      if (count) printf "  %s:%-9s %3d  %s%s\n", r, (first == lastw ? first : first "-" lastw), count, label, (inner == "" ? "" : "  [" inner "]")
    }
    {
      key = ($3 == "-") ? "-" $4 : $2
      if (key != prev) {
        flush()
        prev = key; first = $1; count = 0; inner = ""
        label = ($3 == "-") ? "(outside any action) " $4 : $3
      }
      count++; lastw = $1
      if ($5 != "-" && index(inner, $5) == 0) inner = inner (inner == "" ? "" : "; ") $5
    }
    END { flush() }' "$work/trace$r/trace/writes.tsv"
done
[ -n "${RUSTMERE_CRASH_KEEP:-}" ] && echo "the work folder is kept in $work"

status=0
if [ "$integ" -gt 0 ] || [ "$restarts" -gt 0 ] || [ "$nokill" -gt 0 ]; then
  status=1
fi
if [ "$half" -gt 0 ]; then
  if [ "$allow_half_done" = 1 ]; then
    echo "half-done actions are allowed (RUSTMERE_CRASH_ALLOW_HALF_DONE=1): not failing for them"
  else
    echo "FAIL: $half kills left a half-done action (RUSTMERE_CRASH_ALLOW_HALF_DONE=1 reports them without failing)"
    status=1
  fi
fi
exit $status
