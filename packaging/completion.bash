# bash completion for toydeck: its commands, their options, scene names and script files.
#
# The commands and options are read from the program's own help (`toydeck --help`,
# `toydeck COMMAND --help`), so a new command or option completes without a change here. Scene
# names come from the scene list of the folder given with --scenes, else of the data folder
# beside the program (../share/toydeck), else of $XDG_DATA_DIRS.

# The option and command words of a help text: "  -o,--output TEXT" gives -o and --output,
# a line under "Subcommands:" its first word.
_toydeck_help_words() {
  local line section=""
  while IFS= read -r line; do
    case $line in
      [A-Za-z]*:) section=$line ;;
      "  -"*)
        line=${line#  }
        line=${line%% *}
        printf '%s\n' ${line//,/ }
        ;;
      "  "[a-z]*) [[ $section == Subcommands:* ]] && { line=${line#  }; printf '%s\n' "${line%% *}"; } ;;
    esac
  done
}

# The data folder of the toydeck on the PATH, or of --scenes DIR when the line has one.
_toydeck_scenes_folder() {
  local i
  for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do
    if [[ ${COMP_WORDS[i]} == --scenes ]]; then
      printf '%s\n' "${COMP_WORDS[i + 1]/#\~/$HOME}"
      return
    fi
  done
  local program dir
  program=$(command -v "${COMP_WORDS[0]}" 2>/dev/null) || return
  program=$(readlink -f -- "$program") || return
  local -a dirs=("${program%/*}/../share")
  IFS=: read -r -a more <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
  dirs+=("${more[@]}")
  for dir in "${dirs[@]}"; do
    [[ -r $dir/toydeck/scenes.yaml ]] && { printf '%s\n' "$dir/toydeck"; return; }
  done
}

# The scene names of a scene list: the keys under "scenes:".
_toydeck_scene_names() {
  local folder
  folder=$(_toydeck_scenes_folder)
  [[ -n $folder && -r $folder/scenes.yaml ]] || return
  sed -n '/^scenes:/,/^[^ #]/{s/^  \([A-Za-z0-9_.-]*\):.*/\1/p}' "$folder/scenes.yaml"
}

_toydeck() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} command="" i
  local commands
  commands=$("$program" --help 2>/dev/null | _toydeck_help_words | grep -v '^-')
  for ((i = 1; i < COMP_CWORD; i++)); do
    if grep -qxF -- "${COMP_WORDS[i]}" <<<"$commands"; then
      command=${COMP_WORDS[i]}
      break
    fi
  done

  # Values of options.
  case $prev in
    --scenes | --clips) mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
    --scene) mapfile -t COMPREPLY < <(compgen -W "$(_toydeck_scene_names)" -- "$cur"); return ;;
    --fps | --at) return ;;
    # Options that name a file to write.
    --trace | --wav | --captions | --record | -o | --output | --*=*)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    local words
    if [[ -n $command ]]; then
      words=$("$program" "$command" --help 2>/dev/null | _toydeck_help_words)
    else
      words=$("$program" --help 2>/dev/null | _toydeck_help_words | grep '^-')
    fi
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
    return
  fi

  case $command in
    "") mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur") ;;
    check | preview) mapfile -t COMPREPLY < <(compgen -W "$(_toydeck_scene_names)" -- "$cur") ;;
    run)
      # Script files here, and the demo scripts of the data folder by their short names.
      local folder demos=""
      folder=$(_toydeck_scenes_folder)
      [[ -n $folder && -d $folder/demo ]] &&
        demos=$(cd "$folder" && compgen -f -X '!*.txt' -- demo/)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur"; compgen -W "$demos" -- "$cur")
      ;;
    *) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
  esac
}
complete -o filenames -F _toydeck toydeck
