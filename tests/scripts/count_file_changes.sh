# shellcheck shell=bash
# Sourced by a shell before it sources install.sh: counts the steps of the
# script that change a file or folder, as the script is about to take each,
# logs each to $STEP_LOG as "<number><tab><function><tab><command><tab><target>"
# and, before the step numbered $STOP_AT, sends the shell $STOP_SIGNAL.
# Commands of subshells are not counted: their changes show in the command
# of the shell that runs them.
set -T
file_changes=0
count_file_change() {
  [ "$BASHPID" = "$$" ] || return 0
  local function=${FUNCNAME[1]:-main}
  # shellcheck disable=SC2016 # the commands as the script spells them
  case $function:$BASH_COMMAND in
    *:"mkdir "* | *:"exec 9"* | *:"staged=\$(stage_beside "* | *:"mv "* | *:"rm "* | *:"rmdir "*) ;;
    *:"printf "*" >> "* | put_in_place:'"$@" "$staged"') ;;
    *) return 0 ;;
  esac
  file_changes=$((file_changes + 1))
  if [ -n "${STEP_LOG:-}" ]; then
    printf '%s\t%s\t%s\t%s\n' "$file_changes" "$function" "$BASH_COMMAND" "${target:-}" >>"$STEP_LOG"
  fi
  if [ "$file_changes" -eq "${STOP_AT:-0}" ]; then kill -s "$STOP_SIGNAL" "$$"; fi
}
trap count_file_change DEBUG
