# shellcheck shell=bash
# Sourced by the tests of scripts/install.sh, with the source folder and the
# build folder as arguments: a temporary home, the checks they share and
# the stub layouts of a build. Each check that fails is counted; the test
# ends with finish_checks.
set -uo pipefail

repo=$1
build=$2
install="$repo/scripts/install.sh"

# Folders the tests make are as a run as root wants them, whatever the
# caller's umask: no other user may write them.
umask 022
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
unset VRM_DATA_HOME VRM_INSTALL_RECORD VRM_DOCUMENTS_DIR NO_COLOR
# In bash 5.2 "&" in a substitution's replacement stands for the match;
# paths may hold it.
shopt -u patsub_replacement 2>/dev/null || true

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

expect_file() {
  [ -f "$1" ] || fail "missing $1"
}

expect_program() {
  if [ ! -f "$1" ] || [ ! -x "$1" ]; then
    fail "missing program $1"
  fi
}

expect_gone() {
  if [ -e "$1" ] || [ -L "$1" ]; then
    fail "still there: $1"
  fi
}

expect_same() {
  cmp -s "$1" "$2" || fail "$2 differs from $1"
}

run_install() {
  local output
  if ! output=$(bash "$install" "$@" 2>&1); then
    echo "$output" >&2
    fail "install.sh $* ended with an error"
  fi
}

# Everything the build tree (the one given, else the build) holds for a
# program, but downloads, is laid down beside it.
expect_everything_built() {
  local source="${3:-$build}/apps/$1" target=$2 built
  while IFS= read -r -d '' built; do
    expect_file "$target/${built#"$source/"}"
  done < <(find "$source" -path "$source/updates" -prune -o -type f -print0)
}

# Installs into a fresh home under the folders given, removes the suite and
# expects nothing of it left.
# shellcheck disable=SC2034 # the places the tests check
fresh_home() {
  rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "${VRM_DATA_HOME:-}"
  export XDG_DATA_HOME=$1 XDG_CONFIG_HOME=$2
  if [ $# -ge 3 ]; then export VRM_DATA_HOME=$3; else unset VRM_DATA_HOME; fi
  host="$XDG_DATA_HOME/Korvane/Velmora Devezezevize"
  tessaro="${VRM_DATA_HOME:-$XDG_DATA_HOME}/Brisklow/Velmora Devezezevize/Tessaro 64"
  print="$(dirname "$tessaro")/VRM Print"
  list_dir="$XDG_CONFIG_HOME/Korvane/Velmora Devezezevize"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
}

# The list as an install made before the list named the install's folders
# wrote it: one entry a line.
write_line_list() {
  tr '\0' '\n' <"$list_dir/installed-files.list" | grep -v '^P' >"$list_dir/installed-files.txt"
  rm "$list_dir/installed-files.list"
}

# Copies what install.sh reads of the checkout (itself, the menu entries and
# icons, the suite's version) into the folder given, laid out as there.
copy_checkout() {
  mkdir -p "$1/scripts" "$1/data" "$1/cmake"
  cp "$install" "$1/scripts/"
  cp -r "$repo/data/desktop" "$1/data/"
  cp "$repo/cmake/VrmVersions.cmake" "$1/cmake/"
}

# Expects install.sh with the arguments given to fail; "output" holds what
# it printed.
expect_refused() {
  local what=$1
  shift
  if output=$(bash "$install" "$@" 2>&1); then
    fail "$what: install.sh $* succeeded"
  fi
}

# Expects install.sh with the arguments given to fail, and every file under
# the folder given as it was.
expect_refused_leaving() {
  local folder=$1 what=$2 before
  shift 2
  before=$(tree_state "$folder")
  expect_refused "$what" "$@"
  [ "$(tree_state "$folder")" = "$before" ] || fail "$what: install.sh $* changed files under $folder"
}

expect_nothing_left() {
  local left
  left=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" ${VRM_DATA_HOME:+"$VRM_DATA_HOME"} -mindepth 1 2>/dev/null)
  [ -z "$left" ] || fail "$1: left after uninstalling: $left"
}

# Every file and folder under the folder given, with the contents of each
# file: what a run that must touch nothing leaves as it was.
tree_state() {
  (cd "$1" && find . -printf '%y %m %p -> %l\n' | sort && find . -type f -exec cksum {} + | sort)
}

# Lays down in the folder given a tree of the build's program files, each a
# few bytes (programs stay executable), without downloads (updates/).
stub_layout() {
  local build=$1 layout=$2 built stub
  while IFS= read -r -d '' built; do
    stub="$layout/${built#"$build/"}"
    mkdir -p "$(dirname "$stub")"
    printf 'stub' >"$stub"
    if [ -x "$built" ]; then chmod 0755 "$stub"; fi
  done < <(find "$build/apps" -path "$build/apps/*/updates" -prune -o -type f -print0)
}

# Thins a stub layout to every kind of file and folder a build has, few of
# each: two sample templates and one plug-in.
thin_layout() {
  find "$1/apps/vrm_print/templates" -type f ! -name megasena.tivrm ! -name quina.tivrm -delete
  find "$1/apps/host/plugins" -type f ! -name PlgCoverNet.pvr -delete
}

# Runs held at known points: each step of taking the lock, and the command
# HELD_AT names in "run_env", is announced on the FIFO "step" of the run's
# folder, and the run waits for a line on "reply" (hold_run_steps.sh); a
# test's stand-in for a command may announce itself the same way. When the
# run ends, "ended <status>" follows.
runs="$home/runs"
holder="$repo/tests/scripts/hold_run_steps.sh"
run_env=()
start_run() {
  local name=$1
  shift
  mkdir -p "$runs/$name"
  mkfifo "$runs/$name/step" "$runs/$name/reply"
  (
    # shellcheck disable=SC2016 # expanded by the run's shell
    env "${run_env[@]}" HELD_STEPS="$runs/$name" bash -c '. "$1"; shift; . "$0" "$@"' "$install" "$holder" "$@"
    echo "ended $?" >"$runs/$name/step"
  ) >"$runs/$name/log" 2>&1 &
}

# Reads the next step a run announces into "step". Opening the FIFO may meet
# the writer of the step before, about to close it: that read finds nothing
# and is tried again.
next_step() {
  until read -r step <"$runs/$1/step"; do :; done
}

# Reads the next step a run announces and checks it.
expect_step() {
  next_step "$1"
  case $step in
    "$2" | "$2 "*) return 0 ;;
    ended\ *) echo "$step" >"$runs/$1/ended" ;;
  esac
  fail "$1: \"$step\" where \"$2\" was expected"
  return 1
}

release() {
  echo go >"$runs/$1/reply"
}

# Lets a run go on to its end, answering every step, and checks its status
# and, when given, a text its output holds.
finish_run() {
  local name=$1 expected=$2 said=${3:-} answers
  if [ -f "$runs/$name/ended" ]; then
    step=$(cat "$runs/$name/ended")
  else
    exec {answers}<>"$runs/$name/reply"
    echo go >&"$answers"
    next_step "$name"
    until [[ $step == ended\ * ]]; do
      echo go >&"$answers"
      next_step "$name"
    done
    exec {answers}>&-
  fi
  [ "$step" = "ended $expected" ] || fail "$name: $step, not $expected: $(cat "$runs/$name/log")"
  if [ -n "$said" ] && ! grep -qF "$said" "$runs/$name/log"; then
    fail "$name did not say \"$said\": $(cat "$runs/$name/log")"
  fi
  rm -r "${runs:?}/$name"
}

# Ends the test: its status says whether every check passed.
finish_checks() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1: all checks passed"
}
