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
# A CDPATH of the caller's would take a relative cd to a folder of its own,
# and print where it went.
unset CDPATH

repo=$(cd -- "$(dirname -- "$0")/.." && pwd)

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

# Commands' output is read through /dev/fd, and the lock opened is told from
# the file at its path there; without /proc there is none.
[ -d /dev/fd/ ] || fail "/dev/fd não está disponível (o /proc está montado?): a instalação precisa dele."

# As root, the folders the run makes must pass its own rule on the next run:
# none that another user may write, whatever the umask or a default ACL of
# the folder above. The mode given as each is made is also the mask of the
# ACL it inherits; a chmod afterwards would leave a moment open.
folder_mode=()
if [ "$EUID" -eq 0 ]; then folder_mode=(-m 0755); fi

# An XDG folder counts only when absolute, as the programs read it.
absolute_or() {
  case ${1:-} in
    /*) printf '%s' "$1" ;;
    *) printf '%s' "$2" ;;
  esac
}

[ -n "${HOME:-}" ] || fail "a pasta pessoal do usuário não pôde ser determinada (HOME não definido)."
# The record is read a line at a time: a place whose path broke a line would
# write lines of its own into it.
for variable in HOME XDG_DATA_HOME XDG_CONFIG_HOME VRM_DATA_HOME VRM_INSTALL_RECORD; do
  case ${!variable-} in
    *$'\n'* | *$'\r'*) fail "$variable contém uma quebra de linha: a instalação não aceita pastas com quebras de linha no nome." ;;
  esac
done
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

# The install's paths are judged in one form: repeated slashes and "."
# segments are taken out as text, and each ".." goes where the kernel takes
# it, from the folder the path before it leads to (links followed). Sets
# "tidied"; a relative path is left as it is.
tidy_path() {
  local rest=$1/ segment
  case $1 in
    /*) ;;
    *)
      tidied=$1
      return 0
      ;;
  esac
  tidied=""
  while [ -n "$rest" ]; do
    segment=${rest%%/*}
    rest=${rest#*/}
    case $segment in
      "" | .) ;;
      ..)
        IFS= read -r -d '' tidied < <(realpath -m -z -- "${tidied:-/}") ||
          fail "não foi possível resolver o caminho $1"
        tidied=${tidied%/*}
        ;;
      *) tidied+=/$segment ;;
    esac
  done
  tidied=${tidied:-/}
}

# The install's folders follow from its data folder, the XDG data folder and
# its record. Each folder is also taken where it leads, once.
declare -A real_folder=()
set_places() {
  local suite_data="${common_data%/}/Brisklow/Velmora Devezezevize"
  tessaro_dir="$suite_data/Tessaro 64"
  print_dir="$suite_data/VRM Print"
  host_dir="${xdg_data%/}/Korvane/Velmora Devezezevize"
  applications_dir="${xdg_data%/}/applications"
  icons_dir="${xdg_data%/}/icons/hicolor/scalable/apps"
  local record_folder=${record%/*}
  # The folders the install lays its files in.
  place_folders=("$tessaro_dir" "$print_dir" "$host_dir" "$applications_dir" "$icons_dir" "${record_folder:-/}")
}

# The list, its lock and their folder follow from the XDG config folder.
set_list_places() {
  list_dir="${xdg_config%/}/Korvane/Velmora Devezezevize"
  list="$list_dir/installed-files.list"
  # Lists of installs before the list became NUL-separated: one entry a line.
  line_list="$list_dir/installed-files.txt"
  lock="$list_dir/install.lock"
}

# This run's places: when root runs it, their ways are judged as its
# environment writes them, before anything is made or read; then they are
# taken in the form the run judges paths by.
settle_places() {
  local place
  set_places
  set_list_places
  refuse_ways_others_can_change
  for place in xdg_data xdg_config common_data record; do
    tidy_path "${!place}"
    printf -v "$place" '%s' "$tidied"
  done
  set_places
  set_list_places
}

# Runs the command given and fills "records" with its NUL-terminated output.
# The command's status comes as a last record of its own: bash's wait on a
# process substitution can lose it under load.
read_records() {
  local status
  mapfile -d '' -t records < <("$@" && printf '0\0' || printf '%s\0' "$?")
  [ ${#records[@]} -gt 0 ] || return 1
  status=${records[-1]}
  unset 'records[-1]'
  [ "$status" = 0 ]
}

# Takes where each folder given leads, for those not taken yet, in one pass.
resolve_folders() {
  local folder index
  local -a unresolved=()
  local -A asked=()
  for folder in "$@"; do
    if [ -z "${real_folder[$folder]:-}" ] && [ -z "${asked[$folder]:-}" ]; then
      asked[$folder]=1
      unresolved+=("$folder")
    fi
  done
  [ ${#unresolved[@]} -gt 0 ] || return 0
  if ! read_records realpath -m -z -- "${unresolved[@]}" || [ ${#records[@]} -ne ${#unresolved[@]} ]; then
    fail "não foi possível resolver as pastas da instalação"
  fi
  for index in "${!unresolved[@]}"; do
    real_folder[${unresolved[$index]}]=${records[$index]}
  done
}

# Sets "resolved" to where a folder leads, links followed.
resolve_folder() {
  resolve_folders "$1"
  resolved=${real_folder[$1]}
}

# Whether a folder of the install, one of its program, menu or icon folders
# or one inside them, leads where its name says, so that no link a user put
# in place of one of them is followed.
leads_inside() {
  local folder=$1 base=${2%/*} real_base
  resolve_folder "${base:-/}"
  real_base=${resolved%/}
  resolve_folder "$folder"
  [ "$resolved" = "$real_base${folder#"$base"}" ]
}

# Fills "file_ids" with the device and inode of each path given that names a
# file, keyed by the path; a link at the end of a path is taken as itself.
# Two names of one file get one value.
declare -A file_ids=()
read_file_ids() {
  local id path
  file_ids=()
  [ $# -gt 0 ] || return 0
  while IFS= read -r -d '' id && IFS= read -r -d '' path; do
    file_ids[$path]=$id
  done < <(stat --printf '%d:%i\0%n\0' -- "$@" 2>/dev/null)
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
# Each entry is added to the list before its file or folder is laid down, so
# an install stopped halfway can still be removed.
old_list=()
new_list=()
list_open=no
# The file this run is writing under a temporary name, which the exit trap
# removes when the run stops first.
staged=""

# Sets "tidied_entry" to an entry with its path in the form this run judges
# paths by, whatever form the install that listed it used.
tidy_entry() {
  local kind=${1%%	*} rest=${1#*	} prefix=""
  case $kind in
    P | T)
      prefix="${rest%%	*}	"
      rest=${rest#*	}
      ;;
    F | D) ;;
    *)
      tidied_entry=$1
      return 0
      ;;
  esac
  tidy_path "$rest"
  tidied_entry="$kind	$prefix$tidied"
}

# Reads the last install's list, whichever form holds it, judging the file
# opened: one that another user owns would let them choose what this run
# removes. The ways to the places it names are judged as it writes them.
read_old_list() {
  local entry path=$list index
  if [ ! -f "$list" ]; then
    [ -f "$line_list" ] || return 0
    path=$line_list
  fi
  { exec 8<"$path"; } 2>/dev/null || fail "não foi possível ler $path"
  refuse_file_of_others "$path" /dev/fd/8
  refuse_list_others_can_write "$path" /dev/fd/8
  # An entry cut short, without its terminator, is not read.
  if [ "$path" = "$list" ]; then
    while IFS= read -r -d '' entry; do old_list+=("$entry"); done <&8
  else
    while IFS= read -r entry; do old_list+=("$entry"); done <&8
  fi
  exec 8<&-
  judge_listed_ways
  for index in "${!old_list[@]}"; do
    tidy_entry "${old_list[$index]}"
    old_list[index]=$tidied_entry
  done
  adopt_placeless_entries
}

# As root, a list that another user may write would let them choose what the
# run removes: a write bit of its group's (an access ACL's mask shows there)
# or of others' stops the run. The file is judged by the descriptor given.
refuse_list_others_can_write() {
  local mode
  [ "$EUID" -eq 0 ] || return 0
  mode=$(stat -L -c '%a' -- "$2") || fail "não foi possível verificar $1"
  if ((8#$mode & 8#022)); then
    fail "$1 pertence ao usuário root, mas pode ser alterado por outros usuários: como root, a instalação só lê listas que apenas root altera."
  fi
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
# an install before the list named them) hold this run's, and "placeless"
# says so. This run's places hold again afterwards.
each_listed() {
  local handler=$1 entry
  shift
  local run_data=$common_data run_xdg_data=$xdg_data run_record=$record
  placeless=yes
  for entry in "$@"; do
    case $entry in
      P$'\t'*)
        take_listed_place "${entry#*	}"
        placeless=no
        ;;
      *) "$handler" "$entry" ;;
    esac
  done
  common_data=$run_data xdg_data=$run_xdg_data record=$run_record
  set_places
}

# Sets "listed" to the path an F, T or D entry names.
take_listed_path() {
  listed=${1#*	}
  if [ "${1%%	*}" = T ]; then listed=${listed#*	}; fi
}

# Sets "file_paths" to the paths of the F and T entries given.
take_file_paths() {
  local entry
  file_paths=()
  for entry in "$@"; do
    case $entry in
      F$'\t'* | T$'\t'*)
        take_listed_path "$entry"
        file_paths+=("$listed")
        ;;
    esac
  done
}

# Sets "root" to the program, menu or icon folder whose name holds a path,
# or to nothing for the record; fails for any other path.
take_root_of() {
  case $1 in
    "$tessaro_dir"/*) root=$tessaro_dir ;;
    "$print_dir"/*) root=$print_dir ;;
    "$host_dir"/*) root=$host_dir ;;
    "$applications_dir"/velmora-*.desktop) root=$applications_dir ;;
    "$icons_dir"/velmora-*.svg) root=$icons_dir ;;
    "$record") root="" ;;
    *) return 1 ;;
  esac
}

# Paths the install may remove: inside its program folders, its menu entries
# and icons, and its record, each reached without a link of the user's. A
# list changed by hand cannot make a run remove anything else: a record it
# names is removed only while it reads as one the install wrote.
inside_install() {
  take_root_of "$1" || return 1
  [ -z "$root" ] || leads_inside "${1%/*}" "$root"
}

# Whether a folder holds one of the install's program, menu or icon folders,
# its record or its list.
above_install() {
  local each
  for each in "${place_folders[@]}" "$list_dir"; do
    case $each in
      "$1" | "$1"/*) return 0 ;;
    esac
  done
  return 1
}

# Folders the install may remove once empty: those above and inside its
# program folders and beside its menu entries, icons, record and list.
install_folder() {
  inside_install "$1/x" || above_install "$1"
}

# Whether the places that hold for an entry name its path at all, links
# aside.
named_by_install() {
  take_listed_path "$1"
  case ${1%%	*} in
    D) take_root_of "$listed/x" || above_install "$listed" ;;
    *) take_root_of "$listed" ;;
  esac
}

# Entries listed before lists named places name them as HOME was reached
# then, maybe through a link: one whose folder leads into this run's data
# folder, XDG folders or record's folder is taken under this run's name for
# it, so that it is judged as the install's.
adopt_placeless_entries() {
  local index entry folder anchor real real_anchor best best_real
  local record_folder=${record%/*}
  local -a anchors=("$common_data" "$xdg_data" "$xdg_config" "${record_folder:-/}") folders=()
  local -A entry_folder=()
  for index in "${!old_list[@]}"; do
    entry=${old_list[$index]}
    case $entry in
      P$'\t'*) break ;;
      D$'\t'*) folder=${entry#D	} ;;
      F$'\t'* | T$'\t'*)
        take_listed_path "$entry"
        folder=${listed%/*}
        ;;
      *) continue ;;
    esac
    named_by_install "$entry" && continue
    entry_folder[$index]=${folder:-/}
    folders+=("${folder:-/}")
  done
  [ ${#folders[@]} -gt 0 ] || return 0
  resolve_folders "${anchors[@]}" "${folders[@]}"
  for index in "${!entry_folder[@]}"; do
    real=${real_folder[${entry_folder[$index]}]}
    best="" best_real=""
    for anchor in "${anchors[@]}"; do
      real_anchor=${real_folder[$anchor]%/}
      case $real/ in
        "$real_anchor"/*) if [ ${#real_anchor} -ge ${#best_real} ]; then best=${anchor%/} best_real=$real_anchor; fi ;;
      esac
    done
    [ -n "$best" ] || continue
    entry=${old_list[$index]}
    take_listed_path "$entry"
    folder=$best${real#"$best_real"}
    case $entry in
      D$'\t'*) old_list[index]="D	$folder" ;;
      *) old_list[index]="${entry%"$listed"}$folder/${listed##*/}" ;;
    esac
  done
}

# Whether an entry listed before lists named their places lies outside this
# run's: where it was laid down cannot be told then.
unjudged() {
  [ "$placeless" = yes ] && ! named_by_install "$1"
}

# Entries that cannot be judged stay listed, ahead of every place, and the
# run says so.
kept_entries=()
keep_if_unjudged() {
  unjudged "$1" || return 1
  kept_entries+=("$1")
  take_listed_path "$1"
  echo "Mantido na lista, fora das pastas desta instalação: $listed"
}

# Entries of a list, each after the places that hold for it, so that they
# keep them wherever they go in a new list; those that cannot be judged are
# set apart, to go ahead of every place.
placed_entries=()
placeless_entries=()
add_placed_entry() {
  if unjudged "$1"; then
    placeless_entries+=("$1")
  else
    placed_entries+=("P	data	$common_data" "P	xdg-data	$xdg_data" "P	record	$record" "$1")
  fi
}

# The folders of a list, each after its places: every folder an install
# created stays listed until the uninstall.
add_placed_folder() {
  if [ "${1%%	*}" = D ] && ! unjudged "$1"; then add_placed_entry "$1"; fi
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
  mv -fT -- "$staged" "$list" || fail "não foi possível gravar a lista da instalação em $list"
  staged=""
}

# Carries the last install's entries, whatever list held them, into the list
# with what this run noted so far, before anything is laid down: a run that
# stops halfway then still knows both.
open_list() {
  placed_entries=()
  placeless_entries=()
  each_listed add_placed_entry "${old_list[@]}"
  write_entries "${placeless_entries[@]}" "${placed_entries[@]}" "${new_list[@]}"
  list_open=yes
}

# Creates a folder and every missing one above it, listing each before it is
# made, so that a run stopped in between still has it removed. A folder that
# appears meanwhile (another install, say) is taken as it is. Each step up
# shortens the name until it is "/" or ".", whatever it holds.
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
  [ ${#missing[@]} -gt 0 ] || return 0
  local each
  for each in "${missing[@]}"; do
    note_laid_down "D	$each"
  done
  mkdir "${folder_mode[@]}" -- "${missing[@]}" 2>/dev/null || true
  for each in "${missing[@]}"; do
    [ -d "$each" ] || fail "não foi possível criar a pasta $each"
  done
}

# Makes the folder of a target, which the plan has checked.
prepare_target() {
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

# Whether this run has changed a file or folder of an install (the list and
# its folder aside); one that has not leaves nothing behind when it fails.
changed_any=no

# Puts a file in place through a temporary name beside it, so a running
# program is not overwritten and an interrupted copy leaves the old file
# whole. The writer given fills the temporary file.
put_in_place() {
  local target=$1
  shift
  remove_staged_copies "$target"
  staged=$(stage_beside "$target") || fail "não foi possível gravar em $(dirname -- "$target")"
  "$@" "$staged" || fail "não foi possível instalar $target"
  changed_any=yes
  mv -fT -- "$staged" "$target" || fail "não foi possível instalar $target"
  staged=""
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

checksum_of() {
  sha256sum <"$1" | cut -d' ' -f1
}

# The last install's files and folders, judged by the places listed for
# them, by the device and inode of each: the entry that lists it. A sample
# template is known by its checksum and its file ("<sha256><tab><id>").
declare -A last_install_entry=()
declare -A listed_template=()
declare -A judged_entry=()
note_judged_entry() {
  take_listed_path "$1"
  case ${1%%	*} in
    F | T) inside_install "$listed" || return 0 ;;
    D) install_folder "$listed" || return 0 ;;
    *) return 0 ;;
  esac
  judged_entry[$listed]=$1
}

# Takes where the folders of the last install's entries lead, in one pass.
resolve_listed_folders() {
  local entry
  local -a folders=()
  for entry in "${old_list[@]}"; do
    take_listed_path "$entry"
    case ${entry%%	*} in
      F | T) folders+=("${listed%/*}") ;;
      D) folders+=("$listed") ;;
    esac
  done
  resolve_folders "${folders[@]}"
}

note_last_install() {
  local path entry checksum
  resolve_listed_folders
  judged_entry=()
  each_listed note_judged_entry "${old_list[@]}"
  read_file_ids "${!judged_entry[@]}"
  for path in "${!file_ids[@]}"; do
    last_install_entry[${file_ids[$path]}]=${judged_entry[$path]}
  done
  note_listed_names
  # Every checksum listed for a template counts: a run stopped between
  # listing a new one and copying leaves the older file.
  local -a templates=()
  mapfile -d '' -t templates < <(entries_of T "${old_list[@]}")
  read_file_ids "${templates[@]#*	}"
  for entry in "${templates[@]}"; do
    checksum=${entry%%	*}
    path=${entry#*	}
    if [ -n "${file_ids[$path]:-}" ]; then listed_template[$checksum	${file_ids[$path]}]=1; fi
  done
}

# The names of the last install's files, each with the device and inode of
# its folder ("<id>/<name>"), so that the copy a stopped run staged beside
# one is known as the install's, under any name of the folder.
declare -A listed_name=()
note_listed_names() {
  local path folder
  local -A file_folders=()
  for path in "${!judged_entry[@]}"; do
    case ${judged_entry[$path]} in
      F$'\t'* | T$'\t'*) file_folders[${path%/*}]=1 ;;
    esac
  done
  read_file_ids "${!file_folders[@]}"
  for path in "${!judged_entry[@]}"; do
    folder=${path%/*}
    if [ -n "${file_folders[$folder]:-}" ] && [ -n "${file_ids[$folder]:-}" ]; then
      listed_name[${file_ids[$folder]}/${path##*/}]=1
    fi
  done
}

# Whether a file is a copy a stopped run staged beside a listed file, in the
# folder whose device and inode are given.
staged_beside_listed() {
  local name=${2##*/} drawn='[a-zA-Z0-9]'
  # shellcheck disable=SC2053 # the letters mktemp draws, as a pattern
  [[ $name == *.install-$drawn$drawn$drawn$drawn$drawn$drawn.partial ]] || return 1
  [ -n "${listed_name[$1/${name%.install-*.partial}]:-}" ]
}

# Whether a regular file is still the sample template a T entry lists.
template_unchanged() {
  local checksum=${2#T	}
  [ -f "$1" ] && [ "$(checksum_of "$1")" = "${checksum%%	*}" ]
}

# Whether a file is one the last install laid down and left as it was: a
# program file, or a sample template as listed.
last_install_file() {
  local entry
  read_file_ids "$1"
  entry=${last_install_entry[${file_ids[$1]:-none}]:-}
  case $entry in
    F$'\t'*) [ ! -d "$1" ] ;;
    T$'\t'*) template_unchanged "$1" "$entry" ;;
    *) return 1 ;;
  esac
}

# Whether a folder is one the last install created that holds only what it
# laid down and left as it was, and copies a stopped run staged of it.
last_install_folder() {
  local id kind path entry
  local -A folder_id=()
  read_file_ids "$1"
  folder_id[$1]=${file_ids[$1]:-none}
  [[ ${last_install_entry[${folder_id[$1]}]:-} == D$'\t'* ]] || return 1
  read_records find "$1" -mindepth 1 -printf '%y\0%D:%i\0%p\0' || return 1
  set -- "${records[@]}"
  while [ $# -ge 3 ]; do
    kind=$1 id=$2 path=$3
    shift 3
    entry=${last_install_entry[$id]:-}
    case $kind:$entry in
      d:D$'\t'*) folder_id[$path]=$id ;;
      f:F$'\t'*) ;;
      f:T$'\t'*) template_unchanged "$path" "$entry" || return 1 ;;
      f:) staged_beside_listed "${folder_id[${path%/*}]:-none}" "$path" || return 1 ;;
      *) return 1 ;;
    esac
  done
}

# The checksum and file of each sample template where it goes, and the
# checksum of each one the build holds, each read in one pass before any is
# laid down. Only regular files are read.
declare -A template_checksum=() template_id=()
read_templates() {
  local index target line
  local -a regular=()
  for index in "${!planned_targets[@]}"; do
    [ "${planned_placers[$index]}" = place_template ] || continue
    target=${planned_targets[$index]}
    regular+=("${planned_sources[$index]}")
    if [ -f "$target" ]; then regular+=("$target"); fi
  done
  [ ${#regular[@]} -gt 0 ] || return 0
  while IFS= read -r -d '' line; do
    template_checksum[${line#*  }]=${line%%  *}
  done < <(sha256sum -z -- "${regular[@]}" 2>/dev/null)
  read_file_ids "${regular[@]}"
  for target in "${!file_ids[@]}"; do
    template_id[$target]=${file_ids[$target]}
  done
}

# A sample template is laid down when missing, and replaced only while it is
# still one the install laid down: a template the user changed, one of their
# own with the same name, or anything but a regular file there stays theirs.
place_template() {
  local source=$1 target=$2 current
  prepare_target "$target"
  if [ -e "$target" ] || [ -L "$target" ]; then
    [ -f "$target" ] || return 0
    remove_staged_copies "$target"
    current="${template_checksum[$target]:-}	${template_id[$target]:-}"
    [ -n "${listed_template[$current]:-}" ] || return 0
  fi
  [ -n "${template_checksum[$source]:-}" ] || fail "não foi possível ler $source"
  note_laid_down "T	${template_checksum[$source]}	$target"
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
  local source=$1 target=$2 relative
  read_records list_program_files "$source" || fail "não foi possível listar os arquivos de $source"
  for relative in "${records[@]}"; do
    if [ -L "$source/$relative" ]; then check_built_link "$source" "$source/$relative"; fi
    case $relative in
      templates/*) plan_file "$source/$relative" "$target/$relative" place_template ;;
      *) plan_file "$source/$relative" "$target/$relative" place_install_file ;;
    esac
  done
}

# The files and links of a program folder of the build tree, relative to it,
# sorted, NUL-terminated.
list_program_files() {
  cd -- "$1" && find . -path ./updates -prune -o \( -type f -o -type l \) -printf '%P\0' | sort -z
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

# Checks every target before anything is laid down. One reached through a
# link of the user's, or where a folder or file of the user's stands in its
# way, stops the run with everything as it was. What the last install laid
# down in the way (a build whose layout changed shape) is noted, to be
# taken out first.
declare -A in_the_way=()
check_targets() {
  local target folder
  local -a folders=("${tessaro_dir%/*}" "${print_dir%/*}" "${host_dir%/*}" "${applications_dir%/*}" "${icons_dir%/*}")
  for target in "$@"; do folders+=("${target%/*}"); done
  resolve_folders "${folders[@]}"
  for target in "$@"; do
    inside_install "$target" ||
      fail "não foi possível instalar $target: existe um link simbólico no lugar de uma pasta da instalação."
    if [ -d "$target" ]; then
      if [ -L "$target" ] || ! last_install_folder "$target"; then
        fail "não foi possível instalar $target: existe uma pasta no lugar de um arquivo da instalação."
      fi
      in_the_way[$target]=1
    fi
    folder=${target%/*}
    folder=${folder:-/}
    while [ ! -d "$folder" ]; do
      if [ -e "$folder" ] || [ -L "$folder" ]; then
        last_install_file "$folder" ||
          fail "não foi possível criar a pasta $folder: existe um arquivo no lugar dela."
        in_the_way[$folder]=1
        break
      fi
      folder=${folder%/*}
      folder=${folder:-/}
    done
  done
}

take_out_of_the_way() {
  local path
  for path in "${!in_the_way[@]}"; do
    changed_any=yes
    rm -rf -- "$path" 2>/dev/null || fail "não foi possível remover $path"
  done
}

# Sets "leads_to" to where a path leads, whether its file is there or not:
# where its folder leads, and its name.
take_where_it_leads() {
  local folder=${1%/*}
  resolve_folder "${folder:-/}"
  leads_to=${resolved%/}/${1##*/}
}

# The record is a file of its own: not the list, its lock, nor a file the
# install lays down, under any name.
refuse_record_of_the_install() {
  local path folder record_leads_to
  local -a folders=()
  for path in "$record" "$list" "$line_list" "$lock" "$@"; do
    folder=${path%/*}
    folders+=("${folder:-/}")
  done
  resolve_folders "${folders[@]}"
  take_where_it_leads "$record"
  record_leads_to=$leads_to
  for path in "$list" "$line_list" "$lock" "$@"; do
    take_where_it_leads "$path"
    if [ "$record_leads_to" = "$leads_to" ] || [ "$record" -ef "$path" ]; then
      fail "VRM_INSTALL_RECORD não pode nomear um arquivo da própria instalação: $record"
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
  entry=${entry//@PATH@/$(desktop_string "${program%/*}")}
  entry=${entry//@ICON@/$(desktop_string "$icons_dir/$name.svg")}
  write_file "$target" "$entry"$'\n'
}

suite_version() {
  sed -n 's/^set(VRM_SUITE_VERSION \([^)]*\))$/\1/p' "$repo/cmake/VrmVersions.cmake"
}

# Stops the run over a file or folder of another user's, given with its
# owner's name, or number when it has none.
fail_owned_by() {
  local owner=$2
  if [ "$owner" = UNKNOWN ]; then owner=$3; fi
  fail "$1 pertence ao usuário $owner, não a quem executa a instalação: execute-a como $owner."
}

# Stops the run when the file given, judged by the path or descriptor given
# after it, belongs to another user: a run as root with a user's HOME, say,
# would let that user choose what it removes.
refuse_file_of_others() {
  local owner
  [ ! -O "$2" ] || return 0
  owner=$(stat -L -c '%U %u' -- "$2")
  fail_owned_by "$1" "${owner% *}" "${owner#* }"
}

# A run as root goes only along ways that no other user can change: one who
# could rename a folder on the way, point a link, or make a name before root
# does would choose what root writes and removes. The way to each place is
# taken step by step as the kernel takes it, from "/" and from the path as
# written, so that a ".." goes where the links before it lead. Each step is
# noted once, in the order met, as one of:
#   pass  a folder passed through to a folder or link that is there
#   end   the place itself, where the run makes its files
#   link  a link followed, judged as itself
#   make  a folder where a name that is not there yet would be made
# with the place whose way meets it and, for "make", that name and how far
# the place's path as written reaches when it is met.
way_paths=()
way_steps=()
way_places=()
way_names=()
way_reaches=()
declare -A way_noted=() traced=()
start_way() {
  way_paths=() way_steps=() way_places=() way_names=() way_reaches=()
  way_noted=() traced=()
}

note_step() {
  local key="$2	$1	${4:-}"
  [ -z "${way_noted[$key]:-}" ] || return 0
  way_noted[$key]=1
  way_paths+=("$1")
  way_steps+=("$2")
  way_places+=("$3")
  way_names+=("${4:-}")
  way_reaches+=("${5:-}")
}

# Notes the steps of the way to the place given. Past a name not there yet
# every folder is one the run makes itself, until a ".." leads back.
trace_way() {
  local goal=$1 rest=${1#/} unread=${1#/} current="" written="" making=""
  local segment original next target hops=0
  while [ -n "$rest" ]; do
    segment=${rest%%/*}
    # A step of the path as written, as against one a link brought in.
    original=no
    if [ ${#rest} -eq ${#unread} ]; then original=yes; fi
    case $rest in
      */*) rest=${rest#*/} ;;
      *) rest="" ;;
    esac
    if [ "$original" = yes ]; then
      unread=$rest
      if [ -n "$segment" ]; then written+=/$segment; fi
    fi
    case $segment in
      "" | .) continue ;;
      ..)
        if [ -z "$making" ]; then note_step "${current:-/}" pass "$goal"; fi
        current=${current%/*}
        case $current/ in
          "$making"/*) ;;
          *) making="" ;;
        esac
        continue
        ;;
    esac
    next=$current/$segment
    if [ -n "$making" ]; then
      current=$next
      continue
    fi
    if [ -L "$next" ]; then
      note_step "${current:-/}" pass "$goal"
      note_step "$next" link "$goal"
      hops=$((hops + 1))
      [ "$hops" -le 40 ] || fail "não foi possível resolver o caminho $goal"
      target=$(readlink -- "$next" && printf /) || fail "não foi possível resolver o caminho $goal"
      target=${target%$'\n/'}
      case $target in
        /*) current="" ;;
      esac
      rest=$target/$rest
      continue
    fi
    if [ -d "$next" ]; then
      note_step "${current:-/}" pass "$goal"
      current=$next
      continue
    fi
    note_step "${current:-/}" make "$goal" "$next" "$written"
    # A name that is there but is no folder ends the way: the run stops
    # there later, saying so.
    if [ -e "$next" ]; then return 0; fi
    making=$next
    current=$next
  done
  if [ -z "$making" ]; then note_step "${current:-/}" end "$goal"; fi
}

# Notes the way to each folder given, once.
trace_ways() {
  local folder
  for folder in "$@"; do
    [ -z "${traced[$folder]:-}" ] || continue
    traced[$folder]=1
    trace_way "$folder"
  done
}

# Notes the way to the program, menu and icon folders and to the record's
# folder of the places that hold now, and to the other folders given.
trace_places() {
  trace_ways "${place_folders[@]}" "$@"
}

# Notes the folders already there inside each program folder given, where
# the run lays down and removes files, as places of their own. A link is not
# followed: where one stands, the run lays down and removes nothing.
trace_folders_inside() {
  local program folder
  for program in "$@"; do
    [ -d "$program" ] || continue
    read_records find "$program" -mindepth 1 -type d -print0 ||
      fail "não foi possível verificar as pastas da instalação"
    for folder in "${records[@]}"; do note_step "$folder" end "$program"; done
  done
}

# Stops a run as root at a step of its way that another user could change.
# A place of this run's is named as the run's environment gives it, its
# owner told to run it; one the last install lists is named as such. The
# owner of a listed place, or of a folder inside a program folder, is not
# told to run it.
refuse_step() {
  local reason=$1 path=$2 owner=$3 goal=$4 name=$5 whose=$6 where=""
  local only_root="como root, a instalação só passa por pastas que apenas root altera."
  if [ "$whose" = listed ]; then where=", no caminho de $goal, que a última instalação lista"; fi
  case $reason in
    owned)
      if [ "$whose" = run ]; then fail_owned_by "$path" "$owner" "$owner"; fi
      fail "$path pertence ao usuário $owner$where: $only_root"
      ;;
    linked) fail "$path é um link simbólico do usuário $owner$where: como root, a instalação só segue links de root." ;;
    open) fail "$path pertence ao usuário $owner, mas pode ser alterada por outros usuários$where: $only_root" ;;
    made) fail "a pasta $name não existe, e $path pode ser alterada por outros usuários, que poderiam criá-la antes: como root, a instalação só cria pastas onde apenas root altera." ;;
  esac
}

# Judges the steps noted, in one pass, in the order met: every folder and
# link belongs to root, and no other user may write a folder (a group's
# write bit counts, whatever the group: an access ACL's mask shows there).
# A sticky folder, as /tmp is, is passed through to a folder or link of
# root's; a name is made only where no one else may write. For places the
# last install lists ("listed"), a name not there yet where others may write
# means the place holds nothing of the install any more: the path as written
# up to it goes into "gone".
gone=()
judge_way() {
  local whose=$1 index mode uid owner path step kind
  gone=()
  [ ${#way_paths[@]} -gt 0 ] || return 0
  if ! read_records stat --printf '%f\t%u\t%U\0' -- "${way_paths[@]}" || [ ${#records[@]} -ne ${#way_paths[@]} ]; then
    fail "não foi possível verificar as pastas da instalação"
  fi
  for index in "${!way_paths[@]}"; do
    IFS=$'\t' read -r mode uid owner <<<"${records[$index]}"
    # The raw mode, in hexadecimal: its kind of file, then its bits.
    mode=$((16#$mode))
    path=${way_paths[$index]}
    step=${way_steps[$index]}
    if [ "$owner" = UNKNOWN ]; then owner=$uid; fi
    kind=$((8#040000))
    if [ "$step" = link ]; then kind=$((8#120000)); fi
    (((mode & 8#170000) == kind)) ||
      fail "não foi possível verificar as pastas da instalação: $path mudou durante a verificação."
    if [ "$uid" -ne 0 ]; then
      if [ "$step" = link ]; then refuse_step linked "$path" "$owner" "${way_places[$index]}" "" "$whose"; fi
      refuse_step owned "$path" "$owner" "${way_places[$index]}" "" "$whose"
    fi
    if [ "$step" = link ] || ! ((mode & 8#022)); then continue; fi
    case $step in
      pass) if ((mode & 8#1000)); then continue; fi ;;
      make)
        if [ "$whose" = listed ]; then
          gone+=("${way_reaches[$index]}")
          continue
        fi
        if ((mode & 8#1000)); then
          refuse_step made "$path" "$owner" "${way_places[$index]}" "${way_names[$index]}" "$whose"
        fi
        ;;
    esac
    refuse_step open "$path" "$owner" "${way_places[$index]}" "" "$whose"
  done
}

# Before a run as root makes or reads anything: the ways to this run's
# places and to its list's folder, as its environment writes them, and then
# the folders inside its program folders.
refuse_ways_others_can_change() {
  [ "$EUID" -eq 0 ] || return 0
  start_way
  trace_places "$list_dir"
  judge_way run
  start_way
  trace_folders_inside "$tessaro_dir" "$print_dir" "$host_dir"
  judge_way inside
}

# Sets "root" to the folder of the install that holds the path an F, T or D
# entry names, as take_root_of does; a folder entry counts as inside itself.
take_root_of_entry() {
  take_listed_path "$1"
  if [ "${1%%	*}" = D ]; then
    take_root_of "$listed/x"
  else
    take_root_of "$listed"
  fi
}

# Notes the way to the folders that hold a listed entry, of the places that
# hold for it: a file's program, menu or icon folder, or the record's
# folder; for a folder entry, each of those it holds and the one it lies in.
trace_listed_entry() {
  local folder record_folder=${record%/*}
  [ "$placeless" = no ] || return 0
  if [ "${1%%	*}" = D ]; then
    for folder in "${place_folders[@]}"; do
      case $folder in
        "${1#D	}" | "${1#D	}"/*) trace_ways "$folder" ;;
      esac
    done
  fi
  take_root_of_entry "$1" || return 0
  trace_ways "${root:-${record_folder:-/}}"
}

# Notes the program folder that holds a listed entry, of the places that
# hold for it.
declare -A listed_programs=()
note_listed_program() {
  [ "$placeless" = no ] || return 0
  take_root_of_entry "$1" || return 0
  if [ -n "$root" ]; then listed_programs[$root]=1; fi
}

# Once a run as root has read the last install's list, as the list writes
# them: the ways to the places it names that hold its entries, then the
# folders inside the program folders that hold those it keeps.
judge_listed_ways() {
  [ "$EUID" -eq 0 ] || return 0
  start_way
  each_listed trace_listed_entry "${old_list[@]}"
  judge_way listed
  drop_gone_entries
  start_way
  listed_programs=()
  each_listed note_listed_program "${old_list[@]}"
  trace_folders_inside "${!listed_programs[@]}"
  judge_way listed
}

# Entries of a place whose way meets a name not there yet where others may
# write are dropped unread, the run saying so: another user may have made
# that name since, to lead anywhere.
drop_gone_entries() {
  [ ${#gone[@]} -gt 0 ] || return 0
  local entry point kept=() placed=no
  local -A dropped=()
  for entry in "${old_list[@]}"; do
    case $entry in
      P$'\t'*) placed=yes ;;
      F$'\t'* | T$'\t'* | D$'\t'*)
        take_listed_path "$entry"
        if [ "$placed" = yes ]; then
          for point in "${gone[@]}"; do
            case $listed in
              "$point" | "$point"/*)
                dropped[$point]=1
                continue 2
                ;;
            esac
          done
        fi
        ;;
    esac
    kept+=("$entry")
  done
  old_list=("${kept[@]}")
  for point in "${!dropped[@]}"; do
    echo "Retirado da lista o que a última instalação pôs em $point: a pasta não existe mais, e outros usuários podem criá-la."
  done
}

# Opens the lock on descriptor 9. A missing one is made private to its user
# from the start, so that no other user can open it to hold it: a file is
# made with no rights for others whatever the umask or a default ACL says
# (as a staged copy is), then linked in place, unless another run's is there
# first.
open_lock() {
  local fresh
  until { exec 9<"$lock"; } 2>/dev/null; do
    if [ -e "$lock" ] || [ -L "$lock" ]; then return 1; fi
    fresh=$(stage_beside "$lock" 2>/dev/null) || return 1
    staged=$fresh
    ln -T -- "$fresh" "$lock" 2>/dev/null || true
    rm -f -- "$fresh"
    staged=""
  done
}

# One install or uninstall at a time for this user; the lock is held until
# the script ends. An uninstall removes the lock file: a run that waited on
# it opens the path again, so two runs never hold different files. An
# uninstall that waited on another finds the lock gone with its folder and
# the suite: it takes no lock then. Only a regular file is opened as the
# lock: a FIFO there would hold the run forever. Once it is held, the list's
# folder and the lock opened must be this user's.
lock_held=no
take_lock() {
  while :; do
    if [ "$action" = install ]; then make_folder "$list_dir"; fi
    if [ -L "$lock" ] || { [ -e "$lock" ] && [ ! -f "$lock" ]; }; then
      fail "não foi possível abrir $lock: não é um arquivo comum."
    fi
    if ! open_lock; then
      if [ "$action" = uninstall ] && ! installed; then return 0; fi
      fail "não foi possível abrir $lock"
    fi
    flock 9 || fail "não foi possível obter o bloqueio $lock"
    [ /dev/fd/9 -ef "$lock" ] && break
    exec 9>&-
  done
  lock_held=yes
  refuse_file_of_others "$list_dir" "$list_dir"
  refuse_file_of_others "$lock" /dev/fd/9
  # A lock others may open they may also hold, keeping this user's runs
  # waiting: one an earlier install left readable is made private.
  chmod 0600 /dev/fd/9 2>/dev/null || fail "não foi possível tornar $lock privado"
}

# Whether a file reads as a record the install wrote: its three lines,
# naming this suite. Only a regular file of a record's size is read. It is
# matched as bytes: a folder's name need not be valid in the user's locale.
record_lines=$'^InstallLocation=.*/\nDisplayName=Velmora Devezezevize\nDisplayVersion=[^\n]*$'
reads_as_record() {
  local text LC_ALL=C
  if [ ! -f "$1" ] || [ -L "$1" ] || [ "$(stat -c %s -- "$1")" -gt 65536 ]; then return 1; fi
  text=$(<"$1")
  [[ $text =~ $record_lines ]]
}

# Removes a listed file of an install, judged by the places that hold for
# it: a program file, a sample template while it is still the one listed,
# or the record while it reads as one.
remove_listed_file() {
  local path
  case ${1%%	*} in
    F | T) ;;
    *) return 0 ;;
  esac
  keep_if_unjudged "$1" && return 0
  take_listed_path "$1"
  path=$listed
  inside_install "$path" || return 0
  case ${1%%	*} in
    F)
      if [ -z "$root" ] && { [ -e "$path" ] || [ -L "$path" ]; } && ! reads_as_record "$path"; then
        echo "Mantido: $path não é um registro gravado pela instalação."
        return 0
      fi
      if [ ! -d "$path" ]; then doomed_files+=("$path"); fi
      remove_staged_copies "$path"
      ;;
    T)
      remove_staged_copies "$path"
      if template_unchanged "$path" "$1"; then doomed_files+=("$path"); fi
      ;;
  esac
}

# The files the judging of a list found to remove, removed at once.
doomed_files=()
remove_doomed_files() {
  local path
  [ ${#doomed_files[@]} -gt 0 ] || return 0
  if ! rm -f -- "${doomed_files[@]}" 2>/dev/null; then
    for path in "${doomed_files[@]}"; do
      if [ -e "$path" ] || [ -L "$path" ]; then fail "não foi possível remover $path"; fi
    done
  fi
  doomed_files=()
}

# Files of the last install, wherever it went, that this one did not lay
# down again, under any name: a folder may be reached by a link one time and
# by its own name the next.
remove_dropped_files() {
  local path id
  local -A laid_paths=() laid_again=()
  take_file_paths "${new_list[@]}"
  for path in "${file_paths[@]}"; do laid_paths[$path]=1; done
  read_file_ids "${file_paths[@]}"
  for id in "${file_ids[@]}"; do laid_again[$id]=1; done
  take_file_paths "${old_list[@]}"
  read_file_ids "${file_paths[@]}"
  each_listed remove_dropped_file "${old_list[@]}"
  remove_doomed_files
}

remove_dropped_file() {
  take_listed_path "$1"
  [ -z "${laid_paths[$listed]:-}" ] || return 0
  [ -z "${laid_again[${file_ids[$listed]:-none}]:-}" ] || return 0
  remove_listed_file "$1"
}

# Removes the folders an install created when they are empty, deepest first;
# each is judged by the places that hold for it.
listed_folders=()
note_removable_folder() {
  [ "${1%%	*}" = D ] || return 0
  keep_if_unjudged "$1" && return 0
  if install_folder "${1#*	}"; then listed_folders+=("${1#*	}"); fi
}

note_listed_folders() {
  local -a found=()
  listed_folders=()
  each_listed note_removable_folder "$@"
  [ ${#listed_folders[@]} -gt 0 ] || return 0
  mapfile -d '' -t found < <(printf '%s\0' "${listed_folders[@]}" | sort -zru)
  listed_folders=("${found[@]}")
}

# One folder may be listed under two names, so a pass that removed any is
# followed by another, until one removes none.
remove_listed_folders() {
  local folder left=-1 before
  [ ${#listed_folders[@]} -gt 0 ] || return 0
  while :; do
    rmdir --ignore-fail-on-non-empty -- "${listed_folders[@]}" 2>/dev/null || true
    before=$left
    left=0
    for folder in "${listed_folders[@]}"; do
      if [ -d "$folder" ]; then left=$((left + 1)); fi
    done
    [ "$left" -ne "$before" ] || break
  done
}

# The list's folder goes last, with the vendor's folder above it, when
# empty: copies of the list and the lock that a stopped run staged go first.
remove_list_folder() {
  remove_staged_copies "$list"
  remove_staged_copies "$lock"
  rmdir -- "$list_dir" "${list_dir%/*}" 2>/dev/null || true
}

# Replaces the list, entry by entry as it grew, with this install's files
# and templates and every folder an install created, each after its places;
# what could not be judged goes first.
write_list() {
  placed_entries=()
  each_listed add_placed_folder "${old_list[@]}"
  write_entries "${kept_entries[@]}" "${placed_entries[@]}" "${new_list[@]}"
  rm -f -- "$line_list"
}

# An install that laid no file down is stopped before it could change one;
# the record is replaced only when an install wrote it and it still reads as
# one.
check_record_is_ours() {
  local entry
  [ -e "$record" ] || [ -L "$record" ] || return 0
  if reads_as_record "$record"; then
    for entry in "${old_list[@]}"; do
      case $entry in
        F$'\t'*) if [ "${entry#F	}" = "$record" ] || [ "${entry#F	}" -ef "$record" ]; then return 0; fi ;;
      esac
    done
  fi
  fail "$record já existe e não foi gravado pela instalação: remova-o ou indique outro arquivo em VRM_INSTALL_RECORD."
}

# Removes the folders this run created, deepest first, when they are empty.
remove_created_folders() {
  local folder
  while IFS= read -r -d '' folder; do
    rmdir -- "$folder" 2>/dev/null || true
  done < <(entries_of D "${new_list[@]}" | sort -zru)
}

# A failed install that changed nothing leaves nothing behind: not the
# folders it made and, when no install was there before, not its list and
# lock either.
previous_install=yes
undo_empty_install() {
  if [ "$lock_held" = yes ] && [ "$previous_install" = no ]; then
    rm -f -- "$list" "$lock" 2>/dev/null || true
  fi
  remove_created_folders
}

on_exit() {
  local status=$?
  if [ -n "$staged" ]; then rm -f -- "$staged"; fi
  if [ "$status" -ne 0 ] && [ "$action" = install ] && [ "$changed_any" = no ]; then
    undo_empty_install
  fi
}

install_suite() {
  settle_places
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
  note_last_install
  refuse_record_of_the_install "${planned_targets[@]}"
  check_record_is_ours
  check_targets "${planned_targets[@]}" "$record"
  open_list

  take_out_of_the_way
  read_templates
  place_planned_files

  write_file "$record" "InstallLocation=$host_dir/
DisplayName=Velmora Devezezevize
DisplayVersion=$(suite_version)
"

  remove_dropped_files
  note_listed_folders "${old_list[@]}"
  remove_listed_folders
  write_list
  echo "Velmora Devezezevize instalado:"
  echo "  Tessaro 64: $tessaro_dir"
  echo "  VRM Print: $print_dir"
  echo "  Velmora Devezezevize: $host_dir"
}

installed() {
  [ -f "$list" ] || [ -f "$line_list" ]
}

# The uninstall removes the listed files, then the listed folders, and only
# then the list, the lock and the list's folder: a run stopped on the way
# leaves a list that names what is left. One that finds no list sweeps what
# a run stopped before listing anything left: its lock and staged copies.
uninstall_suite() {
  settle_places
  if installed || [ -e "$lock" ] || [ -L "$lock" ]; then take_lock; fi
  # Another uninstall may have removed the suite while this one waited.
  if ! installed; then
    if [ "$lock_held" = yes ]; then rm -f -- "$lock"; fi
    remove_list_folder
    echo "Nada a remover: a suíte não está instalada para este usuário."
    return 0
  fi
  read_old_list
  resolve_listed_folders
  each_listed remove_listed_file "${old_list[@]}"
  remove_doomed_files
  note_listed_folders "${old_list[@]}"
  # A folder that still holds the user's files stays.
  remove_listed_folders
  if [ ${#kept_entries[@]} -gt 0 ]; then
    write_entries "${kept_entries[@]}"
    rm -f -- "$line_list"
    echo "Velmora Devezezevize removido; o que ficou fora das pastas da instalação continua listado em $list."
    return 0
  fi
  rm -f -- "$list" "$line_list" "$lock"
  remove_list_folder
  remove_listed_folders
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
