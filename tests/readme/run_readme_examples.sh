#!/usr/bin/env bash
# Runs the examples of the README as a reader would, so that none of them goes stale:
#
#   run_readme_examples.sh RUSTMERE README.md
#
# - every ```sh block that starts the game (`build/rustmere ...`) runs in a fresh folder with
#   the game at RUSTMERE, and must end with status 0 and leave the files its screenshot
#   commands name;
# - every driver command the README quotes inline with its arguments (`click StatusBar
#   ButtonSettings`; a bare `click` is a mention), with no placeholder in it (PATH, X1, a|b),
#   runs as a script of its own on a fresh save.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 RUSTMERE README.md" >&2
  exit 2
fi
bin=$(realpath "$1")
readme=$(realpath "$2")
failed=0
count=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The ```sh blocks that start the game, one file each.
awk -v dir="$work" '
  /^```sh$/ { inblock = 1; n++; file = sprintf("%s/block%d.sh", dir, n); body = ""; next }
  /^```/ && inblock { inblock = 0; if (body ~ /^build\/rustmere /) printf "%s", body > file; close(file); next }
  inblock { body = body $0 "\n" }
' "$readme"

for block in "$work"/block*.sh; do
  [ -e "$block" ] || continue
  count=$((count + 1))
  run="$work/run-$(basename "$block" .sh)"
  mkdir -p "$run"
  # The README's commands run from the repository root; here the game is wherever it was built.
  sed "s#^build/rustmere #\"$bin\" #" "$block" >"$run/block.sh"
  if ! (cd "$run" && TMPDIR="$run" bash -e block.sh >stdout.txt 2>stderr.txt); then
    echo "FAILED: the README example"
    cat "$block"
    tail -20 "$run/stderr.txt"
    failed=1
    continue
  fi
  # Each screenshot it takes is there.
  while read -r path; do
    if [ ! -s "$run/$path" ]; then
      echo "FAILED: the README example did not write $path"
      cat "$block"
      failed=1
    fi
  done < <(grep -oE '^screenshot +[^ ]+' "$block" | awk '{print $2}')
done

# The inline driver commands.
commands='wait|tap|drag|scroll|focus|click|toggle|slide|select|hold|state|screenshot|quit'
while IFS= read -r line; do
  count=$((count + 1))
  run=$(mktemp -d -p "$work")
  if ! (cd "$run" && printf '%s\n' "$line" |
        "$bin" --headless --now "2024/05/01 08:00:00" --data-dir "$run/data" --script - >stdout.txt 2>stderr.txt); then
    echo "FAILED: the README's command \`$line\` does not run as shown:"
    grep -E '^script:' "$run/stderr.txt" || tail -5 "$run/stderr.txt"
    failed=1
  fi
done < <(grep -oE '`[^`]+`' "$readme" | sed 's/^`//; s/`$//' | grep -E "^(($commands) .+|state|quit)$" |
         grep -vE '[A-Z]{2,}|[A-Z][0-9]|\||\.\.\.' | sort -u)

if [ "$count" -eq 0 ]; then
  echo "FAILED: found no example in $readme"
  exit 1
fi
echo "$count README examples run"
exit "$failed"
