#!/usr/bin/env bash
# The balance simulator on the real game for a few game minutes of one seed: it runs to its
# end, writes the seed's CSV with a row a minute, the summary, and the bot got past level 0.
#
#   smoke.sh RUSTMERE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "$1")
out=$(mktemp -d "${TMPDIR:-/tmp}/rustmere-simulate.XXXXXX")
trap 'rm -rf "$out"' EXIT

"$root/scripts/simulate" --seeds 1 --hours 0.1 --binary "$bin" --out "$out" --no-plot > "$out/stdout"

csv="$out/seed-1.csv"
fail() {
  echo "FAIL simulate_smoke: $*" >&2
  cat "$out/stdout" >&2
  exit 1
}
[ -f "$csv" ] || fail "no $csv"
[ -f "$out/summary.md" ] || fail "no summary.md"
head -1 "$csv" | grep -q '^minute,level,points,money,' || fail "the CSV's header is $(head -1 "$csv")"
rows=$(($(wc -l < "$csv") - 1))
# Six game minutes: the minutes 0 to 6.
[ "$rows" -eq 7 ] || fail "$rows rows, expected 7"
level=$(tail -1 "$csv" | cut -d, -f2)
[ "$level" -ge 1 ] || fail "level $level at the end"
bought=$(awk -F, 'NR==1{for(i=1;i<=NF;i++) if($i=="vehiclesBought") c=i} END{print $c}' "$csv")
[ "$bought" -ge 1 ] || fail "the bot bought no vehicle in six minutes"
grep -q '^| level 1 | 0 |$' "$out/summary.md" || fail "the summary lacks level 1 at minute 0"
echo "ok simulate_smoke ($rows rows, level $level, $bought vehicles bought)"
