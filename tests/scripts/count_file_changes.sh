# shellcheck shell=bash
# Sourced by a shell before it sources install.sh: counts the steps of the
# script that change a file or folder, as the script is about to take each,
# and logs each to $STEP_LOG as "<number><tab><function><tab><command><tab>
# <target>". The shell sends itself $STOP_SIGNAL before the step numbered
# $STOP_AT or, when $STOP_AFTER is "yes", right after it, before whatever
# command comes next. Commands of subshells are not counted: their changes
# show in the command of the shell that runs them.
set -T
file_changes=0
stop_next=no
count_file_change() {
  [ "$BASHPID" = "$$" ] || return 0
  if [ "$stop_next" = yes ]; then
    stop_next=no
    kill -s "$STOP_SIGNAL" "$$"
    return 0
  fi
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
  if [ "$file_changes" -eq "${STOP_AT:-0}" ]; then
    if [ "${STOP_AFTER:-no}" = yes ]; then
      stop_next=yes
    else
      kill -s "$STOP_SIGNAL" "$$"
    fi
  fi
}
trap count_file_change DEBUG
