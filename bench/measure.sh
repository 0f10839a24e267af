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
# OUTPUT and sets run_start (when it began, on now's clock), run_ns (the
# whole run), first_line_ns (from the start to its first line of output;
# the whole run when it wrote none) and peak_kb (its peak resident memory,
# as GNU time reads it from the kernel when the process ends). The output
# goes through a pipe read at once, so that each line is seen when it is
# written. With mark_line set to N (2 or more), it also sets mark_ns, from
# the start to the Nth line (the whole run when fewer came), and writes that
# line's time to $work/line-mark as it comes. Returns COMMAND's status.
measure_run() {
    local output=$1 line status=0
    shift
    rm -f "$work/first-line" "$work/line-mark"
    run_start=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$@" \
        | { if IFS= read -r line; then
            now >"$work/first-line"
            printf '%s\n' "$line"
        fi
        if [ -n "${mark_line:-}" ]; then pass_marking "$mark_line"; else cat; fi; } >"$output" || status=$?
    run_ns=$(($(now) - run_start))
    if [ -s "$work/first-line" ]; then
        first_line_ns=$(($(cat "$work/first-line") - run_start))
    else
        first_line_ns=$run_ns
    fi
    mark_ns=$run_ns
    [ ! -s "$work/line-mark" ] || mark_ns=$(($(cat "$work/line-mark") - run_start))
    # GNU time puts a line about a failed command's status before the figure.
    peak_kb=$(tail -n 1 "$work/peak")
    return "$status"
}

# pass_marking N: passes standard input on, the first line already taken,
# and writes the time of the Nth line to $work/line-mark (Perl's clock,
# the same as now's, without a fork at the line).
pass_marking() {
    perl -MTime::HiRes=time -e '
        my ($at, $mark) = @ARGV;
        while (my $line = <STDIN>) {
            print $line;
            next unless $. + 1 == $at;
            open my $out, ">", "$mark.part" or die "$mark.part: $!";
            printf $out "%.0f\n", time * 1e9;
            close $out;
            rename "$mark.part", $mark or die "$mark: $!";
        }' "$1" "$work/line-mark"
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
