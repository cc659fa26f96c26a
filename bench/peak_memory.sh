# Sourced by the memory benchmarks: the binary to measure (the script's first argument,
# default build/twinplay), a scratch folder removed on exit, and peak_kb.
root=$(cd "$(dirname "${BASH_SOURCE[1]}")/.." && pwd)
binary=${1:-$root/build/twinplay}
[[ -x "$binary" ]] || { echo "no binary at $binary" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the largest resident set in kB of one headless run with the arguments, on a new
# data directory.
peak_kb() {
  rm -rf "$work/data"
  /usr/bin/time -f '%M' -o "$work/time" "$binary" "$@" --headless --network off \
    --data-dir "$work/data" >/dev/null 2>&1
  cat "$work/time"
}
