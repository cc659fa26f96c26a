#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds into build/.
# Sourced by ./play and ./test; safe to run again and again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# missing_packages [LIST]: the packages of LIST (default scripts/packages.txt) not installed.
missing_packages() {
  local pkg list=${1:-$root/scripts/packages.txt}
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done < "$list"
}

install_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  [[ -z "${missing// /}" ]] && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "twinplay: installing Debian packages: $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "twinplay: missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

# build_tree DIR [TARGET...]: configures DIR (Release) and builds the targets, or all.
build_tree() {
  local dir=$1; shift
  local jobs targets=()
  jobs=$(nproc 2>/dev/null || echo 2)
  (( jobs > 8 )) && jobs=8  # a shared machine keeps cores for others
  for t in "$@"; do targets+=(--target "$t"); done
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/$dir" -j "$jobs" "${targets[@]}"
}
