#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, for CTest (the toolchain file's
# emulator). When many programs start at once, Wine now and then fails to start one: it ends with
# a failure status before the program printed anything. Such a start is tried once more, and
# standard error says so; a program that ran (printed anything) is never run again, whatever
# its result.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
for attempt in 1 2; do
    wine "$@" >"$out" 2>&1
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ]; then
        cat "$out"
        exit "$status"
    fi
    echo "wine-run: $1 did not start (status $status, no output; attempt $attempt)" >&2
done
exit "$status"
