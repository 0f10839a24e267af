# shellcheck shell=bash
# Clocks and one measured run, for the bench scripts (sourced; they set
# $work).

# Nanoseconds, from the shell itself: a clock that forks would delay the
# first line it times.
now() {
    local micro=${EPOCHREALTIME/[.,]/}
    echo "${micro}000"
}
seconds() { awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }
minutes() { echo "$(($1 / 60000000000)) min $(($1 / 1000000000 % 60)) s"; }

# measure_run OUTPUT COMMAND...: runs COMMAND with its standard output in
# OUTPUT and sets run_ns (the whole run), first_line_ns (from the start to
# its first line of output; the whole run when it wrote none) and peak_kb
# (its peak resident memory, as GNU time reads it from the kernel when the
# process ends). The output goes through a pipe read at once, so that each
# line is seen when it is written. Returns COMMAND's status.
measure_run() {
    local output=$1 start line status=0
    shift
    rm -f "$work/first-line"
    start=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$@" \
        | { if IFS= read -r line; then
            now >"$work/first-line"
            printf '%s\n' "$line"
        fi
        cat; } >"$output" || status=$?
    run_ns=$(($(now) - start))
    if [ -s "$work/first-line" ]; then
        first_line_ns=$(($(cat "$work/first-line") - start))
    else
        first_line_ns=$run_ns
    fi
    # GNU time puts a line about a failed command's status before the figure.
    peak_kb=$(tail -n 1 "$work/peak")
    return "$status"
}

# The harness's own part in a first line: how long measure_run takes to see
# the line of a program that prints one at once (the best of three).
harness_first_line_ns() {
    local best= i
    for i in 1 2 3; do
        measure_run /dev/null /bin/echo line
        [ -n "$best" ] && [ "$best" -le "$first_line_ns" ] || best=$first_line_ns
    done
    echo "$best"
}
