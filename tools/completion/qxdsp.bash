# bash completion for qxdsp                                  -*- shell-script -*-

_qxdsp()
{
    local cur prev words cword
    _init_completion || return

    case $prev in
        --type | --version | --date | --company | --remark) return ;;
    esac

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W 'pack info constants --help --version' -- "$cur"))
        return
    fi
    case ${words[1]} in
        pack)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--type --version --date --company --remark' -- "$cur"))
            else
                _filedir
            fi
            ;;
        info) _filedir '@(dsp|DSP)' ;;
    esac
} && complete -F _qxdsp qxdsp
