# shellcheck shell=bash
# The libraries of bench/kestrune-streaming (sourced after documents.sh):
# copies of one page, the smallest of the pieces (cjb2's 127-byte page of
# stripes), in a few layouts. Each is made once in $work/layouts/NAME/Library
# (build/bench, not committed) and kept for reruns, with NAME/list, the
# places of its version bytes for version_floor ($floor), and NAME/version,
# the version every page is at (written last: a layout without it is made
# again).
#   folders-100000    100,000 documents in 1,000 folders of 100
#   folders-1000000   1,000,000 documents in 10,000 folders of 100
#   nested            every folder holds 20 documents beside 6 sub-folders,
#                     4 deep (31,100 documents in 1,555 folders)
#   one-folder        100,000 documents in one folder
# Library/0.djvu, one document beside the top's folders, comes and goes with
# set_top.

layouts=$work/layouts
page=$layouts/page.djvu

# layout_paths NAME: its documents' paths from Library, one a line.
layout_paths() {
    case $1 in
        folders-*)
            awk -v count="${1#folders-}" 'BEGIN {
                format = "f%0" length((count / 100 - 1) "") "d/doc%02d.djvu\n"
                for (i = 0; i < count; i++) printf format, int(i / 100), i % 100
            }'
            ;;
        nested)
            awk 'function fill(folder, depth,  i) {
                    for (i = 0; i < 20; i++) printf "%sd%02d.djvu\n", folder, i
                    if (depth < 4) for (i = 0; i < 6; i++) fill(folder "s" i "/", depth + 1)
                }
                BEGIN { fill("", 0) }'
            ;;
        one-folder) awk 'BEGIN { for (i = 0; i < 100000; i++) printf "doc%06d.djvu\n", i }' ;;
        *) return 1 ;;
    esac
}

# check_room NAME...: says how much room the layouts not yet made take, and
# fails when the file system holding $work has less: a block and an inode a
# document (a 127-byte page takes a whole block), and a tenth more for the
# folders and lists.
check_room() {
    local name documents=0 block need free inodes inodes_free
    for name in "$@"; do
        [ -f "$layouts/$name/version" ] || documents=$((documents + $(layout_paths "$name" | wc -l)))
    done
    [ "$documents" -gt 0 ] || return 0
    mkdir -p "$layouts"
    block=$(stat -f -c %S "$layouts")
    need=$((documents * block * 11 / 10))
    read -r free inodes inodes_free < <(df --output=avail,itotal,iavail -B1 "$layouts" | tail -n 1)
    echo "making $documents documents: about $((need >> 20)) MB and $((documents * 11 / 10)) inodes, of $((free >> 20)) MB and $inodes_free inodes free" >&2
    if [ "$free" -lt "$need" ] || { [ "$inodes" -gt 0 ] && [ "$inodes_free" -lt $((documents * 11 / 10)) ]; }; then
        echo "not enough room on $(df --output=target "$layouts" | tail -n 1) for the layouts; leave out the largest with --cases" >&2
        return 1
    fi
}

# The page at version 26, and the places of its version bytes.
make_page() {
    [ -f "$page.offsets" ] && return
    make_pieces
    mkdir -p "$layouts"
    cp "$work/pieces/small3.djvu" "$page"
    "$floor" locate "$page" >"$page.offsets.part"
    "$floor" write "$page" "$page.offsets.part" 26
    mv "$page.offsets.part" "$page.offsets"
}

make_layout() {
    local name=$1 folder=$layouts/$1
    [ -f "$folder/version" ] && return
    echo "making the $name layout..." >&2
    make_page
    rm -rf "$folder"
    mkdir -p "$folder"
    layout_paths "$name" | write_documents "$folder/Library" "$page"
    layout_paths "$name" | awk -v offsets="$(paste -sd, "$page.offsets")" '{ print offsets, $0 }' >"$folder/list"
    echo 26 >"$folder/version"
}

# set_top NAME yes|no: Library/0.djvu there (at the layout's version) or not.
set_top() {
    local folder=$layouts/$1
    rm -f "$folder/Library/0.djvu"
    [ "$2" = no ] || cp "$folder/Library/$(head -n 1 "$folder/list" | cut -d' ' -f2-)" "$folder/Library/0.djvu"
}

# next_target NAME: the version the layout's next run lowers it to: 21 from
# 26, then one lower each run; at 16, the lowest there is, every page is put
# back to 26 first (16 at a time, not timed).
next_target() {
    local folder=$layouts/$1 version
    version=$(cat "$folder/version")
    if [ "$version" -le 16 ]; then
        (cd "$folder/Library" && "$floor" write-each "$folder/list" 26 16)
        echo 26 >"$folder/version"
        version=26
    fi
    if [ "$version" -eq 26 ]; then echo 21; else echo $((version - 1)); fi
}

# lowered_to NAME VERSION: fails, naming a document, unless every page of the
# layout (0.djvu too, when there) is at VERSION; then records it.
lowered_to() {
    local folder=$layouts/$1
    (
        cd "$folder/Library" || exit
        "$floor" verify <(
            cat "$folder/list"
            [ ! -f 0.djvu ] || echo "$(paste -sd, "$page.offsets") 0.djvu"
        ) "$2"
    )
    echo "$2" >"$folder/version"
}
