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
case $record in
  /*) ;;
  *) fail "VRM_INSTALL_RECORD precisa ser um caminho absoluto: $record" ;;
esac

# The "." and ".." segments and repeated slashes are taken out of the
# places, lexically (links stay as they are), so that the install's paths are
# judged in one form.
mapfile -d '' -t places < <(realpath -m -s -z -- "$xdg_data" "$xdg_config" "$common_data" "$record")
wait $! || fail "não foi possível resolver as pastas da instalação"
xdg_data=${places[0]} xdg_config=${places[1]} common_data=${places[2]} record=${places[3]}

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
# Each entry is judged by the places listed before it: an install under other
# places, or one stopped halfway there, lists its own after those of the last.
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

# Takes the place a P entry names, given without its kind.
take_listed_place() {
  case ${1%%	*} in
    data) common_data=${1#*	} ;;
    xdg-data) xdg_data=${1#*	} ;;
    record) record=${1#*	} ;;
  esac
  set_places
}

# Calls the function given with each entry of a list but its places, while
# the places listed before the entry hold; those listed before any place (by
# an install before the list named them) hold this run's. This run's places
# hold again afterwards.
each_listed() {
  local handler=$1 entry
  shift
  local run_data=$common_data run_xdg_data=$xdg_data run_record=$record
  for entry in "$@"; do
    case $entry in
      P$'\t'*) take_listed_place "${entry#*	}" ;;
      *) "$handler" "$entry" ;;
    esac
  done
  common_data=$run_data xdg_data=$run_xdg_data record=$run_record
  set_places
}

# Entries of a list, each after the places that hold for it, so that they
# keep them wherever they go in a new list.
placed_entries=()
add_placed_entry() {
  placed_entries+=("P	data	$common_data" "P	xdg-data	$xdg_data" "P	record	$record" "$1")
}

# The folders of a list, each after its places: every folder an install
# created stays listed until the uninstall.
add_placed_folder() {
  if [ "${1%%	*}" = D ]; then add_placed_entry "$1"; fi
}

# Notes an entry of this run and, once the list is open, adds it to the list
# on disk at once.
note_laid_down() {
  new_list+=("$1")
  if [ "$list_open" = yes ]; then
    printf '%s\0' "$1" >>"$list" || fail "não foi possível gravar a lista da instalação em $list"
  fi
}

# Replaces the list, in one step, with the entries given, each once; a place
# is written only where it changes.
write_entries() {
  local entry
  remove_staged_copies "$list"
  staged=$(stage_beside "$list") || fail "não foi possível gravar a lista da instalação em $list_dir"
  local -A seen=() place=()
  local kind path
  for entry in "$@"; do
    case $entry in
      P$'\t'*)
        kind=${entry#P	}
        path=${kind#*	}
        kind=${kind%%	*}
        [ "${place[$kind]-}" = "$path" ] && continue
        place[$kind]=$path
        ;;
      *)
        [ -n "${seen[$entry]:-}" ] && continue
        seen[$entry]=1
        ;;
    esac
    printf '%s\0' "$entry"
  done >"$staged"
  mv -f -- "$staged" "$list" || fail "não foi possível gravar a lista da instalação em $list"
  staged=""
}

# Carries the last install's entries, whatever list held them, into the list
# with what this run noted so far, before anything is laid down: a run that
# stops halfway then still knows both.
open_list() {
  placed_entries=()
  each_listed add_placed_entry "${old_list[@]}"
  write_entries "${placed_entries[@]}" "${new_list[@]}"
  list_open=yes
}

# Paths the install may remove: inside its program folders, its menu entries
# and icons, and its record. A list changed by hand cannot make the uninstall
# remove anything else.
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
    "${record%/*}" "$list_dir"; do
    case $root in
      "$1" | "$1"/*) return 0 ;;
    esac
  done
  return 1
}

# Creates a folder and every missing one above it, noting each it created.
# A folder that appears meanwhile (another install, say) is taken as it is.
# Each step up shortens the name until it is "/" or ".", whatever it holds.
make_folder() {
  local folder=$1 missing=()
  while [ ! -d "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    case $folder in
      */*) folder=${folder%/*} ;;
      *) folder=. ;;
    esac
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

# A file is written under a temporary name beside it: its own name,
# ".install-", the six letters or digits mktemp draws, and ".partial".
stage_beside() {
  mktemp --suffix=.partial "$1.install-XXXXXX"
}

# Copies of a file that a stopped run staged beside it, and only those: a
# file of the user's with a name like them stays.
remove_staged_copies() {
  local copy drawn='[a-zA-Z0-9]'
  for copy in "$1".install-$drawn$drawn$drawn$drawn$drawn$drawn.partial; do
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
  staged=$(stage_beside "$target") || fail "não foi possível gravar em $(dirname -- "$target")"
  if ! "$@" "$staged" || ! mv -fT -- "$staged" "$target"; then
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

# What the install lays down: for each file, where it comes from, where it
# goes and the function that places it.
planned_sources=()
planned_targets=()
planned_placers=()
plan_file() {
  planned_sources+=("$1")
  planned_targets+=("$2")
  planned_placers+=("$3")
}

# Plans the copy of a program folder of the build tree, keeping its layout.
# Downloads left in the build tree (updates/) are not part of a program. A
# listing that fails stops the run before anything is laid down or dropped.
plan_program_folder() {
  local source=$1 target=$2 files relative
  mapfile -d '' -t files < <(cd -- "$source" && find . -path ./updates -prune -o \( -type f -o -type l \) -printf '%P\0' | sort -z)
  wait $! || fail "não foi possível listar os arquivos de $source"
  for relative in "${files[@]}"; do
    if [ -L "$source/$relative" ]; then check_built_link "$source" "$source/$relative"; fi
    case $relative in
      templates/*) plan_file "$source/$relative" "$target/$relative" place_template ;;
      *) plan_file "$source/$relative" "$target/$relative" place_install_file ;;
    esac
  done
}

# A link in the build tree is installed as the file it leads to when that is
# a file of the same program folder (another name of a library, say); one
# that leads anywhere else would install what the build did not make.
check_built_link() {
  local folder=$1 link=$2 real_source real_file
  if real_source=$(realpath -e -- "$folder" 2>/dev/null) && real_file=$(realpath -e -- "$link" 2>/dev/null); then
    case $real_file in
      "$real_source"/*) if [ -f "$real_file" ]; then return 0; fi ;;
    esac
  fi
  fail "não foi possível instalar $link: é um link simbólico que não leva a um arquivo da pasta $folder."
}

# Plans a menu entry that starts the program given, and its icon.
plan_menu_entry() {
  local name=$1 program=$2
  plan_file "$repo/data/desktop/$name.svg" "$icons_dir/$name.svg" place_install_file
  plan_file "$program" "$applications_dir/$name.desktop" place_menu_entry
}

# A folder the user put where a file of the install goes would take the file
# inside it: the run stops before anything is laid down, and the folder
# stays as it is.
refuse_folders_in_place() {
  local target
  for target in "$@"; do
    if [ -d "$target" ]; then
      fail "não foi possível instalar $target: existe uma pasta no lugar de um arquivo da instalação."
    fi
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

# Writes the menu entry given that starts the program given.
place_menu_entry() {
  local program=$1 target=$2 name entry
  name=${target##*/}
  name=${name%.desktop}
  entry=$(<"$repo/data/desktop/$name.desktop.in")
  entry=${entry//@EXEC@/$(desktop_exec "$program")}
  entry=${entry//@PATH@/$(desktop_string "$(dirname "$program")")}
  entry=${entry//@ICON@/$(desktop_string "$icons_dir/$name.svg")}
  write_file "$target" "$entry"$'\n'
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
# it opens the path again, so two runs never hold different files. An
# uninstall that waited on another finds the lock gone with its folder and
# the suite: it takes no lock then.
lock_held=no
take_lock() {
  while :; do
    if [ "$action" = install ]; then make_folder "$list_dir"; fi
    if ! { exec 9>>"$lock"; } 2>/dev/null; then
      if [ "$action" = uninstall ] && ! installed; then return 0; fi
      fail "não foi possível abrir $lock"
    fi
    announce_step opened
    flock 9 || fail "não foi possível obter o bloqueio $lock"
    [ /dev/fd/9 -ef "$lock" ] && break
    exec 9>&-
  done
  lock_held=yes
  announce_step locked
}

# Sets "listed" to the path an F, T or D entry names.
take_listed_path() {
  listed=${1#*	}
  if [ "${1%%	*}" = T ]; then listed=${listed#*	}; fi
}

# Removes a listed file of an install, judged by the places that hold for
# it: a program file, or a sample template while it is still the one listed.
remove_listed_file() {
  local path checksum
  take_listed_path "$1"
  path=$listed
  case ${1%%	*} in
    F)
      if [ ! -d "$path" ] && inside_install "$path"; then
        remove_file "$path"
        remove_staged_copies "$path"
      fi
      ;;
    T)
      checksum=${1#T	}
      checksum=${checksum%%	*}
      if [ -f "$path" ] && inside_install "$path"; then
        remove_staged_copies "$path"
        if [ "$(sha256sum <"$path" | cut -d' ' -f1)" = "$checksum" ]; then
          remove_file "$path"
        fi
      fi
      ;;
  esac
}

remove_file() {
  rm -f -- "$1" 2>/dev/null || fail "não foi possível remover $1"
}

# Files of the last install, wherever it went, that this one did not lay
# down again.
declare -A laid_again=()
remove_dropped_files() {
  local entry
  for entry in "${new_list[@]}"; do
    case $entry in
      F$'\t'* | T$'\t'*)
        take_listed_path "$entry"
        laid_again[$listed]=1
        ;;
    esac
  done
  each_listed remove_dropped_file "${old_list[@]}"
}

remove_dropped_file() {
  take_listed_path "$1"
  if [ -z "${laid_again[$listed]:-}" ]; then remove_listed_file "$1"; fi
}

# Removes the folders an install created, deepest first, when they are
# empty; each is judged by the places that hold for it.
removable_folders=()
note_removable_folder() {
  if [ "${1%%	*}" = D ] && install_folder "${1#*	}"; then removable_folders+=("${1#*	}"); fi
}

remove_listed_folders() {
  local deepest_first
  removable_folders=()
  each_listed note_removable_folder "$@"
  [ ${#removable_folders[@]} -gt 0 ] || return 0
  mapfile -d '' -t deepest_first < <(printf '%s\0' "${removable_folders[@]}" | sort -zru)
  rmdir --ignore-fail-on-non-empty -- "${deepest_first[@]}" 2>/dev/null || true
}

# Replaces the list, entry by entry as it grew, with this install's files
# and templates and every folder an install created, each after its places.
write_list() {
  placed_entries=()
  each_listed add_placed_folder "${old_list[@]}"
  write_entries "${placed_entries[@]}" "${new_list[@]}"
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
  plan_menu_entry velmora-tessaro64 "$tessaro_dir/tessaro64"
  plan_menu_entry velmora-vrm-print "$print_dir/vrm_print"
  plan_menu_entry velmora-devezezevize "$host_dir/velmora_devezezevize"

  read_old_list
  check_record_is_ours
  refuse_folders_in_place "${planned_targets[@]}" "$record"
  open_list

  place_planned_files

  write_file "$record" "InstallLocation=$host_dir/
DisplayName=Velmora Devezezevize
DisplayVersion=$(suite_version)
"

  remove_dropped_files
  remove_listed_folders "${old_list[@]}"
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
  each_listed remove_listed_file "${old_list[@]}"
  rm -f -- "$list" "$line_list" "$lock"
  remove_staged_copies "$list"
  # A folder that still holds the user's files stays.
  remove_listed_folders "${old_list[@]}"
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
