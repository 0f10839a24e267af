# shellcheck shell=bash
# Mounting and unmounting the slow share ($share, bench/slow_share.c) for
# bench/kestrune-bench and bench/kestrune-streaming: one mount per measured
# run, so that the kernel's caches of it start cold.

mount_point=$work/share
counts_file=$work/share.counts

# mount_share FOLDER DELAY [OPTION...]: FOLDER's slow share on
# $mount_point, every request waiting DELAY ms, with the share's OPTIONs;
# returns once mounted.
mount_share() {
    mkdir -p "$mount_point"
    "$share" --delay-ms="$2" --counts="$counts_file" "${@:3}" "$1" "$mount_point"
}

# Unmounts the share and waits (30 s at most) for its counts, which it
# writes to $counts_file on its way out.
unmount_share() {
    local tries
    fusermount3 -u "$mount_point"
    for ((tries = 0; tries < 300; tries++)); do
        [ -f "$counts_file" ] && return 0
        sleep 0.1
    done
    echo "the slow share wrote no counts" >&2
    return 1
}

unmount_share_if_mounted() {
    if mountpoint -q "$mount_point" 2>/dev/null; then
        fusermount3 -u "$mount_point" || true
    fi
}
