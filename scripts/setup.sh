#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds into build/.
# Sourced by ./play and ./test; safe to run again and again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/progress.sh"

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

# configure_args DIR: what a first configure of DIR adds. Ninja counts its steps ("[N/M]"),
# and a tree keeps the generator it was made with. Warnings fail the build: the code
# builds clean, and a new warning should be seen at once (./test always asks for it).
configure_args() {
  [[ -f "$1/CMakeCache.txt" ]] && return 0
  command -v ninja >/dev/null && echo "-G Ninja"
  echo "-DTWINPLAY_WERROR=ON"
}

# build_tree DIR [TARGET...]: configures DIR (Release) and builds the targets, or all;
# the tools' output goes to $build_log (default DIR/build.log). Extra configure settings
# can come in the array configure_extra.
build_tree() {
  local dir=$1; shift
  local targets=() log=${build_log:-$root/$dir/build.log}
  for t in "$@"; do targets+=(--target "$t"); done
  [[ -f "$root/$dir/CMakeCache.txt" ]] || say "setting up $dir/ (the first build takes a few minutes)"
  # shellcheck disable=SC2046
  build_logged "$log" "configuring $dir/" cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=Release \
    $(configure_args "$root/$dir") "${configure_extra[@]}" || return
  build_logged "$log" "building $dir/" cmake --build "$root/$dir" -j "$(jobs_to_use)" "${targets[@]}"
}
configure_extra=()
