# shellcheck shell=bash
# The side-by-side report of bench/kestrune-bench, from what it measured:
# took, runs_made and requests (keyed "CASE KIND PLACE"), the share's
# counts by kind in $work/counts, and the memory case (large_ns, large_kb).

# The floor a case is held to, and the goal: at most that many times it.
floor_for() { if [ "$1" = jobs1 ]; then echo floor1; else echo floor16; fi; }
goal_for() {
    local case=$1 kind=$2 place=$3
    case $case in defaults | jobs1) ;; *) return ;; esac
    if [ "$place" != local ]; then echo 1.5; elif [ "$kind" = book ]; then echo 1.1; else echo 1.2; fi
}

# cell CASE KIND PLACE: time, requests per document (on a share) and, for
# kestrune, the ratio to its floor with "ok" or "NO" against the goal.
cell() {
    local key="$1 $2 $3" floor_key goal ratio verdict mark=" "
    [ -n "${took[$key]:-}" ] || { printf '%-32s' "     not taken"; return; }
    [ "${runs_made[$key]}" -lt "$runs" ] && mark="*"
    printf '%9s s%s' "$(seconds "${took[$key]}")" "$mark"
    if [ "$3" = local ]; then
        printf '%8s' ""
    else
        printf '%8.1f' "$(awk -v r="${requests[$key]}" -v n="$(units_of "$2")" 'BEGIN { print r / n }')"
    fi
    case $1 in
        floor1 | floor16) printf '%12s' "" ;;
        rewrite)
            ratio=$(awk -v a="${took[$key]}" -v b="${took[defaults $2 $3]}" 'BEGIN { printf "%.1f", a / b }')
            verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 10 ? "ok" : "NO") }')
            printf '%8sx %-2s' "$ratio" "$verdict"
            ;;
        *)
            floor_key="$(floor_for "$1") $2 $3"
            ratio=$(awk -v a="${took[$key]}" -v b="${took[$floor_key]}" 'BEGIN { printf "%.2f", a / b }')
            goal=$(goal_for "$1" "$2" "$3")
            verdict=
            [ -z "$goal" ] || verdict=$(awk -v r="$ratio" -v g="$goal" 'BEGIN { print (r <= g ? "ok" : "NO") }')
            printf '%8sx %-2s' "$ratio" "$verdict"
            ;;
    esac
}

goal_text() {
    local goal
    goal=$(goal_for "$@")
    if [ "$1" = rewrite ]; then
        echo "goal: kestrune >= 10x faster"
    elif [ -n "$goal" ]; then
        echo "goal <= $goal x $(label_of "$(floor_for "$1")")"
    fi
}
label_of() { if [ "$1" = floor1 ]; then echo "floor at 1"; else echo "floor at 16"; fi; }

table() {
    local title=$1 kind=$2 case place
    shift 2
    printf '\n%-44s' "$title"
    for place in "$@"; do printf '%11s %8s %9s  ' "time" "$([ "$place" = local ] || echo "req/doc")" "x floor"; done
    echo
    for case in $(rows_of "$kind" "$1"); do
        printf '  %-42s' "${label[$case]}"
        for place in "$@"; do cell "$case" "$kind" "$place"; done
        printf '   %s\n' "$(goal_text "$case" "$kind" "$1")"
    done
}

# The share's requests per document by kind, for each case at PLACE.
breakdown() {
    local kind=$1 place=$2 case file
    printf '\nrequests per %s by kind at %s ms:\n' "$([ "$kind" = book ] && echo book || echo document)" "$place"
    for case in defaults jobs1 xargs floor1 floor16; do
        file=$work/counts/$case-$kind-$place
        [ -f "$file" ] || continue
        printf '  %-42s %s\n' "${label[$case]}" "$(awk -v n="$(units_of "$kind")" '
            $1 != "total" && $2 / n >= 0.05 { printf "%s %.1f  ", $1, $2 / n }' "$file")"
    done
}

print_report() {
    local place header=""
    local size_mb=$(($(stat -c %s "$work/book-$pages/book-$pages.djvu") / 1000000))
    echo
    echo "kestrune benchmark: the best of $runs runs a case, $local_runs on the local disk (* a case whose run took over $long s, run once)"
    echo "small documents: $documents, half single pages and half 3-page bundled, in folders of 100"
    echo "book: $pages pages, $size_mb MB, bundled"
    if [ ${#delay_list[@]} -gt 0 ]; then
        echo
        echo "On a slow share: bench/slow_share, every file-system request waits; a fresh mount per run"
        for place in "${delay_list[@]}"; do header+=$(printf '%32s' "----------- $place ms -----------"); done
        printf '%-44s%s\n' "" "$header"
        table "$documents small documents" library "${delay_list[@]}"
        table "$pages-page book (requests per book)" book "${delay_list[@]}"
        breakdown library "${delay_list[0]}"
        breakdown book "${delay_list[0]}"
    fi
    echo
    echo "On the local disk"
    table "$pages-page book" book local
    table "$documents small documents" library local
    if [ "$large" -gt 0 ]; then
        echo
        printf 'Memory: kestrune --version=21 on %s small documents (local disk, %s s): peak resident %s MB   goal <= 64 MB: %s\n' \
            "$large" "$(seconds "$large_ns")" "$(awk -v k="$large_kb" 'BEGIN { printf "%.1f", k / 1024 }')" \
            "$(awk -v k="$large_kb" 'BEGIN { print (k <= 64 * 1024 ? "ok" : "NO") }')"
    fi
    if [ ${#jobs_one[@]} -eq 0 ]; then
        echo
        echo "Not taken: kestrune --jobs=1 (this kestrune rejects --jobs as an unknown option)."
        echo "(a) run without --jobs=1, which this kestrune lacks; it works one document at a time."
    fi
    echo
    echo "Whole run: $(minutes $(($(now) - started)))"
}
