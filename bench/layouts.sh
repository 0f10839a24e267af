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
#   photos            1,000 documents in documents/, beside photos/ and its
#                     1,000,000 empty files of other names (photo0000000.jpg
#                     ...)
# and, only ever checked:
#   books             10,000 indirect books of 100 pages, 1,000 in each of
#                     g0/ ... g9/: every book a folder (b000/ ...) of the
#                     same index.djvu and the page files it names beside it,
#                     p00.djvu ... p99.djvu (1,010,000 files; g0/ alone
#                     101,000); no list, as an index has no version bytes
#   links-100000      100,000 documents in a/, in folders of 100, each with
#   links-300000      two more hard links at the same place in b/ and c/
#                     (300,000 in the second)
# Library/0.djvu, one document beside the top's folders, and Library/z.djvu,
# which comes after them in name order, come and go with set_beside.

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
        photos) awk 'BEGIN { for (i = 0; i < 1000; i++) printf "documents/doc%04d.djvu\n", i }' ;;
        books)
            awk 'BEGIN {
                for (i = 0; i < 10000; i++) {
                    printf "g%d/b%03d/index.djvu\n", i / 1000, i % 1000
                    for (page = 0; page < 100; page++) printf "g%d/b%03d/p%02d.djvu\n", i / 1000, i % 1000, page
                }
            }'
            ;;
        links-*) layout_paths "folders-${1#links-}" | sed 's|^|a/|' ;;
        *) return 1 ;;
    esac
}

# layout_room NAME: the inodes and the blocks of data its files take.
layout_room() {
    local files
    files=$(layout_paths "$1" | wc -l)
    case $1 in
        photos) echo $((files + 1000000)) "$files" ;;
        *) echo "$files" "$files" ;;
    esac
}

# check_room NAME...: says how much room the layouts not yet made take, and
# fails when the file system holding $work has less: an inode a file, a
# block a file with data (a 127-byte page takes a whole block), and a tenth
# more for the folders and lists.
check_room() {
    local name files=0 blocks=0 more_files more_blocks block need free inodes inodes_free
    for name in "$@"; do
        [ ! -f "$layouts/$name/version" ] || continue
        read -r more_files more_blocks < <(layout_room "$name")
        files=$((files + more_files)) blocks=$((blocks + more_blocks))
    done
    [ "$files" -gt 0 ] || return 0
    mkdir -p "$layouts"
    block=$(stat -f -c %S "$layouts")
    need=$((blocks * block * 11 / 10))
    read -r free inodes inodes_free < <(df --output=avail,itotal,iavail -B1 "$layouts" | tail -n 1)
    echo "making $files files: about $((need >> 20)) MB and $((files * 11 / 10)) inodes, of $((free >> 20)) MB and $inodes_free inodes free" >&2
    if [ "$free" -lt "$need" ] || { [ "$inodes" -gt 0 ] && [ "$inodes_free" -lt $((files * 11 / 10)) ]; }; then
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

# An indirect book of 100 of the page, made by DjVuLibre from a bundle:
# $layouts/book/index.djvu and the page files beside it, p00.djvu ...
# p99.djvu, as the index names them.
make_book_pages() {
    local book=$layouts/book page_number
    [ -f "$book/index.djvu" ] && return
    rm -rf "$book" "$book.part"
    mkdir -p "$book.part/pages"
    for page_number in $(seq -w 0 99); do cp "$page" "$book.part/pages/p$page_number.djvu"; done
    djvm -c "$book.part/bundle.djvu" "$book.part"/pages/p*.djvu
    mkdir "$book.part/indirect"
    djvmcvt -i "$book.part/bundle.djvu" "$book.part/indirect" index.djvu
    mv "$book.part/indirect" "$book"
    rm -rf "$book.part"
}

# link_copies FOLDER FROM TO...: FOLDER/TO for each TO, with the folders of
# FOLDER/FROM and a hard link to each of its files.
link_copies() {
    perl -MFile::Find -MCwd=abs_path -e '
        my ($top, $from, @to) = @ARGV;
        $top = abs_path($top);
        chdir "$top/$from" or die "$top/$from: $!";
        find({ no_chdir => 1, wanted => sub {
            my $path = $File::Find::name eq "." ? "" : substr($File::Find::name, 1);
            for my $to (@to) {
                if (-d $_) { mkdir "$top/$to$path" or die "$top/$to$path: $!" }
                else { link $_, "$top/$to$path" or die "$top/$to$path: $!" }
            }
        } }, ".");' "$@"
}

# write_empty_files FOLDER COUNT FORMAT: FOLDER and COUNT empty files in
# it, named by FORMAT (printf's) from 0 up.
write_empty_files() {
    perl -e '
        my ($to, $count, $format) = @ARGV;
        mkdir $to or die "$to: $!";
        for my $i (0 .. $count - 1) {
            my $path = sprintf("%s/$format", $to, $i);
            open my $out, ">", $path or die "$path: $!";
            close $out;
        }' "$@"
}

make_layout() {
    local name=$1 folder=$layouts/$1
    [ -f "$folder/version" ] && return
    echo "making the $name layout..." >&2
    make_page
    rm -rf "$folder"
    mkdir -p "$folder"
    if [ "$name" = books ]; then
        make_book_pages
        layout_paths books | write_documents "$folder/Library" "$layouts/book/index.djvu" "$layouts/book"/p*.djvu
    else
        layout_paths "$name" | write_documents "$folder/Library" "$page"
    fi
    case $name in
        photos) write_empty_files "$folder/Library/photos" 1000000 photo%07d.jpg ;;
        links-*) link_copies "$folder/Library" a b c ;;
    esac
    [ "$name" = books ] \
        || layout_paths "$name" | awk -v offsets="$(paste -sd, "$page.offsets")" '{ print offsets, $0 }' >"$folder/list"
    echo 26 >"$folder/version"
}

# set_beside NAME FILE yes|no: Library/FILE, a copy of the layout's first
# document (at its version), there or not.
set_beside() {
    local folder=$layouts/$1
    rm -f "$folder/Library/$2"
    [ "$3" = no ] || cp "$folder/Library/$(head -n 1 "$folder/list" | cut -d' ' -f2-)" "$folder/Library/$2"
}

# next_target NAME: the version the layout's next run lowers it to: 21 from
# 26, then one lower each run; at 16, the lowest there is, or when unsettled,
# every page is put back to 26 first (16 at a time, not timed).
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

# unsettled NAME: the layout's pages are at versions not known (a run
# failed part-way), and are put back before the next run.
unsettled() { echo 0 >"$layouts/$1/version"; }

# lowered_to NAME VERSION: fails, naming a document, unless every page of the
# layout (0.djvu and z.djvu too, when there) is at VERSION; then records it.
lowered_to() {
    local folder=$layouts/$1
    (
        cd "$folder/Library" || exit
        "$floor" verify <(
            cat "$folder/list"
            for beside in 0.djvu z.djvu; do
                [ ! -f "$beside" ] || echo "$(paste -sd, "$page.offsets") $beside"
            done
        ) "$2"
    )
    echo "$2" >"$folder/version"
}
