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
common_data=${VRM_DATA_HOME:-$xdg_data}
case $common_data in
  /*) ;;
  *) fail "VRM_DATA_HOME precisa ser um caminho absoluto: $common_data" ;;
esac

suite_data="$common_data/Brisklow/Velmora Devezezevize"
tessaro_dir="$suite_data/Tessaro 64"
print_dir="$suite_data/VRM Print"
host_dir="$xdg_data/Korvane/Velmora Devezezevize"
applications_dir="$xdg_data/applications"
icons_dir="$xdg_data/icons/hicolor/scalable/apps"
record=${VRM_INSTALL_RECORD:-"$xdg_config/Velmora Devezezevize_is1.ini"}
list_dir="$xdg_config/Korvane/Velmora Devezezevize"
list="$list_dir/installed-files.list"
# Lists of installs before the list became NUL-separated: one entry a line.
line_list="$list_dir/installed-files.txt"
lock="$list_dir/install.lock"

# The list of what the install laid down holds NUL-terminated entries, so
# that any path a user may have (blanks, tabs, newlines) stays one entry:
#   F<tab><path>             a file of the install, removed by its path
#   T<tab><sha256><tab><path> a sample template, removed only while unchanged
#   D<tab><path>             a folder the install created, removed when empty
# Each entry is added to the list as soon as its file or folder is laid down,
# so an install stopped halfway can still be removed.
old_list=()
new_list=()
list_open=no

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
}

# Notes an entry of this run and, once the list is open, adds it to the list
# on disk at once.
note_laid_down() {
  new_list+=("$1")
  if [ "$list_open" = yes ]; then
    printf '%s\0' "$1" >>"$list" || fail "não foi possível gravar a lista da instalação em $list"
  fi
}

# Reads the last install's list and adds what this run noted so far to it.
open_list() {
  read_old_list
  list_open=yes
  if [ ${#new_list[@]} -gt 0 ]; then
    printf '%s\0' "${new_list[@]}" >>"$list" || fail "não foi possível gravar a lista da instalação em $list"
  fi
}

# Paths the install may remove: its program folders, its menu entries and
# icons, and its record. A list changed by hand or left by an install under
# other folders cannot make the uninstall remove anything else.
inside_install() {
  case $1 in
    */../* | */.. | */./* | */.) return 1 ;;
    "$tessaro_dir"/* | "$print_dir"/* | "$host_dir"/*) return 0 ;;
    "$applications_dir"/velmora-*.desktop | "$icons_dir"/velmora-*.svg) return 0 ;;
  esac
  [ "$1" = "$record" ]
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
    folder=$(dirname "$folder")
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

# Puts a file in place through a temporary name, so a running program is not
# overwritten and an interrupted copy leaves the old file whole.
place_file() {
  local source=$1 target=$2
  make_folder "$(dirname "$target")"
  local staged
  staged=$(mktemp "$target.install-XXXXXX") || fail "não foi possível gravar em $(dirname "$target")"
  if ! cp --preserve=mode "$source" "$staged" || ! mv -f "$staged" "$target"; then
    rm -f "$staged"
    fail "não foi possível instalar $target"
  fi
}

write_file() {
  local target=$1 text=$2
  local source
  source=$(mktemp) || fail "não foi possível criar um arquivo temporário"
  printf '%s' "$text" >"$source"
  chmod 0644 "$source"
  place_install_file "$source" "$target"
  rm -f "$source"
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

# The checksum a sample template had when the install last laid it down.
laid_checksum() {
  local wanted=$1 entry laid=""
  while IFS= read -r -d '' entry; do
    if [ "${entry#*	}" = "$wanted" ]; then
      laid=${entry%%	*}
    fi
  done < <(entries_of T "${old_list[@]}")
  printf '%s' "$laid"
}

# A sample template is laid down when missing, and replaced only while it is
# still the one the last install laid down: a template the user changed, or
# one of their own with the same name, stays theirs.
place_template() {
  local source=$1 target=$2
  if [ -e "$target" ]; then
    local laid current
    laid=$(laid_checksum "$target")
    current=$(sha256sum <"$target" | cut -d' ' -f1)
    [ -n "$laid" ] && [ "$laid" = "$current" ] || return 0
  fi
  make_folder "$(dirname "$target")"
  note_laid_down "T	$(sha256sum <"$source" | cut -d' ' -f1)	$target"
  place_file "$source" "$target"
}

# Lays down one file of the install, listed before it is in place.
place_install_file() {
  local source=$1 target=$2
  make_folder "$(dirname "$target")"
  note_laid_down "F	$target"
  place_file "$source" "$target"
}

# Copies a program folder of the build tree, keeping its layout. Downloads
# left in the build tree (updates/) are not part of a program.
place_program_folder() {
  local source=$1 target=$2 relative file
  while IFS= read -r -d '' file; do
    relative=${file#"$source"/}
    case $relative in
      templates/*) place_template "$file" "$target/$relative" ;;
      *) place_install_file "$file" "$target/$relative" ;;
    esac
  done < <(find "$source" -path "$source/updates" -prune -o -type f -print0 | sort -z)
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

# One install or uninstall at a time for this user; the lock is held until
# the script ends.
take_lock() {
  exec 9>>"$lock" || fail "não foi possível abrir $lock"
  flock 9 || fail "não foi possível obter o bloqueio $lock"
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
    fi
  done < <(entries_of F "${old_list[@]}")
}

# Replaces the list, entry by entry as it grew, with this install's files
# and templates and every folder an install created.
write_list() {
  local entries=("${new_list[@]}") entry staged
  for entry in "${old_list[@]}"; do
    [ "${entry%%	*}" = D ] && entries+=("$entry")
  done
  staged=$(mktemp "$list.XXXXXX") || fail "não foi possível gravar a lista da instalação em $list_dir"
  local -A seen=()
  for entry in "${entries[@]}"; do
    [ -n "${seen[$entry]:-}" ] && continue
    seen[$entry]=1
    printf '%s\0' "$entry"
  done >"$staged"
  mv -f "$staged" "$list" || fail "não foi possível gravar a lista da instalação em $list"
  rm -f -- "$line_list"
}

install_suite() {
  if [ "$build" = yes ]; then
    cd "$repo"
    cmake --preset release
    cmake --build --preset release -j "$(nproc)"
  fi
  require_built tessaro64/tessaro64 tessaro64/cli/tessaro64-cli tessaro64/update \
    vrm_print/vrm_print vrm_print/update vrm_print/db/vrm_print.db \
    host/velmora_devezezevize host/libkv_dlg.so host/libplgsdk_vrm.so host/libvrm_widestring.so \
    host/bin/vrm_tools

  make_folder "$list_dir"
  take_lock
  open_list

  place_program_folder "$build_dir/apps/tessaro64" "$tessaro_dir"
  place_program_folder "$build_dir/apps/vrm_print" "$print_dir"
  place_program_folder "$build_dir/apps/host" "$host_dir"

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

uninstall_suite() {
  if [ ! -f "$list" ] && [ ! -f "$line_list" ]; then
    echo "Nada a remover: a suíte não está instalada para este usuário."
    return 0
  fi
  take_lock
  read_old_list
  local path entry checksum
  while IFS= read -r -d '' path; do
    if [ ! -d "$path" ] && inside_install "$path"; then
      rm -f -- "$path"
    fi
  done < <(entries_of F "${old_list[@]}")
  while IFS= read -r -d '' entry; do
    checksum=${entry%%	*}
    path=${entry#*	}
    if [ -f "$path" ] && inside_install "$path" &&
      [ "$(sha256sum <"$path" | cut -d' ' -f1)" = "$checksum" ]; then
      rm -f -- "$path"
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

case $action in
  install) install_suite ;;
  uninstall) uninstall_suite ;;
esac
