#!/usr/bin/env bash
# Installs the suite for the current user, upgrades an installed one in place,
# or removes it.
#   scripts/install.sh [--no-build] [--build-dir DIR]
#       builds the release preset (unless --no-build) and lays the programs
#       from DIR (default build/release) into their folders
#   scripts/install.sh --uninstall
#       removes what the install laid down, and nothing else
#
# Each desktop program runs from its data folder, where the updater replaces
# it and starts it again, so that is where it is installed and where its
# menu entry starts it:
#   <data>/Brisklow/Velmora Devezezevize/Tessaro 64/  tessaro64, cli/, update
#   <data>/Brisklow/Velmora Devezezevize/VRM Print/   vrm_print, db/, templates/, update
# <data> is $VRM_DATA_HOME when set, else $XDG_DATA_HOME (~/.local/share).
# The host program, its libraries, plugins/ and bin/vrm_tools go to its install
# folder, $XDG_DATA_HOME/Korvane/Velmora Devezezevize/, which the install record
# ($VRM_INSTALL_RECORD, else $XDG_CONFIG_HOME/Velmora Devezezevize_is1.ini)
# names for vrm_tools. Menu entries and icons go under $XDG_DATA_HOME.
#
# What the install lays down is listed, so that an upgrade can
# drop files a newer build no longer has and the uninstall removes exactly
# those. The user's files beside them (tasks, profiles, settings, downloads,
# templates of their own or changed by them) are never touched.
set -euo pipefail
# In bash 5.2 "&" in a substitution's replacement stands for the match; paths
# may hold it.
shopt -u patsub_replacement 2>/dev/null || true

repo=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "Erro: $*" >&2
  exit 1
}

usage() {
  echo "Uso: scripts/install.sh [--no-build] [--build-dir PASTA]"
  echo "     scripts/install.sh --uninstall"
}

build_dir=$repo/build/release
build=yes
action=install
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=no ;;
    --build-dir)
      [ $# -ge 2 ] || fail "--build-dir precisa de uma pasta."
      build_dir=$2
      shift
      ;;
    --uninstall) action=uninstall ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      usage >&2
      fail "opção desconhecida: $1"
      ;;
  esac
  shift
done

# An XDG folder counts only when absolute, as the programs read it.
absolute_or() {
  case ${1:-} in
    /*) printf '%s' "$1" ;;
    *) printf '%s' "$2" ;;
  esac
}

[ -n "${HOME:-}" ] || fail "a pasta pessoal do usuário não pôde ser determinada (HOME não definido)."
xdg_data=$(absolute_or "${XDG_DATA_HOME:-}" "$HOME/.local/share")
xdg_config=$(absolute_or "${XDG_CONFIG_HOME:-}" "$HOME/.config")
# Only a folder that fell back on HOME can still be relative.
for folder in "$xdg_data" "$xdg_config"; do
  case $folder in
    /*) ;;
    *) fail "HOME precisa ser um caminho absoluto: $HOME" ;;
  esac
done
common_data=${VRM_DATA_HOME:-$xdg_data}
case $common_data in
  /*) ;;
  *) fail "VRM_DATA_HOME precisa ser um caminho absoluto: $common_data" ;;
esac

record=${VRM_INSTALL_RECORD:-"$xdg_config/Velmora Devezezevize_is1.ini"}
list_dir="$xdg_config/Korvane/Velmora Devezezevize"
list="$list_dir/installed-files.list"
# Lists of installs before the list became NUL-separated: one entry a line.
line_list="$list_dir/installed-files.txt"
lock="$list_dir/install.lock"

# The install's folders follow from its data folder, the XDG data folder and
# its record. Each folder is also taken where it leads, once.
declare -A real_folder=()
set_places() {
  local suite_data="$common_data/Brisklow/Velmora Devezezevize"
  tessaro_dir="$suite_data/Tessaro 64"
  print_dir="$suite_data/VRM Print"
  host_dir="$xdg_data/Korvane/Velmora Devezezevize"
  applications_dir="$xdg_data/applications"
  icons_dir="$xdg_data/icons/hicolor/scalable/apps"
  real_folder=()
}
set_places

# Sets "resolved" to where a folder leads, links followed.
resolve_folder() {
  if [ -z "${real_folder[$1]:-}" ]; then
    real_folder[$1]=$(realpath -m -- "$1") || fail "não foi possível resolver o caminho $1"
  fi
  resolved=${real_folder[$1]}
}

# Whether a folder inside one of the install's leads where its name says, so
# that no link a user put in place of one of its folders is followed.
leads_inside() {
  local folder=$1 root=$2 real_root
  resolve_folder "$root"
  real_root=$resolved
  resolve_folder "$folder"
  [ "$resolved" = "$real_root${folder#"$root"}" ]
}

# The list of what the install laid down holds NUL-terminated entries, so
# that any path a user may have (blanks, tabs, newlines) stays one entry:
#   F<tab><path>             a file of the install, removed by its path
#   T<tab><sha256><tab><path> a sample template, removed only while unchanged
#   D<tab><path>             a folder the install created, removed when empty
#   P<tab><place><tab><path> where the install went: its data folder (data),
#                            the XDG data folder (xdg-data) and its record
#                            (record), so the uninstall finds it whatever the
#                            environment says then
# Each entry is added to the list as soon as its file or folder is laid down,
# so an install stopped halfway can still be removed.
old_list=()
new_list=()
list_open=no
# The file this run is writing under a temporary name, which the exit trap
# removes when the run stops first.
staged=""
declare -A listed_template=()

read_old_list() {
  local entry
  if [ -f "$list" ]; then
    while IFS= read -r -d '' entry; do
      old_list+=("$entry")
    done <"$list"
  elif [ -f "$line_list" ]; then
    while IFS= read -r entry; do
      old_list+=("$entry")
    done <"$line_list"
  fi
  while IFS= read -r -d '' entry; do
    listed_template[$entry]=1
  done < <(entries_of T "${old_list[@]}")
}

# Takes the install's folders from its list; a list written before it named
# them leaves those of the present environment.
use_listed_places() {
  local entry
  while IFS= read -r -d '' entry; do
    case ${entry%%	*} in
      data) common_data=${entry#*	} ;;
      xdg-data) xdg_data=${entry#*	} ;;
      record) record=${entry#*	} ;;
    esac
  done < <(entries_of P "${old_list[@]}")
  set_places
}

# Notes an entry of this run and, once the list is open, adds it to the list
# on disk at once.
note_laid_down() {
  new_list+=("$1")
  if [ "$list_open" = yes ]; then
    printf '%s\0' "$1" >>"$list" || fail "não foi possível gravar a lista da instalação em $list"
  fi
}

# Replaces the list, in one step, with the entries given, each once.
write_entries() {
  local entry
  staged=$(mktemp "$list.XXXXXX") || fail "não foi possível gravar a lista da instalação em $list_dir"
  local -A seen=()
  for entry in "$@"; do
    [ -n "${seen[$entry]:-}" ] && continue
    seen[$entry]=1
    printf '%s\0' "$entry"
  done >"$staged"
  mv -f -- "$staged" "$list" || fail "não foi possível gravar a lista da instalação em $list"
  staged=""
}

# Carries the last install's entries, whatever list held them, into the list
# with what this run noted so far, before anything is laid down: a run that
# stops halfway then still knows both.
open_list() {
  write_entries "${old_list[@]}" "${new_list[@]}"
  list_open=yes
}

# Paths the install may remove: its program folders, its menu entries and
# icons, and its record. A list changed by hand or left by an install under
# other folders cannot make the uninstall remove anything else.
inside_install() {
  local root
  case $1 in
    */../* | */.. | */./* | */.) return 1 ;;
    "$tessaro_dir"/*) root=$tessaro_dir ;;
    "$print_dir"/*) root=$print_dir ;;
    "$host_dir"/*) root=$host_dir ;;
    "$applications_dir"/velmora-*.desktop) root=$applications_dir ;;
    "$icons_dir"/velmora-*.svg) root=$icons_dir ;;
    *)
      [ "$1" = "$record" ]
      return
      ;;
  esac
  leads_inside "${1%/*}" "$root"
}

# Folders the install may remove once empty: those above and inside its
# program folders and beside its menu entries, icons, record and list.
install_folder() {
  local root
  inside_install "$1/x" && return 0
  for root in "$tessaro_dir" "$print_dir" "$host_dir" "$applications_dir" "$icons_dir" \
    "$(dirname "$record")" "$list_dir"; do
    case $root in
      "$1" | "$1"/*) return 0 ;;
    esac
  done
  return 1
}

# Creates a folder and every missing one above it, noting each it created.
# A folder that appears meanwhile (another install, say) is taken as it is.
make_folder() {
  local folder=$1 missing=()
  while [ ! -d "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    folder=${folder%/*}
    folder=${folder:-/}
  done
  local each
  for each in "${missing[@]}"; do
    if mkdir -- "$each" 2>/dev/null; then
      note_laid_down "D	$each"
    elif [ ! -d "$each" ]; then
      fail "não foi possível criar a pasta $each"
    fi
  done
}

# Refuses a target whose folder does not lead where the install's does, then
# makes its folder.
prepare_target() {
  inside_install "$1" ||
    fail "não foi possível instalar $1: existe um link simbólico no lugar de uma pasta da instalação."
  make_folder "${1%/*}"
}

# Copies of a file that a stopped run staged beside it.
remove_staged_copies() {
  local copy
  for copy in "$1".install-??????; do
    if [ -f "$copy" ]; then rm -f -- "$copy"; fi
  done
}

# Puts a file in place through a temporary name beside it, so a running
# program is not overwritten and an interrupted copy leaves the old file
# whole. The writer given fills the temporary file.
placed_any=no
put_in_place() {
  local target=$1
  shift
  remove_staged_copies "$target"
  staged=$(mktemp "$target.install-XXXXXX") || fail "não foi possível gravar em $(dirname -- "$target")"
  if ! "$@" "$staged" || ! mv -f -- "$staged" "$target"; then
    fail "não foi possível instalar $target"
  fi
  staged=""
  placed_any=yes
}

copy_file() {
  cp --preserve=mode -- "$1" "$2"
}

write_text() {
  printf '%s' "$1" >"$2" && chmod 0644 "$2"
}

write_file() {
  local target=$1 text=$2
  prepare_target "$target"
  note_laid_down "F	$target"
  put_in_place "$target" write_text "$text"
}

# The entries of one kind in a list, without their kind, NUL-terminated.
entries_of() {
  local kind=$1 entry
  shift
  for entry in "$@"; do
    if [ "${entry%%	*}" = "$kind" ]; then
      printf '%s\0' "${entry#*	}"
    fi
  done
}

# A sample template is laid down when missing, and replaced only while it is
# still one the install laid down (any checksum listed for it: a run stopped
# between listing a new one and copying leaves the older file): a template
# the user changed, or one of their own with the same name, stays theirs.
place_template() {
  local source=$1 target=$2
  prepare_target "$target"
  if [ -e "$target" ]; then
    remove_staged_copies "$target"
    local current
    current=$(sha256sum <"$target" | cut -d' ' -f1)
    [ -n "${listed_template[$current	$target]:-}" ] || return 0
  fi
  note_laid_down "T	$(sha256sum <"$source" | cut -d' ' -f1)	$target"
  put_in_place "$target" copy_file "$source"
}

# Lays down one file of the install, listed before it is in place.
place_install_file() {
  local source=$1 target=$2
  prepare_target "$target"
  note_laid_down "F	$target"
  put_in_place "$target" copy_file "$source"
}

# Plans the copy of a program folder of the build tree, keeping its layout.
# Downloads left in the build tree (updates/) are not part of a program. A
# listing that fails stops the run before anything is laid down or dropped.
planned_sources=()
planned_targets=()
planned_placers=()
plan_program_folder() {
  local source=$1 target=$2 files relative
  mapfile -d '' -t files < <(cd -- "$source" && find . -path ./updates -prune -o -type f -printf '%P\0' | sort -z)
  wait $! || fail "não foi possível listar os arquivos de $source"
  for relative in "${files[@]}"; do
    planned_sources+=("$source/$relative")
    planned_targets+=("$target/$relative")
    case $relative in
      templates/*) planned_placers+=(place_template) ;;
      *) planned_placers+=(place_install_file) ;;
    esac
  done
}

place_planned_files() {
  local index
  for index in "${!planned_targets[@]}"; do
    "${planned_placers[$index]}" "${planned_sources[$index]}" "${planned_targets[$index]}"
  done
}

require_built() {
  local file
  for file in "$@"; do
    [ -f "$build_dir/apps/$file" ] ||
      fail "$build_dir/apps/$file não existe: compile a suíte (sem --no-build) ou indique a pasta com --build-dir."
  done
}

# A path as the Exec key takes it: quoted, with the characters that stay
# special inside the quotes escaped, then escaped again as a desktop entry
# string value.
desktop_exec() {
  local quoted=$1
  quoted=${quoted//\\/\\\\}
  quoted=${quoted//\"/\\\"}
  quoted=${quoted//\`/\\\`}
  quoted=${quoted//\$/\\\$}
  quoted=$(desktop_string "\"$quoted\"")
  printf '%s' "${quoted//%/%%}"
}

# A desktop entry string value: a line of its own, whatever the path holds.
desktop_string() {
  local value=${1//\\/\\\\}
  value=${value//$'\n'/\\n}
  value=${value//$'\t'/\\t}
  printf '%s' "${value//$'\r'/\\r}"
}

place_desktop_entry() {
  local name=$1 program=$2
  local icon="$icons_dir/$name.svg"
  place_install_file "$repo/data/desktop/$name.svg" "$icon"
  local entry
  entry=$(<"$repo/data/desktop/$name.desktop.in")
  entry=${entry//@EXEC@/$(desktop_exec "$program")}
  entry=${entry//@PATH@/$(desktop_string "$(dirname "$program")")}
  entry=${entry//@ICON@/$(desktop_string "$icon")}
  write_file "$applications_dir/$name.desktop" "$entry"$'\n'
}

suite_version() {
  sed -n 's/^set(VRM_SUITE_VERSION \([^)]*\))$/\1/p' "$repo/cmake/VrmVersions.cmake"
}

# For tests only: when VRM_INSTALL_TEST_STEPS names a folder, the run writes
# the name of each step of taking the lock to its FIFO "step" and waits for a
# line on its FIFO "reply", so that a test can hold it at a known point.
announce_step() {
  [ -n "${VRM_INSTALL_TEST_STEPS:-}" ] || return 0
  printf '%s\n' "$1" >"$VRM_INSTALL_TEST_STEPS/step"
  read -r _ <"$VRM_INSTALL_TEST_STEPS/reply"
}

# One install or uninstall at a time for this user; the lock is held until
# the script ends. An uninstall removes the lock file: a run that waited on
# it opens the path again, so two runs never hold different files.
lock_held=no
take_lock() {
  while :; do
    if [ "$action" = install ]; then make_folder "$list_dir"; fi
    exec 9>>"$lock" || fail "não foi possível abrir $lock"
    announce_step opened
    flock 9 || fail "não foi possível obter o bloqueio $lock"
    [ /dev/fd/9 -ef "$lock" ] && break
    exec 9>&-
  done
  lock_held=yes
  announce_step locked
}

# Files of the last install that this one did not lay down again.
remove_dropped_files() {
  local -A kept=()
  local path
  while IFS= read -r -d '' path; do
    kept[$path]=1
  done < <(entries_of F "${new_list[@]}")
  while IFS= read -r -d '' path; do
    if [ -z "${kept[$path]:-}" ] && inside_install "$path"; then
      rm -f -- "$path"
      remove_staged_copies "$path"
    fi
  done < <(entries_of F "${old_list[@]}")
}

# Replaces the list, entry by entry as it grew, with this install's files
# and templates and every folder an install created.
write_list() {
  local entries=("${new_list[@]}") entry
  for entry in "${old_list[@]}"; do
    [ "${entry%%	*}" = D ] && entries+=("$entry")
  done
  write_entries "${entries[@]}"
  rm -f -- "$line_list"
}

# An install that laid no file down is stopped before it could change one;
# the record is replaced only when an install wrote it.
check_record_is_ours() {
  local entry
  [ -e "$record" ] || [ -L "$record" ] || return 0
  for entry in "${old_list[@]}"; do
    [ "$entry" = "F	$record" ] && return 0
  done
  fail "$record já existe e não foi gravado pela instalação: remova-o ou indique outro arquivo em VRM_INSTALL_RECORD."
}

# Removes the folders this run created, deepest first, when they are empty.
remove_created_folders() {
  local folder
  while IFS= read -r -d '' folder; do
    rmdir -- "$folder" 2>/dev/null || true
  done < <(entries_of D "${new_list[@]}" | sort -zru)
}

# A failed install that laid no file down leaves nothing behind: not the
# folders it made and, when no install was there before, not its list and
# lock either.
previous_install=yes
undo_empty_install() {
  if [ "$lock_held" = yes ] && [ "$previous_install" = no ]; then
    rm -f -- "$list" "$lock"
  fi
  remove_created_folders
}

on_exit() {
  local status=$?
  if [ -n "$staged" ]; then rm -f -- "$staged"; fi
  if [ "$status" -ne 0 ] && [ "$action" = install ] && [ "$placed_any" = no ]; then
    undo_empty_install
  fi
}

install_suite() {
  note_laid_down "P	data	$common_data"
  note_laid_down "P	xdg-data	$xdg_data"
  note_laid_down "P	record	$record"
  take_lock
  if [ -f "$list" ] || [ -f "$line_list" ]; then previous_install=yes; else previous_install=no; fi
  if [ "$build" = yes ]; then
    cd "$repo"
    cmake --preset release
    cmake --build --preset release -j "$(nproc)"
  fi
  require_built tessaro64/tessaro64 tessaro64/cli/tessaro64-cli tessaro64/update \
    vrm_print/vrm_print vrm_print/update vrm_print/db/vrm_print.db \
    host/velmora_devezezevize host/libkv_dlg.so host/libplgsdk_vrm.so host/libvrm_widestring.so \
    host/bin/vrm_tools
  plan_program_folder "$build_dir/apps/tessaro64" "$tessaro_dir"
  plan_program_folder "$build_dir/apps/vrm_print" "$print_dir"
  plan_program_folder "$build_dir/apps/host" "$host_dir"

  read_old_list
  check_record_is_ours
  open_list

  place_planned_files

  place_desktop_entry velmora-tessaro64 "$tessaro_dir/tessaro64"
  place_desktop_entry velmora-vrm-print "$print_dir/vrm_print"
  place_desktop_entry velmora-devezezevize "$host_dir/velmora_devezezevize"

  write_file "$record" "InstallLocation=$host_dir/
DisplayName=Velmora Devezezevize
DisplayVersion=$(suite_version)
"

  remove_dropped_files
  write_list
  echo "Velmora Devezezevize instalado:"
  echo "  Tessaro 64: $tessaro_dir"
  echo "  VRM Print: $print_dir"
  echo "  Velmora Devezezevize: $host_dir"
}

installed() {
  [ -f "$list" ] || [ -f "$line_list" ]
}

uninstall_suite() {
  if installed; then
    take_lock
  fi
  # Another uninstall may have removed the suite while this one waited.
  if ! installed; then
    if [ "$lock_held" = yes ]; then rm -f -- "$lock"; fi
    echo "Nada a remover: a suíte não está instalada para este usuário."
    return 0
  fi
  read_old_list
  use_listed_places
  local path entry checksum
  while IFS= read -r -d '' path; do
    if [ ! -d "$path" ] && inside_install "$path"; then
      rm -f -- "$path"
      remove_staged_copies "$path"
    fi
  done < <(entries_of F "${old_list[@]}")
  while IFS= read -r -d '' entry; do
    checksum=${entry%%	*}
    path=${entry#*	}
    if [ -f "$path" ] && inside_install "$path"; then
      remove_staged_copies "$path"
      if [ "$(sha256sum <"$path" | cut -d' ' -f1)" = "$checksum" ]; then
        rm -f -- "$path"
      fi
    fi
  done < <(entries_of T "${old_list[@]}")
  rm -f -- "$list" "$line_list" "$lock"
  # Deepest first; a folder that still holds the user's files stays.
  while IFS= read -r -d '' path; do
    if install_folder "$path"; then
      rmdir -- "$path" 2>/dev/null || true
    fi
  done < <(entries_of D "${old_list[@]}" | sort -zru)
  echo "Velmora Devezezevize removido."
}

trap on_exit EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
case $action in
  install) install_suite ;;
  uninstall) uninstall_suite ;;
esac
