# shellcheck shell=bash
# For the tests that watch kestrune on the slow share (bench/slow_share),
# which may hold a folder's listing, cut it short or show a folder in two
# places: the share mounted in a work folder, a hold let go, and everything
# undone when the test ends.
#   source slow-share.sh SLOW_SHARE
# Sets work (the work folder: work/folder is shared on work/mount, the
# share's control pipe is in work/control) and run (the pid of the run the
# test starts in the background, for the clean-up to reap).
share=$1
work=$(mktemp -d)
run=
held=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# within SECONDS CONDITION...: true as soon as CONDITION holds, false once
# about SECONDS (whole seconds of the clock) have passed without it.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

ended() { ! kill -0 "$run" 2>/dev/null; }

# mount_share OPTION...: work/folder on work/mount, with the share's options
# (bench/slow_share.c) and no delay.
mount_share() {
    [ -e /dev/fuse ] || fail "no /dev/fuse: the slow share cannot be mounted here"
    command -v fusermount3 >/dev/null || fail "no fusermount3 (Debian's fuse3: scripts/install-deps installs it)"
    mkdir -p "$work/control" "$work/mount"
    "$share" --delay-ms=0 "$@" "$work/folder" "$work/mount" || fail "the slow share could not be mounted"
}

# mount_held FOLDER: the share, every listing of FOLDER (a path in the shared
# folder) held until release.
mount_held() {
    mount_share --hold="$1" --hold-control="$work/control"
    held=1
}

# Ends the hold: the share waits for a writer to close its pipe.
release() {
    held=
    timeout 5 sh -c ': >"$1"' _ "$work/control/release"
}

# The hold ends before the run is stopped: a request waiting on the share
# ends only when the share answers it.
finish() {
    [ -z "$held" ] || release || true
    if [ -n "$run" ]; then
        kill -KILL "$run" 2>/dev/null || true
        wait "$run" 2>/dev/null || true
    fi
    if mountpoint -q "$work/mount"; then
        fusermount3 -u "$work/mount" || fusermount3 -uz "$work/mount" || true
    fi
    mountpoint -q "$work/mount" || rm -rf "$work"
}
trap finish EXIT
