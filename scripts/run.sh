#!/usr/bin/env bash
# Installs what is missing, builds, and starts Factor on the ready database beside it
# (build/bin/DB/Factor.db is made on the first build; an existing database is never replaced).
# "bash scripts/run.sh mendora" starts the maintenance tool Mendora instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=Factor
case "${1:-factor}" in
  factor|Factor) program=Factor ;;
  mendora|Mendora) program=Mendora ;;
  *) echo "usage: bash scripts/run.sh [factor|mendora]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DFACTOR_BUILD_TESTS=OFF -DFACTOR_BUILD_BENCH=OFF
bin="${BUILD_DIR:-$root/build}/bin"
cd "$bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting $program under Xvfb."
  exec xvfb-run -a -s "-screen 0 1366x768x24" "./$program"
fi
exec "./$program"
