#!/usr/bin/env bash
# Installs the suite from an already built tree into a temporary home, checks
# the layout, the install record as vrm_tools reads it and the menu entries,
# upgrades it over the user's own files, and removes it again.
#   install_test.sh <source folder> <build folder>
set -uo pipefail

repo=$1
build=$2
install="$repo/scripts/install.sh"
# shellcheck source=tests/scripts/stub_layout.sh
. "$repo/tests/scripts/stub_layout.sh"

command -v desktop-file-validate >/dev/null ||
  {
    echo "desktop-file-validate is missing: run scripts/setup-debian.sh" >&2
    exit 1
  }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
unset VRM_DATA_HOME VRM_INSTALL_RECORD VRM_DOCUMENTS_DIR NO_COLOR

suite="$XDG_DATA_HOME/Brisklow/Velmora Devezezevize"
tessaro="$suite/Tessaro 64"
print="$suite/VRM Print"
host="$XDG_DATA_HOME/Korvane/Velmora Devezezevize"
applications="$XDG_DATA_HOME/applications"
record="$XDG_CONFIG_HOME/Velmora Devezezevize_is1.ini"
version=$(sed -n 's/^set(VRM_SUITE_VERSION \([^)]*\))$/\1/p' "$repo/cmake/VrmVersions.cmake")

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

check_layout() {
  local file
  for file in tessaro64 cli/tessaro64-cli update; do
    expect_program "$tessaro/$file"
    expect_same "$build/apps/tessaro64/$file" "$tessaro/$file"
  done
  for file in vrm_print update; do
    expect_program "$print/$file"
    expect_same "$build/apps/vrm_print/$file" "$print/$file"
  done
  expect_file "$print/db/vrm_print.db"
  for file in megasena duplasena lotofacil lotomania quina timemania diasorte supersete milionaria; do
    expect_file "$print/templates/$file.tivrm"
  done
  for file in libkv_dlg.so libplgsdk_vrm.so libvrm_widestring.so; do
    expect_file "$host/$file"
  done
  expect_program "$host/bin/vrm_tools"
  expect_program "$host/velmora_devezezevize"
  expect_everything_built tessaro64 "$tessaro"
  expect_everything_built vrm_print "$print"
  expect_everything_built host "$host"
}

# Everything the build tree (the one given, else the build) holds for a
# program, but downloads, is laid down beside it.
expect_everything_built() {
  local source="${3:-$build}/apps/$1" target=$2 built
  while IFS= read -r -d '' built; do
    expect_file "$target/${built#"$source/"}"
  done < <(find "$source" -path "$source/updates" -prune -o -type f -print0)
}

check_record() {
  [ "$(cat "$record" 2>/dev/null)" = "InstallLocation=$host/
DisplayName=Velmora Devezezevize
DisplayVersion=$version" ] || fail "install record: $(cat "$record" 2>/dev/null)"

  local table
  table=$("$host/bin/vrm_tools" versionall 2>&1) || fail "vrm_tools versionall failed"
  # Each file of the suite that the install lays down shows the version its
  # build gave it; the rows of files the suite does not make (OpenSSL, the
  # host's extension library) are not found.
  local row
  for row in "velmora_devezezevize | $version" "/bin/vrm_tools       | 2.0.0.150" \
    "libkv_dlg.so         | $version" "libplgsdk_vrm.so     | $version" \
    "libvrm_widestring.so | $version"; do
    grep -qF "| $row " <<<"$table" || fail "versionall lacks \"$row\" in:
$table"
  done
}

check_entry() {
  local name=$1 program=$2
  local entry="$applications/$name.desktop"
  expect_file "$entry"
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  grep -qxF "Exec=\"$program\"" "$entry" || fail "$entry does not start $program"
  grep -qxF "Path=$(dirname "$program")" "$entry" || fail "$entry does not run in $(dirname "$program")"
  local icon
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$icon" ] || fail "$entry names a missing icon $icon"
}

check_entries() {
  check_entry velmora-tessaro64 "$tessaro/tessaro64"
  check_entry velmora-vrm-print "$print/vrm_print"
  check_entry velmora-devezezevize "$host/velmora_devezezevize"
}

# --- first install, over a home that already has entries of its own ---
mkdir -p "$applications"
printf '[Desktop Entry]\nType=Application\nName=Outro\nExec=true\n' >"$applications/outro.desktop"
run_install --no-build --build-dir "$build"
check_layout
check_record
check_entries

# --- the user's files, then an upgrade in place ---
user_files=(
  "$print/tasks.json" "$print/profiles.json" "$print/templates/meu.tivrm"
  "$tessaro/updates/tessaro64.zip" "$suite/host.lock"
  "$XDG_CONFIG_HOME/Korvane/Velmora Devezezevize/Plugins/PlgCoverNet.ini"
)
for file in "${user_files[@]}"; do
  mkdir -p "$(dirname "$file")"
  printf 'do usuário: %s\n' "$file" >"$file"
done
printf '{"alterado":true}' >"$print/templates/quina.tivrm"
user_files+=("$print/templates/quina.tivrm")
saved="$home/saved"
mkdir -p "$saved"
for index in "${!user_files[@]}"; do
  cp "${user_files[$index]}" "$saved/$index"
done
# As the updater leaves it: the program replaced by another build.
printf 'outra versão' >"$tessaro/tessaro64"

run_install --no-build --build-dir "$build"
check_layout
check_record
check_entries
for index in "${!user_files[@]}"; do
  expect_same "$saved/$index" "${user_files[$index]}"
done
expect_same "$build/apps/vrm_print/templates/megasena.tivrm" "$print/templates/megasena.tivrm"

# --- an upgrade from a build that no longer has a file drops it ---
smaller="$build/install-test-build"
rm -rf "$smaller"
mkdir -p "$smaller"
# Links, not copies: the tree is large and only one file of it changes.
cp -al "$build/apps" "$smaller/apps"
printf 'antigo' >"$smaller/apps/host/libantiga.so"
run_install --no-build --build-dir "$smaller"
expect_file "$host/libantiga.so"
rm "$smaller/apps/host/libantiga.so"
run_install --no-build --build-dir "$smaller"
expect_gone "$host/libantiga.so"
rm -rf "$smaller"

# --- uninstall: what the install laid down goes, the user's files stay ---
# A sample template the user changed since the last install is theirs now.
printf '{"alterado":"depois"}' >"$print/templates/lotofacil.tivrm"
user_files+=("$print/templates/lotofacil.tivrm")
cp "$print/templates/lotofacil.tivrm" "$saved/$((${#user_files[@]} - 1))"
run_install --uninstall
for file in "$tessaro/tessaro64" "$tessaro/cli" "$tessaro/update" "$print/update" "$print/db" \
  "$print/templates/megasena.tivrm" "$host" "$XDG_DATA_HOME/Korvane" "$record" \
  "$applications/velmora-tessaro64.desktop" "$applications/velmora-vrm-print.desktop" \
  "$applications/velmora-devezezevize.desktop" "$XDG_DATA_HOME/icons/hicolor/scalable/apps"; do
  expect_gone "$file"
done
for index in "${!user_files[@]}"; do
  expect_same "$saved/$index" "${user_files[$index]}"
done
expect_file "$applications/outro.desktop"
leftovers=$(find "$XDG_CONFIG_HOME" -name 'installed-files.*' -o -name install.lock)
[ -z "$leftovers" ] || fail "install list left behind: $leftovers"

output=$(bash "$install" --uninstall 2>&1) || fail "a second uninstall ended with an error"
grep -qF "Nada a remover" <<<"$output" || fail "a second uninstall said: $output"

# --- a fresh home, and a data folder whose name the menu entry has to quote;
# with nothing of the user's, nothing is left after the uninstall ---
rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -p "$XDG_DATA_HOME"
export VRM_DATA_HOME="$home/dados \$HOME \"aspas\" 100% \\ fim"
run_install --no-build --build-dir "$build"
entry="$applications/velmora-tessaro64.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate with a quoted path"
grep -qxF "Exec=\"$home/dados \\\\\$HOME \\\\\"aspas\\\\\" 100%% \\\\\\\\ fim/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64\"" \
  "$entry" || fail "Exec of a quoted path: $(grep '^Exec=' "$entry")"
expect_program "$VRM_DATA_HOME/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
run_install --uninstall
left=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$VRM_DATA_HOME" -mindepth 1 2>/dev/null)
[ -z "$left" ] || fail "left after uninstalling: $left"
expect_gone "$VRM_DATA_HOME"

# Installs into a fresh home under the folders given, removes the suite and
# expects nothing of it left.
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

expect_refused() {
  local what=$1
  shift
  if bash "$install" "$@" >/dev/null 2>&1; then
    fail "$what: install.sh $* succeeded"
  fi
}

expect_nothing_left() {
  local left
  left=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" ${VRM_DATA_HOME:+"$VRM_DATA_HOME"} -mindepth 1 2>/dev/null)
  [ -z "$left" ] || fail "$1: left after uninstalling: $left"
}

# The cases below need the layout of a build, not its bytes: a tree of the
# same files, each a few bytes (programs stay executable), keeps them quick.
layout="$home/layout"
stub_layout "$build" "$layout"

# --- a newline in the folders: each path stays one entry of the list, and
# the uninstall touches nothing outside the install ---
mkdir -p "$home/nova"
printf 'do usuário' >"$home/programas"
printf 'do usuário' >"$home/casa"
fresh_home "$home/casa
nova/dados" "$home/casa
nova/config" "$home/programas
novos"
run_install --no-build --build-dir "$layout"
expect_program "$tessaro/tessaro64"
expect_program "$host/velmora_devezezevize"
desktop-file-validate "$XDG_DATA_HOME/applications/velmora-tessaro64.desktop" ||
  fail "desktop-file-validate with a newline in the path"
run_install --uninstall
expect_nothing_left "newline in the folders"
for file in "$home/programas" "$home/casa"; do
  [ "$(cat "$file")" = "do usuário" ] || fail "the uninstall removed the user's $file"
done
expect_gone "$VRM_DATA_HOME"

# A cp that fails each copy into the folder $FAIL_COPIES_INTO names, as a
# full disk would, so that a run stops halfway, after it laid down what goes
# elsewhere.
failing_copies="$home/cópias que falham"
mkdir -p "$failing_copies"
cat >"$failing_copies/cp" <<'SHIM'
#!/usr/bin/env bash
case ${*: -1} in
  "$FAIL_COPIES_INTO"/*) exit 1 ;;
esac
exec /bin/cp "$@"
SHIM
chmod 0755 "$failing_copies/cp"

# Runs an install from the layout whose copies into the folder given fail,
# with the settings given (words for env), and expects it to fail.
stop_install_in() {
  local folder=$1
  shift
  if env "$@" PATH="$failing_copies:$PATH" FAIL_COPIES_INTO="$folder" \
    bash "$install" --no-build --build-dir "$layout" >/dev/null 2>&1; then
    fail "an install whose copies into $folder fail succeeded"
  fi
}

# --- an install stopped halfway can be removed ---
fresh_home "$home/dados" "$home/config"
stop_install_in "$host"
expect_program "$tessaro/tessaro64"
run_install --uninstall
expect_nothing_left "an install stopped halfway"

# --- a file of the user's where a folder of the install goes stops the
# install, named, before anything is laid down ---
fresh_home "$home/dados" "$home/config"
mkdir -p "$host"
printf 'do usuário' >"$host/plugins"
if output=$(bash "$install" --no-build --build-dir "$layout" 2>&1); then
  fail "an install that cannot make its plugins/ folder succeeded"
fi
grep -qF "não foi possível criar a pasta $host/plugins: existe um arquivo no lugar dela." <<<"$output" ||
  fail "a file where plugins/ goes: $output"
expect_gone "$tessaro"
[ "$(cat "$host/plugins")" = "do usuário" ] || fail "the install changed the user's $host/plugins"
rm -r "$XDG_DATA_HOME/Korvane"
expect_nothing_left "a file of the user's where a folder goes"

# --- the list of an install made before the list held any path is taken
# over, also by an upgrade that stops halfway; the files it names that the
# build no longer has are dropped, and such a list is removed too ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
write_line_list
printf 'F\t%s\n' "$host/libantiga.so" >>"$list_dir/installed-files.txt"
printf 'antigo' >"$host/libantiga.so"
stop_install_in "$host/plugins"
run_install --no-build --build-dir "$layout"
expect_gone "$host/libantiga.so"
expect_gone "$list_dir/installed-files.txt"
write_line_list
run_install --uninstall
expect_nothing_left "an install listed one path a line"

# --- the uninstall removes the install where it went, whatever the
# environment says then; a sample template whose newer checksum a stopped
# run listed before copying it is still the install's ---
fresh_home "$home/dados" "$home/config" "$home/dados do usuário"
export VRM_INSTALL_RECORD="$home/registro.ini"
run_install --no-build --build-dir "$layout"
printf 'T\t%s\t%s\0' "$(printf 'mais nova' | sha256sum | cut -d' ' -f1)" "$print/templates/megasena.tivrm" \
  >>"$list_dir/installed-files.list"
run_install --no-build --build-dir "$layout"
VRM_DATA_HOME="$home/outros" VRM_INSTALL_RECORD="$home/outro.ini" run_install --uninstall
expect_nothing_left "an uninstall under other folders"
expect_gone "$VRM_INSTALL_RECORD"
expect_gone "$VRM_DATA_HOME"

# --- a record the install did not write is neither replaced nor removed,
# and an install that fails before laying anything down leaves nothing ---
fresh_home "$home/dados" "$home/config"
printf 'do usuário' >"$VRM_INSTALL_RECORD"
expect_refused "a record of the user's" --no-build --build-dir "$layout"
[ "$(cat "$VRM_INSTALL_RECORD")" = "do usuário" ] || fail "the install replaced the user's $VRM_INSTALL_RECORD"
expect_nothing_left "an install refused for its record"
rm "$VRM_INSTALL_RECORD"
unset VRM_INSTALL_RECORD
mkdir -p "$(dirname "$tessaro")"
printf 'do usuário' >"$tessaro"
expect_refused "a file in place of a program folder" --no-build --build-dir "$layout"
rm -r "$XDG_DATA_HOME/Brisklow"
expect_nothing_left "an install that laid nothing down"

# --- an install under other places removes what the last one laid down,
# judged by the places listed for it, before its list forgets it; so do an
# install and an uninstall after a run aimed at other places stopped halfway ---
tessaro_in() {
  printf '%s' "$1/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
}
fresh_home "$home/dados" "$home/config" "$home/primeiros"
export VRM_INSTALL_RECORD="$home/primeiro.ini"
run_install --no-build --build-dir "$layout"
VRM_DATA_HOME="$home/segundos" VRM_INSTALL_RECORD="$home/segundo.ini" run_install --no-build --build-dir "$layout"
expect_program "$(tessaro_in "$home/segundos")"
expect_gone "$home/primeiros"
expect_gone "$home/primeiro.ini"
expect_file "$home/segundo.ini"
export VRM_DATA_HOME="$home/segundos" VRM_INSTALL_RECORD="$home/segundo.ini"
# A run aimed at other places stopped after it laid Tessaro 64 down there.
for next in install uninstall; do
  stop_install_in "$home/terceiros/Brisklow/Velmora Devezezevize/VRM Print" VRM_DATA_HOME="$home/terceiros"
  expect_program "$(tessaro_in "$home/terceiros")"
  if [ "$next" = install ]; then
    run_install --no-build --build-dir "$layout"
    expect_program "$(tessaro_in "$home/segundos")"
  else
    run_install --uninstall
    expect_gone "$(tessaro_in "$home/segundos")"
  fi
  expect_gone "$(tessaro_in "$home/terceiros")"
done
expect_gone "$home/terceiros"
unset VRM_INSTALL_RECORD
expect_gone "$home/segundo.ini"
expect_nothing_left "installs under other places"

# --- a relative folder or record is reported as a fault of the variable that
# gave it, before anything is laid down ---
while IFS='|' read -r variable settings; do
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(cd "$home" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VRM_DATA_HOME $settings \
    bash "$install" --no-build --build-dir "$layout" 2>&1) && fail "$settings: the install succeeded"
  grep -qF "Erro: $variable precisa ser um caminho absoluto" <<<"$output" || fail "$settings: $output"
  for laid in "$home/relativa" "$home/.local" "$home/.config"; do
    expect_gone "$laid"
  done
  rm -rf "$home/relativa" "$home/.local" "$home/.config"
done <<TABLE
HOME|HOME=relativa
HOME|HOME=relativa XDG_DATA_HOME=$home/dados
VRM_DATA_HOME|VRM_DATA_HOME=relativa
VRM_INSTALL_RECORD|VRM_INSTALL_RECORD=registro.ini
TABLE

# --- "." and ".." segments in the folders are taken out before the install
# judges its paths: it goes where they lead, names that place, and the
# uninstall removes it ---
pessoal="$home/pessoal"
mkdir -p "$pessoal"
while read -r settings; do
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VRM_DATA_HOME $settings \
    bash "$install" --no-build --build-dir "$layout" 2>&1) || fail "$settings: $output"
  dotted_host="$pessoal/.local/share/Korvane/Velmora Devezezevize"
  expect_program "$pessoal/.local/share/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
  grep -qxF "InstallLocation=$dotted_host/" "$pessoal/.config/Velmora Devezezevize_is1.ini" ||
    fail "$settings: the record names another place"
  grep -qxF "Exec=\"$dotted_host/velmora_devezezevize\"" "$pessoal/.local/share/applications/velmora-devezezevize.desktop" ||
    fail "$settings: the menu entry starts another path"
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VRM_DATA_HOME $settings bash "$install" --uninstall 2>&1) ||
    fail "$settings: $output"
  left=$(find "$pessoal" -mindepth 1)
  [ -z "$left" ] || fail "$settings: left after uninstalling: $left"
done <<TABLE
HOME=$home/./pessoal
HOME=$home/outra/../pessoal/ VRM_DATA_HOME=$home//pessoal/.local/x/../share
TABLE

# --- a link in place of one of the install's folders is not followed: the
# upgrade stops, and the uninstall leaves the files where the link leads ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
linked=("$tessaro/cli" "$print/templates")
for index in "${!linked[@]}"; do
  # The user's own copies of the install's files, where the link leads.
  cp -a "${linked[$index]}" "$home/meus $index"
  rm -r "${linked[$index]}"
  ln -s "$home/meus $index" "${linked[$index]}"
done
saved_names=$(ls "$home/meus "*)
expect_refused "links in place of the install's folders" --no-build --build-dir "$layout"
run_install --uninstall
[ "$(ls "$home/meus "*)" = "$saved_names" ] || fail "files removed through links: $(ls "$home/meus "*)"
for index in "${!linked[@]}"; do
  # The folders that hold the user's link stay.
  rm "${linked[$index]}"
  rmdir -p --ignore-fail-on-non-empty "$(dirname "${linked[$index]}")"
  rm -r "$home/meus $index"
done
expect_nothing_left "links in place of the install's folders"

# Expects an install from the build folder given refused, its message naming
# the path given, and nothing laid down: the program changed beforehand stays.
expect_refused_naming() {
  local path=$1 build_folder=$2 output
  printf 'outra versão' >"$tessaro/tessaro64"
  if output=$(bash "$install" --no-build --build-dir "$build_folder" 2>&1); then
    fail "$path: the install succeeded"
  fi
  grep -qF "$path" <<<"$output" || fail "$path: the refusal does not name it: $output"
  [ "$(cat "$tessaro/tessaro64")" = "outra versão" ] || fail "$path: the install laid files down first"
}

# --- a folder of the user's where a file of the install goes stops the
# install, named, before anything is laid down; the folder stays as it is ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
for blocked in "$print/update" "$print/templates/quina.tivrm" \
  "$XDG_DATA_HOME/applications/velmora-vrm-print.desktop"; do
  rm "$blocked"
  mkdir "$blocked"
  printf 'do usuário' >"$blocked/meu"
  expect_refused_naming "$blocked" "$layout"
  [ "$(ls -A "$blocked")" = meu ] || fail "the install changed the folder at $blocked: $(ls -A "$blocked")"
  rm -r "$blocked"
done
run_install --no-build --build-dir "$layout"
run_install --uninstall
expect_nothing_left "folders where the install's files go"

# --- a link in the build tree is installed as the file it leads to when that
# is a file of the same program folder; any other link stops the install,
# named, before anything is laid down ---
linked_build="$home/ligada"
cp -al "$layout" "$linked_build"
linked_host="$linked_build/apps/host"
ln -s libkv_dlg.so "$linked_host/libkv_dlg.so.1"
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$linked_build"
if [ -L "$host/libkv_dlg.so.1" ]; then fail "a link of the build installed as a link"; fi
expect_same "$linked_host/libkv_dlg.so" "$host/libkv_dlg.so.1"
while IFS='|' read -r name leads_to; do
  ln -s "$leads_to" "$linked_host/$name"
  expect_refused_naming "$linked_host/$name" "$linked_build"
  expect_gone "$host/$name"
  rm "$linked_host/$name"
done <<TABLE
fora|../vrm_print/vrm_print
absoluto|$layout/apps/host/libkv_dlg.so
quebrado|nenhum
pasta|bin
TABLE
run_install --uninstall
rm -r "$linked_build"
expect_nothing_left "links in the build tree"

# --- a build folder whose name starts with a dash or holds pattern
# characters is taken as it is: its programs are installed, its downloads
# are not ---
fresh_home "$home/dados" "$home/config"
cd "$home" || exit 1
for name in "-compilação" "compilação[1]"; do
  cp -al "$layout" "$home/$name"
  mkdir "$home/$name/apps/tessaro64/updates"
  printf 'baixado' >"$home/$name/apps/tessaro64/updates/tessaro64.zip"
  run_install --no-build --build-dir "$name"
  expect_program "$tessaro/tessaro64"
  expect_gone "$tessaro/updates"
  rm -r "${home:?}/$name"
done
cd / || exit 1
run_install --uninstall
expect_nothing_left "build folders named with a dash or a pattern"

# The cases below lay the small layout down: every kind of file and folder
# of a build (two sample templates, one plug-in), few of each.
small_layout="$home/layout pequeno"
cp -al "$layout" "$small_layout"
thin_layout "$small_layout"

# Every file and folder under the folder given, with the contents of each
# file: what a run that must touch nothing leaves as it was.
tree_state() {
  (cd "$1" && find . -printf '%y %m %p -> %l\n' | sort && find . -type f -exec cksum {} + | sort)
}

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
# a trailing "/" in its paths; the install keeps every file it laid down, and
# the uninstall leaves nothing ---
# Each row: the settings of the first install, those of the second (words
# for env), and how the list's paths were written ("<text>><as written>").
mkdir -p "$home/disco" "$home/xdgreal"
ln -s disco "$home/vrm"
ln -s xdgreal "$home/xdglink"
names_home="$home/nomes"
while IFS='|' read -r first second listed_as; do
  rm -rf "$names_home"
  mkdir -p "$names_home/dados" "$names_home/config"
  unset VRM_DATA_HOME
  export XDG_DATA_HOME="$names_home/dados" XDG_CONFIG_HOME="$names_home/config"
  list_dir="$XDG_CONFIG_HOME/Korvane/Velmora Devezezevize"
  # shellcheck disable=SC2086 # the settings are words for env
  output=$(env $first bash "$install" --no-build --build-dir "$small_layout" 2>&1) || fail "$first: $output"
  # shellcheck disable=SC2086 # the forms are words
  age_list $listed_as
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
TABLE
rm -rf "$names_home" "$home/disco" "$home/xdgreal" "$home/vrm" "$home/xdglink"

# --- files of the user's that a list changed by hand names as records stay,
# said, through an install and an uninstall ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
for run in "--no-build --build-dir $layout" --uninstall; do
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
    before=$(tree_state "$home")
    for run in "--no-build --build-dir $layout" --uninstall; do
      # shellcheck disable=SC2086 # the options are words
      if output=$(bash "$install" $run 2>&1); then
        fail "install.sh $run with $owned owned by $other succeeded"
      fi
      grep -qF "$owned pertence ao usuário $other" <<<"$output" || fail "$owned of $other: $output"
      [ "$(tree_state "$home")" = "$before" ] || fail "install.sh $run changed files with $owned of $other"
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
  saved_state=$(tree_state "$home/meus $index")
  expect_refused "a link at ${linked[$index]}" --no-build --build-dir "$small_layout"
  [ "$(tree_state "$home/meus $index")" = "$saved_state" ] ||
    fail "the install changed files through the link at ${linked[$index]}"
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
# under the XDG data folder as it was.
expect_refused_untouched() {
  local what=$1 before
  before=$(tree_state "$XDG_DATA_HOME")
  expect_refused "$what" --no-build --build-dir "$2"
  [ "$(tree_state "$XDG_DATA_HOME")" = "$before" ] || fail "$what: the install touched files"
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
for run in "--no-build --build-dir $layout" --uninstall; do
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
# down is refused, before anything is laid down ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$small_layout"
for named in "$list_dir/installed-files.list" "$list_dir/install.lock" "$tessaro/tessaro64" \
  "$print/templates/quina.tivrm"; do
  before=$(tree_state "$home/dados")
  list_before=$(cksum <"$list_dir/installed-files.list")
  if output=$(VRM_INSTALL_RECORD=$named bash "$install" --no-build --build-dir "$small_layout" 2>&1); then
    fail "VRM_INSTALL_RECORD=$named: the install succeeded"
  fi
  grep -qF "VRM_INSTALL_RECORD não pode nomear um arquivo da própria instalação: $named" <<<"$output" ||
    fail "VRM_INSTALL_RECORD=$named: $output"
  [ "$(tree_state "$home/dados")" = "$before" ] || fail "VRM_INSTALL_RECORD=$named: files changed"
  [ "$(cksum <"$list_dir/installed-files.list")" = "$list_before" ] || fail "VRM_INSTALL_RECORD=$named: the list changed"
done
run_install --uninstall
expect_nothing_left "the record named as a file of the install"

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

# Runs held at known points: install.sh announces each step of taking its
# lock on the FIFO "step" of the run's folder and waits for a line on
# "reply"; the cp stand-in below announces "copying <pid of the run>" the
# same way. When the run ends, "ended <status>" follows.
runs="$home/runs"
run_env=()
start_run() {
  local name=$1
  shift
  mkdir -p "$runs/$name"
  mkfifo "$runs/$name/step" "$runs/$name/reply"
  (
    env "${run_env[@]}" VRM_INSTALL_TEST_STEPS="$runs/$name" bash "$install" "$@"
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

# --- two installs at once: the second waits while the first holds the lock;
# an install waiting on an uninstall takes the lock again once the uninstall
# removed it; a run stopped while copying removes its staged copy, and the
# uninstall removes the copies a killed run left, of a file and of the list,
# and no file of the user's named like them ---
fresh_home "$home/dados" "$home/config"
lock="$list_dir/install.lock"
start_run first --no-build --build-dir "$layout"
if expect_step first opened && release first && expect_step first locked; then
  if flock -n "$lock" true; then fail "the lock was free while an install held it"; fi
  start_run second --no-build --build-dir "$layout"
  expect_step second opened && release second
fi
finish_run first 0
if [ -d "$runs/second" ]; then finish_run second 0; fi
expect_program "$tessaro/tessaro64"

# Files of the user's named like staged copies stay through the uninstall and
# the install below, and the last uninstall.
user_copies=("$tessaro/tessaro64.install-backup" "$print/templates/megasena.tivrm.install-backup"
  "$print/templates/megasena.tivrm.install-Ab12Cd.tmp")
for file in "${user_copies[@]}"; do
  printf 'do usuário' >"$file"
done

start_run uninstall --uninstall
if expect_step uninstall opened && release uninstall && expect_step uninstall locked; then
  start_run install --no-build --build-dir "$layout"
  expect_step install opened && release install
fi
finish_run uninstall 0
if [ -d "$runs/install" ]; then finish_run install 0; fi
expect_program "$tessaro/tessaro64"

printf 'cópia de uma execução interrompida' >"$tessaro/tessaro64.install-Ab12Cd.partial"
shims="$home/shims"
mkdir -p "$shims"
cat >"$shims/cp" <<'SHIM'
#!/usr/bin/env bash
# Stands for cp in the run: announces the copy and waits before doing it.
printf 'copying %s\n' "$PPID" >"$VRM_INSTALL_TEST_STEPS/step"
read -r _ <"$VRM_INSTALL_TEST_STEPS/reply"
exec /bin/cp "$@"
SHIM
chmod 0755 "$shims/cp"
run_env=(PATH="$shims:$PATH")
start_run stopped --no-build --build-dir "$layout"
run_env=()
if expect_step stopped opened && release stopped && expect_step stopped locked && release stopped &&
  expect_step stopped copying; then
  kill -TERM "${step#copying }"
fi
finish_run stopped 143
staged=$(find "$XDG_DATA_HOME" -name '*.install-*' ! -name 'tessaro64.install-Ab12Cd.partial' \
  ! -name '*.install-backup' ! -name '*.install-Ab12Cd.tmp')
[ -z "$staged" ] || fail "a stopped run left its staged copy: $staged"
printf 'lista de uma execução interrompida' >"$list_dir/installed-files.list.install-Xy34Zw.partial"
run_install --uninstall
for file in "${user_copies[@]}"; do
  [ "$(cat "$file" 2>/dev/null)" = "do usuário" ] || fail "the user's $file was removed"
  rm -f "$file"
  rmdir -p --ignore-fail-on-non-empty "$(dirname "$file")"
done
expect_nothing_left "runs at once and stopped runs"

# --- two uninstalls at once: the second, which waited, finds nothing left
# to remove ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
start_run first --uninstall
if expect_step first opened && release first && expect_step first locked; then
  start_run second --uninstall
  expect_step second opened && release second
fi
finish_run first 0
if [ -d "$runs/second" ]; then finish_run second 0 "Nada a remover"; fi
expect_nothing_left "two uninstalls at once"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install.sh: all checks passed"
