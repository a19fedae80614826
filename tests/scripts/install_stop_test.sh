#!/usr/bin/env bash
# Stops install.sh before steps that change a file (SIGKILL, or SIGTERM,
# SIGINT and SIGHUP, which run its exit trap), in a fresh install and in an
# uninstall, then recovers by an uninstall, or by an install and an
# uninstall, and expects the home as it was before the install: the user's
# files, unchanged, and nothing else.
#   install_stop_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"
counter="$repo/tests/scripts/count_file_changes.sh"
unset STOP_AT STEP_LOG
export XDG_DATA_HOME=$home/dados XDG_CONFIG_HOME=$home/config

# Every kind of file and folder the install lays down, and few steps to stop
# at.
layout="$home/layout"
stub_layout "$build" "$layout"
thin_layout "$layout"

# Makes the home as the user had it: folders and files of their own beside
# the install's.
make_user_home() {
  rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  printf '[Desktop Entry]\nType=Application\nName=Outro\nExec=true\n' >"$XDG_DATA_HOME/applications/outro.desktop"
  printf 'do usuário' >"$XDG_CONFIG_HOME/outro.conf"
}
make_user_home

# Every file and folder of the home, with the contents of each file.
home_state() {
  tree_state "$XDG_DATA_HOME"
  tree_state "$XDG_CONFIG_HOME"
}
user_home=$(home_state)

# Runs install.sh with the arguments given through the step counter.
run_counted() {
  bash -c '. "$1"; shift; . "$0" "$@"' "$install" "$counter" "$@"
}

# The steps that change a file in a run of install.sh with the arguments
# given, one a line, as the counter logs them.
steps_of() {
  local log="$home/steps" output
  rm -f "$log"
  output=$(STEP_LOG=$log run_counted "$@" 2>&1) || fail "install.sh $* ended with an error: $output"
  cat "$log"
}

# The numbers of the steps to stop at: the first step of each kind (a
# command of a function, for one of the install's files or not) and the step
# after it, so that every kind of change is met both undone and just done;
# the step whose line holds the text given, and the step after it; and the
# last step.
spread() {
  local steps=$1 text=$2
  {
    awk -F '\t' '!seen[$2 FS $3 FS ($4 == "")]++ { print $1; print $1 + 1 }' <<<"$steps"
    grep -F -- "$text" <<<"$steps" | awk '{ print $1; print $1 + 1 }'
    wc -l <<<"$steps"
  } | sort -nu | awk -v last="$(wc -l <<<"$steps")" '$1 <= last'
}

# The signals that run the exit trap, taken in turn.
trapped_signals=(TERM INT HUP)

# Stops a run of install.sh with the arguments given before the step given
# or, with "after", right after it, with the signal given; says so when the
# run ended another way.
stop_run() {
  local step=$1 when=$2 signal=$3 status after=no
  shift 3
  if [ "$when" = after ]; then after=yes; fi
  STOP_AT=$step STOP_AFTER=$after STOP_SIGNAL=$signal run_counted "$@" >/dev/null 2>&1
  status=$?
  case $signal:$status in
    KILL:137 | TERM:143 | INT:130 | HUP:129) ;;
    *) fail "$when step $step, $signal: install.sh $* ended with status $status" ;;
  esac
}

# Recovers from a stopped run, by an uninstall or by an install and an
# uninstall, and expects the home as the user had it; when it is not, the
# home is made again, so that the next run starts from it.
recover() {
  local what=$1 how=$2 state
  if [ "$how" = reinstall ]; then
    run_install --no-build --build-dir "$layout"
    [ -x "$XDG_DATA_HOME/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64" ] ||
      fail "$what: the install after it is not complete"
  fi
  run_install --uninstall
  state=$(home_state)
  if [ "$state" != "$user_home" ]; then
    fail "$what, recovered by $how: the home differs from the user's:
$(diff <(echo "$user_home") <(echo "$state"))"
    make_user_home
  fi
}

# --- a fresh install stopped: before the first step of each kind and the
# one after it (the list's folder, the lock, the list, the first folder and
# file), a staged sample template, and the last step ---
install_steps=$(steps_of --no-build --build-dir "$layout")
run_install --uninstall
index=0
# The sample template's copy staged, and then put in place.
template="$XDG_DATA_HOME/Brisklow/Velmora Devezezevize/VRM Print/templates/megasena.tivrm"
# Each step is stopped at twice: before it by SIGKILL, recovered in turn by
# an uninstall or by an install and an uninstall; right after it by a signal
# that runs the exit trap, recovered by an uninstall.
for step in $(spread "$install_steps" "put_in_place	\"\$@\" \"\$staged\"	$template"); do
  what="install stopped at $(sed -n "${step}p" <<<"$install_steps" | cut -f2-3) (step $step"
  stop_run "$step" before KILL --no-build --build-dir "$layout"
  if [ $((index % 2)) -eq 0 ]; then how=uninstall; else how=reinstall; fi
  recover "$what, before it, KILL)" "$how"
  signal=${trapped_signals[$((index % ${#trapped_signals[@]}))]}
  stop_run "$step" after "$signal" --no-build --build-dir "$layout"
  recover "$what, after it, $signal)" uninstall
  index=$((index + 1))
done

# --- an uninstall stopped: taking the lock, removing files, the folders, the
# list and the lock, the list's folder, and the last step ---
run_install --no-build --build-dir "$layout"
uninstall_steps=$(steps_of --uninstall)
index=0
# Each step is stopped at once, in turn by SIGKILL and by a signal that runs
# the exit trap, and recovered in turn by an uninstall or by an install and
# an uninstall.
signals=(KILL TERM KILL INT KILL HUP)
for step in $(spread "$uninstall_steps" "remove_list_folder	"); do
  run_install --no-build --build-dir "$layout"
  signal=${signals[$((index % ${#signals[@]}))]}
  stop_run "$step" before "$signal" --uninstall
  if [ $((index % 2)) -eq 0 ]; then how=uninstall; else how=reinstall; fi
  recover "uninstall stopped at $(sed -n "${step}p" <<<"$uninstall_steps" | cut -f2-3) (step $step, $signal)" "$how"
  index=$((index + 1))
done

# --- an upgrade killed while it copies into a folder of the install leaves
# its staged copy there; a build in which that folder became a file still
# installs whole, the copy going with the folder ---
as_folder="$home/formato pasta"
as_file="$home/formato arquivo"
cp -al "$layout" "$as_folder"
cp -al "$layout" "$as_file"
mkdir "$as_folder/apps/host/formato"
printf 'dentro' >"$as_folder/apps/host/formato/dentro.so"
printf 'arquivo' >"$as_file/apps/host/formato"
host="$XDG_DATA_HOME/Korvane/Velmora Devezezevize"
run_install --no-build --build-dir "$as_folder"
upgrade_steps=$(steps_of --no-build --build-dir "$as_folder")
step=$(grep -F "put_in_place	\"\$@\" \"\$staged\"	$host/formato/dentro.so" <<<"$upgrade_steps" | cut -f1)
if [ -n "$step" ]; then
  stop_run "$step" before KILL --no-build --build-dir "$as_folder"
  [ -n "$(find "$host/formato" -name 'dentro.so.install-*.partial')" ] || fail "the killed upgrade left no staged copy"
  run_install --no-build --build-dir "$as_file"
  expect_same "$as_file/apps/host/formato" "$host/formato"
  expect_everything_built host "$host" "$as_file"
else
  fail "no step copies into $host/formato: $upgrade_steps"
fi
recover "an upgrade killed while copying into a folder that became a file" uninstall

finish_checks "install.sh stopped at every chosen step"
