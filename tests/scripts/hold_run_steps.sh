# shellcheck shell=bash
# Sourced by a shell before it sources install.sh: holds the run at each step
# of taking its lock and, when $HELD_AT names one as "<function>:<command>",
# before that command. Before it waits on the lock the run writes "opened" to
# the FIFO "step" of the folder $HELD_STEPS names, then waits for a line on
# the FIFO "reply" there; once the lock is held, "locked" the same way;
# before the command $HELD_AT names, "at".
set -T
hold_at_step() {
  local step
  [ "$BASHPID" = "$$" ] || return 0
  case ${FUNCNAME[1]:-}:$BASH_COMMAND in
    "take_lock:flock 9"*) step=opened ;;
    take_lock:lock_held=yes) step=locked ;;
    "${HELD_AT:-}") step="at" ;;
    *) return 0 ;;
  esac
  printf '%s\n' "$step" >"$HELD_STEPS/step"
  read -r _ <"$HELD_STEPS/reply"
}
trap hold_at_step DEBUG
