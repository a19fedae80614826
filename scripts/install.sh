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
# What the install lays down is listed in a manifest, so that an upgrade can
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
manifest="$xdg_config/Korvane/Velmora Devezezevize/installed-files.txt"

# Manifest lines, tab-separated:
#   F <path>           a file of the install, removed by its path
#   T <sha256> <path>  a sample template, removed only while unchanged
#   D <path>           a folder the install created, removed when empty
new_manifest=()

# Creates a folder and every missing one above it, noting each it created.
make_folder() {
  local folder=$1 missing=()
  while [ ! -d "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    folder=$(dirname "$folder")
  done
  local each
  for each in "${missing[@]}"; do
    mkdir "$each" || fail "não foi possível criar a pasta $each"
    new_manifest+=("D	$each")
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
  place_file "$source" "$target"
  rm -f "$source"
}

old_entries() {
  if [ -f "$manifest" ]; then
    grep "^$1	" "$manifest" | cut -f2- || true
  fi
}

# The checksum a sample template had when the install last laid it down.
laid_checksum() {
  old_entries T | wanted="$1" awk -F'\t' '$2 == ENVIRON["wanted"] { print $1 }'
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
  place_file "$source" "$target"
  new_manifest+=("T	$(sha256sum <"$target" | cut -d' ' -f1)	$target")
}

# Copies a program folder of the build tree, keeping its layout. Downloads
# left in the build tree (updates/) are not part of a program.
place_program_folder() {
  local source=$1 target=$2 relative file
  while IFS= read -r -d '' file; do
    relative=${file#"$source"/}
    case $relative in
      templates/*) place_template "$file" "$target/$relative" ;;
      *)
        place_file "$file" "$target/$relative"
        new_manifest+=("F	$target/$relative")
        ;;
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
  quoted="\"$quoted\""
  quoted=${quoted//\\/\\\\}
  printf '%s' "${quoted//%/%%}"
}

desktop_string() {
  printf '%s' "${1//\\/\\\\}"
}

place_desktop_entry() {
  local name=$1 program=$2
  local icon="$icons_dir/$name.svg"
  place_file "$repo/data/desktop/$name.svg" "$icon"
  new_manifest+=("F	$icon")
  local entry
  entry=$(<"$repo/data/desktop/$name.desktop.in")
  entry=${entry//@EXEC@/$(desktop_exec "$program")}
  entry=${entry//@PATH@/$(desktop_string "$(dirname "$program")")}
  entry=${entry//@ICON@/$(desktop_string "$icon")}
  write_file "$applications_dir/$name.desktop" "$entry"$'\n'
  new_manifest+=("F	$applications_dir/$name.desktop")
}

suite_version() {
  sed -n 's/^set(VRM_SUITE_VERSION \([^)]*\))$/\1/p' "$repo/cmake/VrmVersions.cmake"
}

# The entries of one kind that this run noted, without their kind.
new_entries() {
  printf '%s\n' "${new_manifest[@]}" | grep "^$1	" | cut -f2- || true
}

# Files of the last install that this one did not lay down again.
remove_dropped_files() {
  local path kept
  kept=$(new_entries F)
  while IFS= read -r path; do
    if ! grep -qxF -- "$path" <<<"$kept"; then
      rm -f -- "$path"
    fi
  done < <(old_entries F)
}

write_manifest() {
  make_folder "$(dirname "$manifest")"
  local text
  # Folders created by earlier runs stay the install's.
  text=$(
    new_entries F | sed 's/^/F\t/'
    new_entries T | sed 's/^/T\t/'
    {
      old_entries D
      new_entries D
    } | sort -u | sed 's/^/D\t/'
  )
  write_file "$manifest" "$text"$'\n'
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
  new_manifest+=("F	$record")

  remove_dropped_files
  write_manifest
  echo "Velmora Devezezevize instalado:"
  echo "  Tessaro 64: $tessaro_dir"
  echo "  VRM Print: $print_dir"
  echo "  Velmora Devezezevize: $host_dir"
}

uninstall_suite() {
  if [ ! -f "$manifest" ]; then
    echo "Nada a remover: a suíte não está instalada para este usuário."
    return 0
  fi
  local path checksum
  while IFS= read -r path; do
    if [ ! -d "$path" ]; then
      rm -f -- "$path"
    fi
  done < <(old_entries F)
  while IFS=$'\t' read -r checksum path; do
    if [ -f "$path" ] && [ "$(sha256sum <"$path" | cut -d' ' -f1)" = "$checksum" ]; then
      rm -f -- "$path"
    fi
  done < <(old_entries T)
  local folders
  folders=$(old_entries D | sort -r)
  rm -f -- "$manifest"
  # Deepest first; a folder that still holds the user's files stays.
  while IFS= read -r path; do
    if [ -n "$path" ]; then
      rmdir -- "$path" 2>/dev/null || true
    fi
  done <<<"$folders"
  echo "Velmora Devezezevize removido."
}

case $action in
  install) install_suite ;;
  uninstall) uninstall_suite ;;
esac
