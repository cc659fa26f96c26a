#!/usr/bin/env bash
# The browser build: its Debian packages, the Debian sources of Bullet and SQLite (kept
# in build-web/sources), the npm packages of the browser tests, and the build itself.
# Sourced by ./play web and ./test after scripts/setup.sh.
set -euo pipefail
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web_tree="$web_root/build-web"
web_sources="$web_tree/sources"
# Debian's emscripten finds its JavaScript helpers (acorn) here even under a Node.js
# that does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

install_web_packages() {
  install_packages "$web_root/scripts/web-packages.txt"
  # npm comes with Node.js on some machines and as its own Debian package on others.
  command -v npm >/dev/null || install_packages <(printf 'nodejs\nnpm\n')
}

# fetch_debian_source PACKAGE: unpacks the Debian source of PACKAGE into
# $web_sources/PACKAGE, from the machine's own package sources read as source archives,
# through an apt state of our own (the machine's apt configuration is left as it is).
fetch_debian_source() {
  local pkg=$1 apt="$web_sources/apt"
  [[ -d "$web_sources/$pkg" ]] && return 0
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/download"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] && sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >>"$apt/parts/machine.list"
  done
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts" -o "Dir::State::Lists=$apt/lists")
  [[ -n "$(ls -A "$apt/lists" 2>/dev/null | grep -v partial)" ]] || apt-get "${opts[@]}" update -qq
  if ! (cd "$apt/download" && apt-get "${opts[@]}" source -qq --download-only "$pkg" >/dev/null 2>&1); then
    echo "twinplay: can't download the Debian source of $pkg" >&2
    return 1
  fi
  local dsc
  dsc=$(ls "$apt/download/${pkg}"_*.dsc | head -n1)
  rm -rf "$web_sources/$pkg.tmp"
  # apt checked every file against the archive's signed index; the .dsc's own signature
  # would need the maintainers' keyring.
  dpkg-source --no-check -x "$dsc" "$web_sources/$pkg.tmp" >/dev/null
  mv "$web_sources/$pkg.tmp" "$web_sources/$pkg"
}

# SQLite's single-file form is made from its Debian source (tclsh writes it).
prepare_sqlite_amalgamation() {
  local dir="$web_sources/sqlite3"
  [[ -f "$dir/sqlite3.c" ]] && return 0
  (cd "$dir" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
}

fetch_web_sources() {
  [[ -d "$web_sources/bullet" && -f "$web_sources/sqlite3/sqlite3.c" ]] && return 0
  say "fetching the Debian sources of Bullet and SQLite into build-web/sources (once)"
  fetch_debian_source bullet
  fetch_debian_source sqlite3
  prepare_sqlite_amalgamation
  said
}

# puppeteer-core only: it drives the Debian Chromium and downloads no browser.
install_browser_test_packages() {
  local dir="$web_root/web/tests"
  [[ "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]] && return 0
  say "installing the browser tests' npm packages into web/tests/node_modules"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  said
}

# Builds the page into build-web/page; the tools' output goes to $build_log (default
# build-web/build.log).
build_web() {
  local log=${build_log:-$web_tree/build.log}
  install_web_packages
  mkdir -p "$web_tree"
  fetch_web_sources >>"$log" 2>&1 || {
    echo "twinplay: fetching the sources failed; the whole output is in $log" >&2
    return 1
  }
  [[ -f "$web_tree/CMakeCache.txt" ]] || say "setting up build-web/ (the first browser build takes a few minutes)"
  # shellcheck disable=SC2046
  build_logged "$log" "configuring build-web/" emcmake cmake -S "$web_root" -B "$web_tree" \
    -DCMAKE_BUILD_TYPE=Release -DTWINPLAY_WEB_SOURCES="$web_sources" $(configure_args "$web_tree") \
    "${configure_extra[@]}" || return
  build_logged "$log" "building build-web/ (the browser version)" \
    cmake --build "$web_tree" -j "$(jobs_to_use)" --target twinplay_page
}
