#!/usr/bin/env bash
# Installs and removes the suite from a stub of the build tree under the
# places a user may give: line breaks, a CDPATH of theirs, relative and
# dotted folders, links in place of its folders, folders where its files go,
# links in the build tree, runs stopped halfway, runs at once.
#   install_rules_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"

command -v desktop-file-validate >/dev/null ||
  {
    echo "desktop-file-validate is missing: run scripts/setup-debian.sh" >&2
    exit 1
  }

# The cases below need the layout of a build, not its bytes.
layout="$home/layout"
stub_layout "$build" "$layout"

# --- a line break in a place: the record is read a line at a time, so each
# variable that names a place is refused with one, before anything is made,
# read or locked, whether a line feed or a carriage return ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
before=$(tree_state "$home")
for brk in $'\n' $'\r'; do
  for variable in HOME XDG_DATA_HOME XDG_CONFIG_HOME VRM_DATA_HOME VRM_INSTALL_RECORD; do
    for run in "--no-build --build-dir $layout" --uninstall; do
      # shellcheck disable=SC2086 # the options are words
      output=$(env "$variable=$home/share${brk}DisplayVersion=9.9${brk}#" bash "$install" $run 2>&1)
      status=$?
      [ "$status" = 1 ] || fail "$variable with a line break: install.sh $run ended with $status: $output"
      grep -qxF "Erro: $variable contém uma quebra de linha: a instalação não aceita pastas com quebras de linha no nome." <<<"$output" ||
        fail "$variable with a line break: install.sh $run: $output"
      [ "$(tree_state "$home")" = "$before" ] || fail "$variable with a line break: install.sh $run changed the home"
    done
  done
done
run_install --uninstall
expect_nothing_left "after the runs refused for a line break"

# --- a CDPATH the caller exports, with the script named by a path relative
# to the checkout: "." would have the script's folder printed twice, and a
# folder of its own holding scripts/ and build/ would take the script there;
# install, upgrade and uninstall go as without it ---
checkout="$home/checkout"
decoy="$home/outro checkout"
copy_checkout "$checkout"
mkdir -p "$checkout/build" "$decoy/scripts" "$decoy/build/release/apps/tessaro64"
cp -al "$layout" "$checkout/build/release"
for cdpath in . "$decoy"; do
  fresh_home "$home/dados" "$home/config"
  for run in "--no-build --build-dir build/release" "--no-build --build-dir build/release" --uninstall; do
    # shellcheck disable=SC2086 # the options are words
    output=$(cd "$checkout" && CDPATH=$cdpath && export CDPATH && bash scripts/install.sh $run 2>&1) ||
      fail "CDPATH=$cdpath: install.sh $run failed: $output"
    if [ "$run" != --uninstall ]; then
      expect_program "$tessaro/cli/tessaro64-cli"
      expect_file "$XDG_DATA_HOME/icons/hicolor/scalable/apps/velmora-tessaro64.svg"
    fi
  done
  expect_nothing_left "CDPATH=$cdpath"
done
rm -rf "$checkout" "$decoy"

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
expect_refused "an install that cannot make its plugins/ folder" --no-build --build-dir "$layout"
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
printf 'copying %s\n' "$PPID" >"$HELD_STEPS/step"
read -r _ <"$HELD_STEPS/reply"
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

finish_checks install.sh
