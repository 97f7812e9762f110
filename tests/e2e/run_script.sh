#!/usr/bin/env bash
# Runs one automation script through the real game binary and checks what it did.
#
#   run_script.sh RUSTMERE SCRIPT.rms
#
# The game runs headless in a fresh temporary folder (its data folder, settings, log and working
# folder, so relative screenshot paths land there too). Expectations live beside the script in
# SCRIPT.expect, one a line ('#' comments and blank lines are skipped):
#
#   args WORDS...          extra options for rustmere, shell-quoted: args --now "2024/05/01 08:00:00"
#   stdin                  feed the script on standard input (--script -) instead of by name
#   settings FILE          run with this settings file (a path from this script's folder), for
#                          both runs; without it the game runs on its built-in settings
#   exit CODE              the exit status (default 0)
#   states COUNT           exactly COUNT state lines were printed
#   state N REGEX          state line N (from 1) matches the extended regular expression
#   !state N REGEX         state line N does not match it
#   apart N A B            on state line N (printed by `state with A B ...`, which adds the screen
#                          rectangles of what it names under "rects"), the rectangles of A and B
#                          do not overlap (touching edges are apart): apart 5 Tutorial/Panel Truck
#   within N A B           on state line N, rectangle A lies wholly inside rectangle B
#   stderr TEXT            standard error contains TEXT (a fixed string)
#   !stderr TEXT           standard error does not contain TEXT
#   png PATH               the run wrote PATH, a PNG image of WIDTHxHEIGHT if given: png a.png 640x360
#   rerun WORDS...         run the script a second time on the same data folder, with these
#                          options in place of those of `args` (the first run must exit 0); the
#                          state lines of both runs are numbered on, and `exit` is the second's
#   rerun-script FILE      the second run reads FILE (a path from this script's folder) instead
#                          of this script, for a second session that plays on differently; keep
#                          such files out of this folder's top level, where each .rms is a test
#   third WORDS...         a third run on the same data folder after the second, with these
#                          options; its state lines are numbered on after the second's
#   third-script FILE      the third run reads FILE (a path from this script's folder)
#   prepare SQL            before the first run, the game starts once on the empty folder with
#                          the options of `args` and quits, and then the save is given SQL (one
#                          statement a line, in order): a prepared save for the script to play on
#   same-files             after the second run the data folder holds exactly the files it held
#                          after the first (nothing new was made)
#   db RUN SQL => REGEX    after run RUN (1, 2 with `rerun`, 3 with `third`), the save database answers SQL with
#                          rows that match REGEX; rows are joined by ';', columns by '|':
#                          db 1 SELECT Money FROM Companies WHERE _id = 1 => ^500$
#
# Without an .expect file the script must simply run to its end with status 0.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 RUSTMERE SCRIPT.rms" >&2
  exit 2
fi
bin=$(realpath "$1")
script=$(realpath "$2")
expect="${script%.rms}.expect"
name=$(basename "$script")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-e2e.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data" "$tmp/xdg-data" "$tmp/xdg-config" "$tmp/xdg-state"

args=()
rerun=0
rerun_args=()
rerun_script="$script"
same_files=0
third=0
third_args=()
third_script="$script"
prepare=()
settings_file=""
use_stdin=0
want_exit=0
checks=()
if [ -f "$expect" ]; then
  lineno=0
  while IFS= read -r line || [ -n "$line" ]; do
    lineno=$((lineno + 1))
    line="${line%$'\r'}"
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    word="${line%% *}"
    rest=""
    [ "$word" != "$line" ] && rest="${line#* }"
    case "$word" in
      args)
        # xargs understands shell quoting without running anything.
        if [ -n "$rest" ]; then
          while IFS= read -r -d '' a; do args+=("$a"); done < <(printf '%s' "$rest" | xargs printf '%s\0')
        fi
        ;;
      rerun)
        rerun=1
        if [ -n "$rest" ]; then
          while IFS= read -r -d '' a; do rerun_args+=("$a"); done < <(printf '%s' "$rest" | xargs printf '%s\0')
        fi
        ;;
      rerun-script)
        rerun_script="$(dirname "$script")/$rest"
        if [ ! -f "$rerun_script" ]; then
          echo "$expect:$lineno: no script $rest for the second run" >&2
          exit 2
        fi
        rerun_script=$(realpath "$rerun_script")
        ;;
      third)
        third=1
        if [ -n "$rest" ]; then
          while IFS= read -r -d '' a; do third_args+=("$a"); done < <(printf '%s' "$rest" | xargs printf '%s\0')
        fi
        ;;
      third-script)
        third_script="$(dirname "$script")/$rest"
        if [ ! -f "$third_script" ]; then
          echo "$expect:$lineno: no script $rest for the third run" >&2
          exit 2
        fi
        third_script=$(realpath "$third_script")
        ;;
      prepare) prepare+=("$rest") ;;
      settings)
        settings_file="$(dirname "$script")/$rest"
        if [ ! -f "$settings_file" ]; then
          echo "$expect:$lineno: no settings file $rest" >&2
          exit 2
        fi
        settings_file=$(realpath "$settings_file")
        ;;
      same-files) same_files=1 ;;
      stdin) use_stdin=1 ;;
      exit) want_exit="$rest" ;;
      states|state|!state|apart|within|stderr|!stderr|png|db) checks+=("$lineno"$'\t'"$word"$'\t'"$rest") ;;
      *)
        echo "$expect:$lineno: unknown expectation '$word'" >&2
        exit 2
        ;;
    esac
  done < "$expect"
fi

cd "$tmp"
common=(--headless --data-dir "$tmp/data")
[ -n "$settings_file" ] && common+=(--settings "$settings_file")
# run SCRIPT OUT ERR OPTIONS...: one run of the game on SCRIPT; its status in $rc.
run() {
  local file="$1" out="$2" err="$3"
  shift 3
  if [ $use_stdin -eq 1 ]; then
    XDG_DATA_HOME="$tmp/xdg-data" XDG_CONFIG_HOME="$tmp/xdg-config" XDG_STATE_HOME="$tmp/xdg-state" \
      "$bin" "${common[@]}" --script - "$@" < "$file" > "$out" 2> "$err"
  else
    XDG_DATA_HOME="$tmp/xdg-data" XDG_CONFIG_HOME="$tmp/xdg-config" XDG_STATE_HOME="$tmp/xdg-state" \
      "$bin" "${common[@]}" --script "$file" "$@" < /dev/null > "$out" 2> "$err"
  fi
  rc=$?
}
# The backups folder is left out: every start that works adds a backup of the save.
files_after() { (cd "$tmp/data" && find . -path ./backups -prune -o -type f -print | sort); }
# keep_db N: a copy of the save as it stands after run N, for the `db` expectations.
keep_db() {
  if [ -f "$tmp/data/db.sqlite" ]; then
    cp "$tmp/data/db.sqlite" "$tmp/db$1.sqlite"
    [ -f "$tmp/data/db.sqlite-wal" ] && cp "$tmp/data/db.sqlite-wal" "$tmp/db$1.sqlite-wal"
  fi
  return 0
}

first_failed=""
if [ ${#prepare[@]} -gt 0 ]; then
  printf 'quit\n' > "$tmp/prepare.rms"
  run "$tmp/prepare.rms" "$tmp/prepare.out" "$tmp/prepare.err" "${args[@]}"
  if [ "$rc" != 0 ] || [ ! -f "$tmp/data/db.sqlite" ]; then
    echo "FAIL $name: the start that makes the save to prepare exited $rc" >&2
    cat "$tmp/prepare.err" >&2
    exit 1
  fi
  for q in "${prepare[@]}"; do
    if ! out=$(sqlite3 -batch "$tmp/data/db.sqlite" "$q" 2>&1); then
      echo "FAIL $name: preparing the save: '$q': $out" >&2
      exit 1
    fi
  done
fi
run "$script" "$tmp/stdout" "$tmp/stderr" "${args[@]}"
keep_db 1
if [ $rerun -eq 1 ]; then
  [ "$rc" = 0 ] || first_failed="the first run exited $rc"
  files_after > "$tmp/files1"
  run "$rerun_script" "$tmp/stdout2" "$tmp/stderr2" "${rerun_args[@]}"
  keep_db 2
  files_after > "$tmp/files2"
  cat "$tmp/stdout2" >> "$tmp/stdout"
  { echo "---- second run ----"; cat "$tmp/stderr2"; } >> "$tmp/stderr"
  if [ $third -eq 1 ]; then
    [ "$rc" = 0 ] || first_failed="the second run exited $rc"
    run "$third_script" "$tmp/stdout3" "$tmp/stderr3" "${third_args[@]}"
    keep_db 3
    cat "$tmp/stdout3" >> "$tmp/stdout"
    { echo "---- third run ----"; cat "$tmp/stderr3"; } >> "$tmp/stderr"
  fi
fi

failures=0
fail() {
  echo "FAIL $name: $*" >&2
  failures=$((failures + 1))
}

# rect_of LINE NAME: sets x y w h to the rectangle NAME of the state line's "rects" (whole pixels,
# as the driver prints them), or fails and returns 1 when the line has none of that name.
rect_of() {
  local line="$1" key="$2" rest nums
  case "$line" in
    *'"rects":{'*) rest="${line##*\"rects\":\{}" ;;
    *) return 1 ;;
  esac
  case "$rest" in
    *"\"$key\":["*) rest="${rest#*"\"$key\":["}" ;;
    *) return 1 ;;
  esac
  nums="${rest%%]*}"
  IFS=, read -r x y w h <<< "$nums"
  [[ "$x$y$w$h" =~ ^[-0-9]+$ ]]
}

if [ -n "$first_failed" ]; then
  fail "$first_failed"
fi
if [ "$rc" != "$want_exit" ]; then
  fail "exit status $rc, expected $want_exit"
fi
if [ $same_files -eq 1 ] && ! cmp -s "$tmp/files1" "$tmp/files2"; then
  fail "the second run changed the data folder's files: $(diff "$tmp/files1" "$tmp/files2" | grep '^[<>]' | tr '\n' ' ')"
fi

mapfile -t states < "$tmp/stdout"
for c in "${checks[@]}"; do
  IFS=$'\t' read -r lineno word rest <<< "$c"
  where="$(basename "$expect"):$lineno"
  case "$word" in
    states)
      [ "${#states[@]}" -eq "$rest" ] || fail "$where: ${#states[@]} state lines, expected $rest"
      ;;
    state|!state)
      n="${rest%% *}"
      re="${rest#* }"
      if ! [[ "$n" =~ ^[0-9]+$ ]] || [ "$n" -lt 1 ]; then
        fail "$where: '$n' is not a state line number"
        continue
      fi
      if [ "$n" -gt "${#states[@]}" ]; then
        fail "$where: no state line $n (${#states[@]} printed)"
        continue
      fi
      got="${states[$((n - 1))]}"
      if printf '%s\n' "$got" | grep -Eq -- "$re"; then
        [ "$word" = "!state" ] && fail "$where: state line $n matches /$re/: $got"
      else
        [ "$word" = "state" ] && fail "$where: state line $n does not match /$re/: $got"
      fi
      ;;
    apart|within)
      read -r n a b extra <<< "$rest"
      if ! [[ "$n" =~ ^[0-9]+$ ]] || [ "$n" -lt 1 ] || [ -z "$b" ] || [ -n "$extra" ]; then
        fail "$where: write $word N A B"
        continue
      fi
      if [ "$n" -gt "${#states[@]}" ]; then
        fail "$where: no state line $n (${#states[@]} printed)"
        continue
      fi
      got="${states[$((n - 1))]}"
      if ! rect_of "$got" "$a"; then
        fail "$where: state line $n has no rectangle '$a'"
        continue
      fi
      ax=$x ay=$y aw=$w ah=$h
      if ! rect_of "$got" "$b"; then
        fail "$where: state line $n has no rectangle '$b'"
        continue
      fi
      if [ "$word" = apart ]; then
        if [ $((ax < x + w && x < ax + aw && ay < y + h && y < ay + ah)) = 1 ]; then
          fail "$where: on state line $n, $a [$ax,$ay,$aw,$ah] overlaps $b [$x,$y,$w,$h]"
        fi
      elif ! [ $((ax >= x && ay >= y && ax + aw <= x + w && ay + ah <= y + h)) = 1 ]; then
        fail "$where: on state line $n, $a [$ax,$ay,$aw,$ah] is not inside $b [$x,$y,$w,$h]"
      fi
      ;;
    stderr)
      grep -Fq -- "$rest" "$tmp/stderr" || fail "$where: stderr lacks '$rest'"
      ;;
    !stderr)
      grep -Fq -- "$rest" "$tmp/stderr" && fail "$where: stderr has '$rest'"
      ;;
    db)
      n="${rest%% *}"
      query="${rest#* }"
      re="${query##* => }"
      query="${query% => *}"
      if ! [[ "$n" =~ ^[123]$ ]] || [ "$query" = "$rest" ] || [ "$re" = "${rest#* }" ]; then
        fail "$where: write db RUN SQL => REGEX"
        continue
      fi
      if [ ! -f "$tmp/db$n.sqlite" ]; then
        fail "$where: run $n left no save database"
        continue
      fi
      if ! got=$(sqlite3 -batch -noheader -separator '|' "$tmp/db$n.sqlite" "$query" 2>&1); then
        fail "$where: the query failed: $got"
        continue
      fi
      got=$(printf '%s' "$got" | paste -sd ';' -)
      printf '%s\n' "$got" | grep -Eq -- "$re" || fail "$where: '$query' gave '$got', which does not match /$re/"
      ;;
    png)
      path="${rest%% *}"
      size=""
      [ "$path" != "$rest" ] && size="${rest#* }"
      if [ ! -f "$tmp/$path" ]; then
        fail "$where: no file $path"
        continue
      fi
      # The PNG signature, then the IHDR chunk's big-endian width and height.
      header=$(od -An -tx1 -N24 "$tmp/$path" | tr -d ' \n')
      if [ "${header:0:16}" != "89504e470d0a1a0a" ]; then
        fail "$where: $path is not a PNG"
        continue
      fi
      if [ -n "$size" ]; then
        w=$((16#${header:32:8}))
        h=$((16#${header:40:8}))
        [ "${w}x${h}" = "$size" ] || fail "$where: $path is ${w}x${h}, expected $size"
      fi
      ;;
  esac
done

if [ $failures -gt 0 ]; then
  echo "---- stdout ----" >&2
  cat "$tmp/stdout" >&2
  echo "---- stderr (last 40 lines) ----" >&2
  tail -n 40 "$tmp/stderr" >&2
  exit 1
fi
echo "ok $name (exit $rc, ${#states[@]} state lines)"
