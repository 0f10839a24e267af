# fish completion for kestrune. Installed in share/fish/vendor_completions.d.

# A value follows its option's "=", never a space: "--jobs 4" is an error.
# fish's own long options (complete -l) would offer that space, so the
# options are offered as words, each with its "=" when a value follows (fish
# adds no space after a word that ends in "=").

# The word being completed is an option: it starts with -, has no value yet
# and no -- came before it.
function __kestrune_wants_option
    string match -qr -- '^-[^=]*$' (commandline -ct)
    and not contains -- -- (commandline -opc)
end

# The word being completed is a path: it does not start with -, or -- came
# before it.
function __kestrune_wants_path
    not string match -q -- '-*' (commandline -ct)
    or contains -- -- (commandline -opc)
end

# The word being completed is the value of the option $argv[1] (--name=).
function __kestrune_wants_value
    string match -q -- "$argv[1]*" (commandline -ct)
end

# Files whose names start with what follows the option $argv[1] in the
# word, with the option in front; all files when $argv[2] is "all",
# otherwise documents (.djvu and .djv in any case). Folders always.
function __kestrune_paths
    set -l typed (string replace -- "$argv[1]" '' (commandline -ct))
    # fish's own completion of a file name, which reads quotes and escapes.
    set -l paths (complete -C "__fish_command_without_completions $typed")
    if test "$argv[2]" != all
        set paths (string match -ri -- '^[^\t]*(?:/|\.djvu?)(?:\t.*)?$' $paths)
    end
    string replace -r -- '^' "$argv[1]" $paths
end

complete -c kestrune -f
complete -c kestrune -n __kestrune_wants_path -a '(__kestrune_paths "")'

complete -c kestrune -n __kestrune_wants_option -a --version= -d 'Highest version the documents may have afterwards'
complete -c kestrune -n __kestrune_wants_option -a --check -d 'Write nothing: report what lowering would do'
complete -c kestrune -n __kestrune_wants_option -a --jobs= -d 'How many documents are worked on at once (1 to 256)'
complete -c kestrune -n __kestrune_wants_option -a --files-from= -d 'Also the paths listed in FILE (- reads standard input)'
complete -c kestrune -n __kestrune_wants_option -a --null -d 'List entries end with NUL bytes'
complete -c kestrune -n __kestrune_wants_option -a '-h --help' -d 'Print the help'
complete -c kestrune -n __kestrune_wants_option -a -V -d "Print the tool's version"

# From the Options window's lowest target up to one below the 26 that
# today's DjVuLibre writes; 21 is its default.
complete -c kestrune -n '__kestrune_wants_value --version=' \
    -a '--version=18 --version=19 --version=20 --version=21 --version=22 --version=23 --version=24 --version=25'
complete -c kestrune -n '__kestrune_wants_value --files-from=' -a '(__kestrune_paths --files-from= all)'
