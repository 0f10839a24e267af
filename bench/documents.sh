# shellcheck shell=bash
# The benchmark's documents, sourced by bench/kestrune-bench: made once in
# $work (build/bench, not committed) and kept for reruns, each with the list
# of its version bytes' places that version_floor ($floor) reads. Small
# documents are made with c44 and cjb2, bundled ones with djvm -c, as a
# library holds them.

# Four small pages of different kinds (a few KB each) and four 3-page
# bundled documents made of them.
make_pieces() {
    local pieces=$work/pieces
    [ -d "$pieces" ] && return
    mkdir -p "$pieces.part"
    (
        cd "$pieces.part" || exit
        perl -e 'print "P6\n120 90\n255\n"; print map { chr(($_ * 7) % 256) } 0 .. 120 * 90 * 3 - 1' >small.ppm
        perl -e 'print "P4\n200 150\n"; for $y (0..149) { print map { chr(($y & 4) ? 0xf0 : 0x0f) } 0..24 }' >small.pbm
        c44 small.ppm small1.djvu
        c44 -slice 60+20 small.ppm small2.djvu
        cjb2 small.pbm small3.djvu
        cjb2 -lossy small.pbm small4.djvu
        djvm -c bundle1.djvu small1.djvu small2.djvu small3.djvu
        djvm -c bundle2.djvu small2.djvu small3.djvu small4.djvu
        djvm -c bundle3.djvu small3.djvu small4.djvu small1.djvu
        djvm -c bundle4.djvu small4.djvu small1.djvu small2.djvu
        rm small.ppm small.pbm
    )
    mv "$pieces.part" "$pieces"
}

# write_documents FOLDER FILE...: makes FOLDER, and in it a copy of the
# FILEs in turn (the first, the second, ..., the first again) at each path
# read from standard input, relative to FOLDER, making folders as needed.
# One process for all: a library of a million files cannot afford one a
# file. Copies, not links: hard links would keep one identity for many
# paths, which a tool remembers and a real library does not have.
write_documents() {
    perl -e '
        use File::Path qw(make_path);
        my ($to, @files) = @ARGV;
        my @contents = map {
            open my $in, "<:raw", $_ or die "$_: $!";
            local $/;
            scalar <$in>;
        } @files;
        mkdir $to or die "$to: $!";
        my (%made, $i);
        while (my $path = <STDIN>) {
            chomp $path;
            if ($path =~ m{^(.*)/} && !$made{$1}++) {
                make_path("$to/$1", { error => \my $failed });
                die "$to/$1: cannot be made" if @$failed;
            }
            open my $out, ">:raw", "$to/$path" or die "$to/$path: $!";
            print $out $contents[$i++ % @contents];
            close $out or die "$to/$path: $!";
        }' "$@"
}

# make_library COUNT: COUNT small documents, half single pages and half
# 3-page bundled, in folders of 100 (f00/doc000.djvu ...) under
# $work/library-COUNT; and $work/library-COUNT.list, the places of their
# version bytes ("OFFSETS PATH", paths from the library's folder).
make_library() {
    local count=$1 library=$work/library-$1 kinds=() n
    if [ ! -d "$library" ]; then
        echo "making $count small documents..." >&2
        make_pieces
        rm -rf "$library.part"
        for n in 1 2 3 4; do kinds+=("$work/pieces/small$n.djvu" "$work/pieces/bundle$n.djvu"); done
        awk -v count="$count" 'BEGIN {
                width = length(int((count - 1) / 100) "")
                format = "f%0" (width < 2 ? 2 : width) "d/doc%03d.djvu\n"
                for (i = 0; i < count; i++) printf format, int(i / 100), i % 100
            }' | write_documents "$library.part" "${kinds[@]}"
        mv "$library.part" "$library"
        rm -f "$library.list"
    fi
    if [ ! -f "$library.list" ]; then
        (cd "$library" && find . -name '*.djvu' | sort | "$floor" locate-each) >"$library.list.part"
        mv "$library.list.part" "$library.list"
    fi
}

# make_book PAGES: a bundled book of about 1.1 MB a page, alone in
# $work/book-PAGES/ (book-PAGES.djvu), and $work/book-PAGES.offsets, its
# pages' INFO offsets. Colour noise that IW44 cannot shrink much: four
# different pages, each used many times over.
make_book() {
    local pages=$1 folder=$work/book-$1
    local book=$folder/book-$pages.djvu
    if [ ! -f "$book" ]; then
        echo "making a $pages-page book..." >&2
        make_pieces
        mkdir -p "$folder"
        local pagefiles=() n i
        for n in 1 2 3 4; do
            [ -f "$work/pieces/noise$n.djvu" ] && continue
            (printf 'P6\n800 800\n255\n'; head -c $((800 * 800 * 3)) /dev/urandom) >"$work/noise$n.ppm"
            c44 -slice 74+15+20 "$work/noise$n.ppm" "$work/pieces/noise$n.djvu"
            rm "$work/noise$n.ppm"
        done
        for ((i = 0; i < pages; i++)); do
            pagefiles+=("$work/pieces/noise$((i % 4 + 1)).djvu")
        done
        djvm -c "$book.part" "${pagefiles[@]}"
        mv "$book.part" "$book"
        rm -f "$work/book-$pages.offsets"
    fi
    if [ ! -f "$work/book-$pages.offsets" ]; then
        "$floor" locate "$book" >"$work/book-$pages.offsets.part"
        [ "$(wc -l <"$work/book-$pages.offsets.part")" -eq "$pages" ] \
            || { echo "unexpected book layout" >&2; return 1; }
        mv "$work/book-$pages.offsets.part" "$work/book-$pages.offsets"
    fi
}

# set_library COUNT VERSION, set_book PAGES VERSION: every page of the
# documents at VERSION, written straight into the local files (16 at a
# time; not timed).
set_library() {
    (cd "$work/library-$1" && "$floor" write-each "$work/library-$1.list" "$2" 16)
}
set_book() {
    "$floor" write "$work/book-$1/book-$1.djvu" "$work/book-$1.offsets" "$2" 16
}

# check_library COUNT VERSION, check_book PAGES VERSION: fail, naming a
# document, unless every page is at VERSION.
check_library() {
    (cd "$work/library-$1" && "$floor" verify "$work/library-$1.list" "$2")
}
check_book() {
    local offsets
    offsets=$(paste -sd, "$work/book-$1.offsets")
    (cd "$work/book-$1" && "$floor" verify <(echo "$offsets book-$1.djvu") "$2")
}
