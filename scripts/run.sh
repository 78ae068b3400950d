#!/usr/bin/env bash
# Builds the project, starts the ACU simulator on a pseudo-terminal and the controller against it.
# The simulator stops when the controller's window closes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target orvanel acu-sim

# A folder of its own keeps the link's name short (the port list and indicator show it).
dir=$(mktemp -d "${XDG_RUNTIME_DIR:-/tmp}/orvanel.XXXXXX")
link=$dir/acu-sim
build/simulators/acu/acu-sim --link "$link" "$@" &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

TVRO_SERIAL_PORTS=$link build/controller/main/orvanel
