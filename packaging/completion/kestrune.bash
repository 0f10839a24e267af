# bash completion for kestrune                             -*- shell-script -*-
# Installed as share/bash-completion/completions/kestrune, where
# bash-completion loads it the first time kestrune is completed.

_kestrune()
{
    local cur prev words cword split
    # -s: "--option=value" comes as prev=--option, cur=value.
    _init_completion -s || return

    if $split; then
        case $prev in
            --version)
                # The Options window's lowest target up to one below the 26
                # that today's DjVuLibre writes; 21 is its default.
                COMPREPLY=($(compgen -W '18 19 20 21 22 23 24 25' -- "$cur"))
                return
                ;;
            --jobs)
                return
                ;;
            --files-from)
                # A list may have any name; - is standard input.
                _filedir
                return
                ;;
        esac
    fi

    local i options_ended=false
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && options_ended=true
    done
    if [[ $cur == -* ]] && ! $options_ended; then
        # A value follows its option's "=", never a space: "--jobs 4" is an
        # error, so an option that takes one is offered with its "=".
        COMPREPLY=($(compgen -W '--version= --check --jobs= --files-from=
            --null --help -h -V' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    # Documents (.djvu and .djv in any case) and the folders to search. The
    # names are filtered here rather than by _filedir's pattern, which finds
    # nothing after a space written with a backslash ("Old\ books/").
    _filedir
    local name kept=()
    for name in "${COMPREPLY[@]}"; do
        [[ ${name,,} == *.djvu || ${name,,} == *.djv || -d ${name/#\~/$HOME} ]] &&
            kept+=("$name")
    done
    COMPREPLY=("${kept[@]}")
} &&
    complete -F _kestrune kestrune

# ex: filetype=sh
