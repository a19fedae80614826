#!/usr/bin/env bash
# Installs and removes the suite from a stub of the build tree where what a
# path names must be judged by the file itself: one place under two names,
# records named by hand, another user's list, links at program folders, a
# build whose layout changed shape, FIFOs and devices, lists of earlier
# versions, the record named as a file of the install, ".." after a link, a
# folder where the list goes.
#   install_judging_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"

# The cases below lay down a stub of the build with every kind of file and
# folder it has, few of each.
small_layout="$home/pequeno"
stub_layout "$build" "$small_layout"
thin_layout "$small_layout"

# Expects every file of the small layout, the menu entries, their icons and the
# record where the places given put them: data folder, XDG data folder.
expect_complete_install() {
  local data=$1 xdg=$2 what=$3 name
  local suite_folder="$data/Brisklow/Velmora Devezezevize"
  local host_folder="$xdg/Korvane/Velmora Devezezevize"
  local before=$failures
  expect_everything_built tessaro64 "$suite_folder/Tessaro 64" "$small_layout"
  expect_everything_built vrm_print "$suite_folder/VRM Print" "$small_layout"
  expect_everything_built host "$host_folder" "$small_layout"
  for name in velmora-tessaro64 velmora-vrm-print velmora-devezezevize; do
    expect_file "$xdg/applications/$name.desktop"
    expect_file "$xdg/icons/hicolor/scalable/apps/$name.svg"
  done
  [ "$failures" -eq "$before" ] || fail "$what: the install is not complete"
}

# Rewrites every entry of the list as an earlier version wrote it: each
# "<text>><as written>" given replaces the text by the form written.
age_list() {
  local entry pair
  local -a entries=()
  while IFS= read -r -d '' entry; do
    for pair in "$@"; do
      entry=${entry//"${pair%%>*}"/"${pair#*>}"}
    done
    entries+=("$entry")
  done <"$list_dir/installed-files.list"
  printf '%s\0' "${entries[@]}" >"$list_dir/installed-files.list"
}

# --- one place under two names: a folder reached by a link one time and by
# its own name the next, or a list of an earlier version that wrote "//" or
# a trailing "/" in its paths, or one path a line with HOME reached through a
# link; the install keeps every file it laid down, and the uninstall leaves
# nothing ---
# Each row: the settings of the first install, those of the second (words
# for env), and how the list's paths were written ("<text>><as written>", or
# "linhas" for one path a line).
mkdir -p "$home/disco" "$home/xdgreal"
ln -s disco "$home/vrm"
ln -s xdgreal "$home/xdglink"
ln -s nomes "$home/nomes-link"
names_home="$home/nomes"
while IFS='|' read -r first second listed_as; do
  rm -rf "$names_home"
  mkdir -p "$names_home/dados" "$names_home/config"
  unset VRM_DATA_HOME
  export XDG_DATA_HOME="$names_home/dados" XDG_CONFIG_HOME="$names_home/config"
  list_dir="$XDG_CONFIG_HOME/Korvane/Velmora Devezezevize"
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(env $first bash "$install" --no-build --build-dir "$small_layout" 2>&1) || fail "$first: $output"
  if [ "$listed_as" = linhas ]; then
    write_line_list
  else
    # shellcheck disable=SC2086 # the forms are words
    age_list $listed_as
  fi
  # shellcheck disable=SC2086 # the settings are words for env
  if output=$(env $second bash "$install" --no-build --build-dir "$small_layout" 2>&1); then
    # shellcheck disable=SC2086,SC2163 # the settings are words for export
    data=$(export $second && printf '%s' "${VRM_DATA_HOME:-$XDG_DATA_HOME}")
    # shellcheck disable=SC2086,SC2163 # the settings are words for export
    xdg=$(export $second && printf '%s' "$XDG_DATA_HOME")
    expect_complete_install "$data" "$xdg" "$first, then $second"
    expect_file "$XDG_CONFIG_HOME/Velmora Devezezevize_is1.ini"
  else
    fail "$first, then $second: $output"
  fi
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(env $second bash "$install" --uninstall 2>&1) || fail "$second, uninstall: $output"
  left=$(find "$names_home" "$home/disco" "$home/xdgreal" -mindepth 1 ! -path "$names_home/dados" \
    ! -path "$names_home/config")
  [ -z "$left" ] || fail "$first, then $second: left after uninstalling: $left"
done <<TABLE
VRM_DATA_HOME=$home/vrm|VRM_DATA_HOME=$home/disco|
VRM_DATA_HOME=$home/disco|VRM_DATA_HOME=$home/vrm|
XDG_DATA_HOME=$home/xdglink|XDG_DATA_HOME=$home/xdgreal|
XDG_DATA_HOME=$home/xdgreal|XDG_DATA_HOME=$home/xdglink|
VRM_DATA_HOME=$home/disco|VRM_DATA_HOME=$home//disco XDG_DATA_HOME=$names_home//dados XDG_CONFIG_HOME=$names_home//config|$home/disco>$home//disco $names_home/>$names_home//
VRM_DATA_HOME=$home/disco|VRM_DATA_HOME=$home/disco/ XDG_DATA_HOME=$names_home/dados/ XDG_CONFIG_HOME=$names_home/config/|$home/disco>$home/disco/ $names_home/dados>$names_home/dados/ $names_home/config>$names_home/config/
XDG_DATA_HOME=$home/nomes-link/dados XDG_CONFIG_HOME=$home/nomes-link/config|XDG_DATA_HOME=$names_home/dados|linhas
TABLE
rm -rf "$names_home" "$home/disco" "$home/xdgreal" "$home/vrm" "$home/xdglink" "$home/nomes-link"

# --- files of the user's that a list changed by hand names as records stay,
# said, through an install and an uninstall ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
for run in "--no-build --build-dir $small_layout" --uninstall; do
  for mine in "$home/meu registro.ini" "$home/minha planilha.txt"; do
    printf 'do usuário' >"$mine"
    printf 'P\trecord\t%s\0F\t%s\0' "$mine" "$mine" >>"$list_dir/installed-files.list"
  done
  # shellcheck disable=SC2086 # the options are words
  output=$(bash "$install" $run 2>&1) || fail "install.sh $run with records named by hand: $output"
  for mine in "$home/meu registro.ini" "$home/minha planilha.txt"; do
    [ "$(cat "$mine" 2>/dev/null)" = "do usuário" ] || fail "install.sh $run removed the user's $mine"
    grep -qF "Mantido: $mine não é um registro gravado pela instalação." <<<"$output" ||
      fail "install.sh $run did not say it kept $mine: $output"
    rm -f "$mine"
  done
done
expect_nothing_left "records named by hand"

# --- a list, its folder or the lock that another user owns stops the run as
# root before anything is read or removed, naming the owner ---
if [ "$(id -u)" -eq 0 ]; then
  fresh_home "$home/dados" "$home/config"
  run_install --no-build --build-dir "$small_layout"
  other=$(id -nu 65534 2>/dev/null || echo 65534)
  for owned in "$list_dir/installed-files.list" "$list_dir" "$list_dir/install.lock"; do
    chown 65534 "$owned"
    for run in "--no-build --build-dir $small_layout" --uninstall; do
      # shellcheck disable=SC2086 # the options are words
      expect_refused_leaving "$home" "$owned owned by $other" $run
      grep -qF "$owned pertence ao usuário $other" <<<"$output" || fail "$owned of $other: $output"
    done
    chown 0 "$owned"
  done
  run_install --uninstall
  expect_nothing_left "a list of another user"
else
  echo "not root: the runs over another user's list are not tried"
fi

# --- a link in place of a program, menu or icon folder itself is not
# followed: the install stops before anything is laid down, and the
# uninstall leaves the files where each link leads ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
linked=("$tessaro" "$print" "$host" "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/icons/hicolor/scalable/apps")
for index in "${!linked[@]}"; do
  mv "${linked[$index]}" "$home/meus $index"
  ln -s "$home/meus $index" "${linked[$index]}"
  expect_refused_leaving "$home/meus $index" "a link at ${linked[$index]}" --no-build --build-dir "$small_layout"
done
saved_state=$(for index in "${!linked[@]}"; do tree_state "$home/meus $index"; done)
run_install --uninstall
[ "$(for index in "${!linked[@]}"; do tree_state "$home/meus $index"; done)" = "$saved_state" ] ||
  fail "the uninstall removed files through links at program folders"
for index in "${!linked[@]}"; do
  rm "${linked[$index]}"
  rm -r "$home/meus $index"
  rmdir -p --ignore-fail-on-non-empty "$(dirname "${linked[$index]}")"
done
expect_nothing_left "links at program folders"

# --- a build whose layout changed shape installs over the last one: what
# the last install laid down in the way is taken out first; a file or folder
# of the user's in the way, or a file of theirs in a folder the last install
# made, stops the install before anything is laid down ---
as_file="$home/formato arquivo"
as_folder="$home/formato pasta"
for shape in "$as_file" "$as_folder"; do
  cp -al "$small_layout" "$shape"
done
printf 'arquivo' >"$as_file/apps/host/formato"
mkdir "$as_folder/apps/host/formato"
printf 'dentro' >"$as_folder/apps/host/formato/dentro.so"
# Expects an install from the build folder given refused, and every file
# under the XDG data folder as it was: a program changed beforehand too.
expect_refused_untouched() {
  printf 'outra versão' >"$tessaro/tessaro64"
  expect_refused_leaving "$XDG_DATA_HOME" "$1" --no-build --build-dir "$2"
}
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
printf 'do usuário' >"$host/formato"
expect_refused_untouched "a file of the user's where a folder goes" "$as_folder"
rm "$host/formato"
mkdir "$host/formato"
printf 'do usuário' >"$host/formato/meu"
expect_refused_untouched "a folder of the user's where a file goes" "$as_file"
rm -r "$host/formato"
run_install --no-build --build-dir "$as_folder"
printf 'do usuário' >"$host/formato/meu"
expect_refused_untouched "a file of the user's in the last install's folder where a file goes" "$as_file"
rm "$host/formato/meu"
while IFS='|' read -r next laid; do
  run_install --no-build --build-dir "$next"
  expect_complete_install "$XDG_DATA_HOME" "$XDG_DATA_HOME" "an install from ${next##*/} over the other shape"
  expect_same "$next/apps/host/$laid" "$host/$laid"
done <<TABLE
$as_file|formato
$as_folder|formato/dentro.so
TABLE
run_install --uninstall
expect_nothing_left "builds whose layout changed shape"
rm -rf "$as_file" "$as_folder"

# --- anything but a regular file where a sample template goes is the
# user's: the install does not read it, and neither run touches it; a FIFO
# where the lock goes is refused, named ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
rm "$print/templates/quina.tivrm" "$print/templates/megasena.tivrm"
mkfifo "$print/templates/quina.tivrm"
ln -s /dev/zero "$print/templates/megasena.tivrm"
for run in "--no-build --build-dir $small_layout" --uninstall; do
  # shellcheck disable=SC2086 # the options are words
  output=$(timeout 120 bash "$install" $run 2>&1) || fail "install.sh $run over a FIFO and a device: $output"
  [ -p "$print/templates/quina.tivrm" ] || fail "install.sh $run replaced the FIFO"
  [ "$(readlink "$print/templates/megasena.tivrm")" = /dev/zero ] || fail "install.sh $run replaced the link"
done
rm -r "$XDG_DATA_HOME/Brisklow"
expect_nothing_left "a FIFO and a device where templates go"
mkdir -p "$list_dir"
mkfifo "$list_dir/install.lock"
if output=$(timeout 120 bash "$install" --no-build --build-dir "$small_layout" 2>&1); then
  fail "an install with a FIFO where the lock goes succeeded"
fi
grep -qF "não foi possível abrir $list_dir/install.lock: não é um arquivo comum." <<<"$output" ||
  fail "a FIFO where the lock goes: $output"
rm -r "$XDG_CONFIG_HOME/Korvane"
expect_nothing_left "a FIFO where the lock goes"

# --- a list of an earlier version, one path a line, whose entries lie
# outside this run's places: they stay listed, said, until a run whose places
# hold them ---
fresh_home "$home/dados" "$home/config" "$home/antigos"
run_install --no-build --build-dir "$small_layout"
write_line_list
output=$(env -u VRM_DATA_HOME bash "$install" --uninstall 2>&1) || fail "an uninstall elsewhere: $output"
grep -qF "Mantido na lista, fora das pastas desta instalação: $tessaro/tessaro64" <<<"$output" ||
  fail "an uninstall elsewhere did not say what it left: $output"
expect_program "$tessaro/tessaro64"
expect_gone "$host"
run_install --uninstall
expect_nothing_left "a list one path a line, in a changed environment"

# --- the record named as the list, its lock or a file the install lays
# down, by its own name or through a link to the data or the configuration
# folder, is refused before anything is laid down: in a fresh home, and over
# an install ---
# Expects an install with the record named as the path given refused, and
# nothing under the home changed.
expect_record_refused() {
  VRM_INSTALL_RECORD=$1 expect_refused_leaving "$home" "VRM_INSTALL_RECORD=$1" --no-build --build-dir "$small_layout"
  grep -qF "VRM_INSTALL_RECORD não pode nomear um arquivo da própria instalação: $1" <<<"$output" ||
    fail "VRM_INSTALL_RECORD=$1: $output"
}
fresh_home "$home/dados" "$home/config"
ln -s dados "$home/dl"
ln -s config "$home/cfg"
linked_names=("$home/dl/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
  "$home/cfg/Korvane/Velmora Devezezevize/installed-files.list")
for named in "$list_dir/installed-files.list" "$tessaro/tessaro64" "${linked_names[@]}"; do
  expect_record_refused "$named"
done
run_install --no-build --build-dir "$small_layout"
for named in "$list_dir/installed-files.list" "$list_dir/install.lock" "$tessaro/tessaro64" \
  "$print/templates/quina.tivrm" "${linked_names[@]}"; do
  expect_record_refused "$named"
done
run_install --uninstall
rm "$home/dl" "$home/cfg"
expect_nothing_left "the record named as a file of the install"

# --- a home whose name is not valid in the user's locale (a Latin-1 name
# under UTF-8): the record the install wrote is still its own, through an
# upgrade and the uninstall ---
latin_home="$home/jos"$'\xe9'
fresh_home "$latin_home/dados" "$latin_home/config"
for run in "--no-build --build-dir $small_layout" "--no-build --build-dir $small_layout" --uninstall; do
  # shellcheck disable=SC2086 # the options are words
  LC_ALL=C.UTF-8 run_install $run
done
expect_nothing_left "a home named in Latin-1"
rm -r "$latin_home"

# --- a ".." after a link goes where the kernel takes it: to the folder
# above the one the link leads to ---
mkdir -p "$home/longe/alvo"
ln -s longe/alvo "$home/atalho"
fresh_home "$home/dados" "$home/config" "$home/atalho/../perto"
run_install --no-build --build-dir "$small_layout"
expect_program "$home/longe/perto/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
expect_gone "$home/perto"
grep -qxF "Exec=\"$home/longe/perto/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64\"" \
  "$XDG_DATA_HOME/applications/velmora-tessaro64.desktop" || fail "the menu entry starts another path after a link's .."
run_install --uninstall
expect_gone "$home/longe/perto"
unset VRM_DATA_HOME
rm -r "$home/longe" "$home/atalho"
expect_nothing_left "a .. after a link"

# --- a folder where the list goes stops the install, which puts nothing
# inside it ---
fresh_home "$home/dados" "$home/config"
mkdir -p "$list_dir/installed-files.list"
printf 'do usuário' >"$list_dir/installed-files.list/meu"
expect_refused "a folder where the list goes" --no-build --build-dir "$small_layout"
[ "$(ls -A "$list_dir/installed-files.list")" = meu ] ||
  fail "the install wrote into the folder where the list goes: $(ls -A "$list_dir/installed-files.list")"
rm -r "$XDG_CONFIG_HOME/Korvane"
expect_nothing_left "a folder where the list goes"

finish_checks install.sh
