#!/usr/bin/env bash
# Installs the suite from an already built tree into a temporary home, checks
# the layout, the install record as vrm_tools reads it and the menu entries,
# upgrades it over the user's own files, and removes it again.
#   install_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"

command -v desktop-file-validate >/dev/null ||
  {
    echo "desktop-file-validate is missing: run scripts/setup-debian.sh" >&2
    exit 1
  }

suite="$XDG_DATA_HOME/Brisklow/Velmora Devezezevize"
tessaro="$suite/Tessaro 64"
print="$suite/VRM Print"
host="$XDG_DATA_HOME/Korvane/Velmora Devezezevize"
applications="$XDG_DATA_HOME/applications"
record="$XDG_CONFIG_HOME/Velmora Devezezevize_is1.ini"
version=$(sed -n 's/^set(VRM_SUITE_VERSION \([^)]*\))$/\1/p' "$repo/cmake/VrmVersions.cmake")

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

finish_checks install.sh
