#!/bin/sh
# Records the Linux and the Windows plug-ins side by side and compares the records. Both
# runs start together and build their Scatra instances in the same agreed second, so both
# seed Scatra's generator alike; if one of them misses it (Wine starts slowly on a loaded
# machine), the pair is run again with more time before the agreed second.
# Usage: compare_with_linux.sh LINUX_TOOL LINUX_PLUGINS WINDOWS_TOOL WINDOWS_PLUGINS WORK_DIR
set -u
linux_tool=$1 linux_plugins=$2 windows_tool=$3 windows_plugins=$4 work=$5
here=$(dirname "$0")
# ORV_COMPARE_MARGINS: the seconds between now and the agreed start, one per attempt.
for margin in ${ORV_COMPARE_MARGINS:-4 8 16 32 64}; do
    start=$(( $(date +%s) + margin ))
    "$here/run_in_wine.sh" "$windows_tool" write "$windows_plugins" .dll "$work/windows.record" "$start" &
    windows=$!
    "$linux_tool" write "$linux_plugins" .so "$work/linux.record" "$start" || exit 1
    wait "$windows" || exit 1
    "$linux_tool" compare "$work/linux.record" "$work/windows.record"
    result=$?
    [ "$result" -ne 3 ] && exit "$result"
done
exit 1
