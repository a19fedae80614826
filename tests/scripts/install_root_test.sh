#!/usr/bin/env bash
# Runs install.sh as root, as "sudo -E" does, over places another user can
# change: a home of theirs, folders others or a group may write, links of
# theirs or that lead through their folders, names not there yet where they
# could make them first, places the last install lists that became theirs
# or that they could make again, folders inside the program folders that
# are theirs or others may write, a list others may write or that becomes
# theirs while the run waits on the lock, a default ACL that would let them
# into what root makes, and a machine without /proc. Root's own places in
# /tmp still install, and a plain user is not held to root's rule. Needs
# root; without it the test is skipped.
#   install_root_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the runs as root are not tried"
  exit 77
fi
user=65534
user_name=$(id -nu "$user" 2>/dev/null || echo "$user")
# Runs the command given as that user, with none of root's groups.
as_user() {
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"
}

# Names the test uses directly in /tmp, removed with its home when it ends.
in_tmp=()
trap 'rm -rf "$home" "${in_tmp[@]}"' EXIT
# Sets "named" to a name not there yet in /tmp.
name_in_tmp() {
  named=$(mktemp -u /tmp/vrm-install-root.XXXXXXXX)
  in_tmp+=("$named")
}

layout="$home/layout"
stub_layout "$build" "$layout"
thin_layout "$layout"

# Runs install.sh with the arguments given for the home given, as its user's
# environment names it, changed by the assignments in "run_env".
run_for() {
  local folder=$1
  shift
  env HOME="$folder" XDG_DATA_HOME="$folder/dados" XDG_CONFIG_HOME="$folder/config" "${run_env[@]}" bash "$install" "$@"
}

# Makes a home, as root's, with its data and configuration folders.
make_home() {
  rm -rf "$1"
  mkdir -p "$1/dados" "$1/config"
}

# --- a fresh install keeps its lock private ---
fresh_home "$home/dados" "$home/config"
run_install --no-build --build-dir "$layout"
mode=$(stat -c %a "$list_dir/install.lock")
[ "$mode" = 600 ] || fail "the lock of a fresh install has mode $mode"
# A lock an earlier install left readable by others is made private.
chmod 0644 "$list_dir/install.lock"
run_install --no-build --build-dir "$layout"
mode=$(stat -c %a "$list_dir/install.lock")
[ "$mode" = 600 ] || fail "a lock left readable has mode $mode after an upgrade"
run_install --uninstall
expect_nothing_left "a private lock"

# --- a root whose umask lets its group write still makes folders that no
# one else may write, so that its next run passes its own rule ---
fresh_home "$home/dados" "$home/config"
for round in install upgrade; do
  output=$(umask 0002 && bash "$install" --no-build --build-dir "$layout" 2>&1) ||
    fail "the $round with umask 0002 failed: $output"
done
writable=$(find "$home/dados" "$home/config" -type d -perm /022)
[ -z "$writable" ] || fail "with umask 0002 the install made folders others may write: $writable"
run_install --uninstall
expect_nothing_left "an install with umask 0002"

# --- a home that root installed into, then its user's again: the user
# replaced its Brisklow with a link to a third user's install; neither an
# install nor an uninstall goes through the user's folders, and the third
# user's install stays byte for byte ---
third="$home/terceiro"
users="$home/usuario"
make_home "$third"
make_home "$users"
run_for "$third" --no-build --build-dir "$layout" >/dev/null || fail "the third user's install failed"
run_for "$users" --no-build --build-dir "$layout" >/dev/null || fail "the install into the user's home failed"
chown "$user" "$users" "$users/dados" "$users/config"
mv "$users/dados/Brisklow" "$users/Brisklow de antes"
ln -s "$third/dados/Brisklow" "$users/dados/Brisklow"
third_state=$(tree_state "$third")
users_state=$(tree_state "$users")
for run in "--no-build --build-dir $layout" --uninstall; do
  # shellcheck disable=SC2086 # the options are words
  if output=$(run_for "$users" $run 2>&1); then fail "install.sh $run over the user's home succeeded"; fi
  grep -qF "$users pertence ao usuário $user_name, não a quem executa a instalação: execute-a como $user_name." <<<"$output" ||
    fail "install.sh $run over the user's home: $output"
  [ "$(tree_state "$third")" = "$third_state" ] || fail "install.sh $run over the user's home changed the third user's install"
  [ "$(tree_state "$users")" = "$users_state" ] || fail "install.sh $run over the user's home changed it"
done
rm -rf "$users"
run_for "$third" --uninstall >/dev/null || fail "the third user's uninstall failed"
rm -rf "$third"

# --- every step of the way to the install's places, as written and where
# each link leads, must be one only root can change: every folder and link
# root's, no folder another user or a group may write, a sticky folder
# passed only to what root has there, no name made where others could make
# it first, and the places the last install lists the same. Otherwise the
# install and the uninstall are refused, saying why, and nothing is made or
# changed, in the test's home or in /tmp ---
# Each row: how the way is changed (setting "run_env" for places other than
# the home's), what the refusal says, and what it must not say.
checked="$home/verificada"
theirs="$home/alheia"
name_in_tmp
tmp_link=$named
name_in_tmp
tmp_up=$named
name_in_tmp
tmp_new=$named
rows=$(
  cat <<TABLE
chown $user "\$checked"|$checked pertence ao usuário $user_name|
chown $user "\$checked/config"|$checked/config pertence ao usuário $user_name|
chmod 0777 "\$checked/dados"|$checked/dados pertence ao usuário root, mas pode ser alterada por outros usuários|
chgrp $user "\$checked/config" && chmod 0775 "\$checked/config"|$checked/config pertence ao usuário root, mas pode ser alterada por outros usuários|
chmod 0775 "\$checked/dados"|$checked/dados pertence ao usuário root, mas pode ser alterada por outros usuários|
rm -r "\$checked/dados" && mkdir "\$theirs/dados" && ln -s "\$theirs/dados" "\$checked/dados"|$theirs pertence ao usuário $user_name|
rm -r "\$checked/dados" && mkdir "\$checked/dados de root" && ln -s "\$checked/dados de root" "\$theirs/salto" && ln -s "\$theirs/salto" "\$checked/dados"|$theirs pertence ao usuário $user_name|
ln -s "\$checked/dados" "$tmp_link" && chown -h $user "$tmp_link" && run_env=(VRM_DATA_HOME="$tmp_link")|$tmp_link é um link simbólico do usuário $user_name: como root, a instalação só segue links de root.|
mkdir -p "\$checked/deco/sub" && ln -s "\$checked/deco/sub" "$tmp_up" && chown -h $user "$tmp_up" && run_env=(VRM_DATA_HOME="$tmp_up/../meant")|$tmp_up é um link simbólico do usuário $user_name|
run_env=(VRM_DATA_HOME="$tmp_new")|a pasta $tmp_new não existe, e /tmp pode ser alterada por outros usuários, que poderiam criá-la antes: como root, a instalação só cria pastas onde apenas root altera.|
run_env=(XDG_CONFIG_HOME="$tmp_new")|a pasta $tmp_new não existe, e /tmp pode ser alterada por outros usuários|
mkdir -m 1777 "\$checked/comum" && run_env=(VRM_DATA_HOME="\$checked/comum/novo")|a pasta $checked/comum/novo não existe, e $checked/comum pode ser alterada por outros usuários|
mkdir -m 1777 "\$checked/comum" && run_env=(XDG_CONFIG_HOME="\$checked/comum/novo")|a pasta $checked/comum/novo não existe, e $checked/comum pode ser alterada por outros usuários|
run_env=(VRM_DATA_HOME="\$checked/antes") && run_for "\$checked" --no-build --build-dir "\$layout" >/dev/null && run_env=() && chown $user "\$checked/antes"|$checked/antes pertence ao usuário $user_name, no caminho de $checked/antes/Brisklow/Velmora Devezezevize/Tessaro 64, que a última instalação lista: como root, a instalação só passa por pastas que apenas root altera.|execute-a como
TABLE
)
# A folder a user may write through an access ACL: its mask shows as the
# group's bits.
mkdir "$home/acl"
if command -v setfacl >/dev/null && setfacl -m "u:$user:rwx" "$home/acl" 2>/dev/null; then
  rows+=$'\n'"chmod 0755 \"\$checked/dados\" && setfacl -m u:$user:rwx \"\$checked/dados\"|$checked/dados pertence ao usuário root, mas pode ser alterada por outros usuários|"
else
  echo "setfacl cannot set an access ACL here: a folder a user may write through one is not tried"
fi
rm -r "$home/acl"

# Every file and folder of the test's home and of its names in /tmp.
state_around() {
  local name
  tree_state "$home"
  for name in "${in_tmp[@]}"; do
    if [ -e "$name" ] || [ -L "$name" ]; then
      find "$name" -printf '%y %m %u %p -> %l\n'
    else
      echo "no $name"
    fi
  done
}

while IFS='|' read -r change says unsaid; do
  make_home "$checked"
  rm -rf "$theirs" "$tmp_link" "$tmp_up" "$tmp_new"
  mkdir -p "$theirs"
  chown "$user" "$theirs"
  run_env=()
  eval "$change"
  before=$(state_around)
  for run in "--no-build --build-dir $layout" --uninstall; do
    # shellcheck disable=SC2086 # the options are words
    if output=$(run_for "$checked" $run 2>&1); then
      fail "$change: install.sh $run succeeded"
    fi
    grep -qF "Erro: $says" <<<"$output" || fail "$change: install.sh $run: $output"
    if [ -n "$unsaid" ] && grep -qF "$unsaid" <<<"$output"; then fail "$change: install.sh $run said \"$unsaid\": $output"; fi
    [ "$(state_around)" = "$before" ] || fail "$change: install.sh $run changed files"
  done
done <<<"$rows"
run_env=()
rm -rf "$checked" "$theirs" "$tmp_link" "$tmp_up" "$tmp_new"

# Runs install.sh for the home given, expecting it to succeed.
expect_run_for() {
  local what=$1 output
  shift
  output=$(run_for "$@" 2>&1) || fail "$what: install.sh ${*:2} failed: $output"
}

# --- the folders inside the program folders, where root lays down and
# removes files, are judged as the ways to them: one that another user owns
# or that a group may write stops an upgrade and an uninstall, named, with
# nothing changed; so does one inside a program folder the last install
# lists, named as such. A third user's install beside stays byte for byte ---
third="$home/terceiro"
make_home "$third"
expect_run_for "the third user's install" "$third" --no-build --build-dir "$layout"
make_home "$checked"
expect_run_for "the install to judge inside" "$checked" --no-build --build-dir "$layout"
suite="$checked/dados/Brisklow/Velmora Devezezevize"
only_root="como root, a instalação só passa por pastas que apenas root altera."
rows=$(
  cat <<TABLE
chown $user "$suite/VRM Print/templates"|$suite/VRM Print/templates pertence ao usuário $user_name: $only_root
chmod 0775 "$suite/Tessaro 64/cli"|$suite/Tessaro 64/cli pertence ao usuário root, mas pode ser alterada por outros usuários: $only_root
chown $user "$suite/VRM Print/db" && run_env=(VRM_DATA_HOME="\$checked/outros")|$suite/VRM Print/db pertence ao usuário $user_name, no caminho de $suite/VRM Print, que a última instalação lista: $only_root
TABLE
)
while IFS='|' read -r change says; do
  run_env=()
  eval "$change"
  before=$(tree_state "$home")
  for run in "--no-build --build-dir $layout" --uninstall; do
    # shellcheck disable=SC2086 # the options are words
    if output=$(run_for "$checked" $run 2>&1); then fail "$change: install.sh $run succeeded"; fi
    grep -qxF "Erro: $says" <<<"$output" || fail "$change: install.sh $run: $output"
    [ "$(tree_state "$home")" = "$before" ] || fail "$change: install.sh $run changed files"
  done
  chown -R 0 "$suite"
  chmod -R go-w "$suite"
done <<<"$rows"
run_env=()
expect_run_for "the uninstall once the folders inside are root's again" "$checked" --uninstall
left=$(find "$checked/dados" "$checked/config" -mindepth 1)
[ -z "$left" ] || fail "the uninstall once the folders inside are root's again left: $left"
run_for "$third" --uninstall >/dev/null || fail "the third user's uninstall failed"
rm -rf "$checked" "$third"

# --- a list that its group or others may write, of either form, stops
# root's upgrade and uninstall before it is read, and stays as it was ---
fresh_home "$home/dados" "$home/config"
for form in txt:666 list:664; do
  run_install --no-build --build-dir "$layout"
  listed="$list_dir/installed-files.${form%:*}"
  if [ "${form%:*}" = txt ]; then write_line_list; fi
  chmod "${form#*:}" "$listed"
  cp "$listed" "$home/lista de antes"
  for run in "--no-build --build-dir $layout" --uninstall; do
    # shellcheck disable=SC2086 # the options are words
    if output=$(bash "$install" $run 2>&1); then fail "a list of mode ${form#*:}: install.sh $run succeeded"; fi
    grep -qxF "Erro: $listed pertence ao usuário root, mas pode ser alterado por outros usuários: como root, a instalação só lê listas que apenas root altera." <<<"$output" ||
      fail "a list of mode ${form#*:}: install.sh $run: $output"
    expect_same "$home/lista de antes" "$listed"
    [ "$(stat -c %a "$listed")" = "${form#*:}" ] || fail "a list of mode ${form#*:}: install.sh $run changed its mode"
  done
  chmod 0600 "$listed"
done
run_install --uninstall
expect_nothing_left "a list others may write"

# --- a default ACL on a folder of root's would give another user write in
# each folder made under it; root's run makes none, and lays down no file,
# that this user may write, as the effective rights say and as the user
# finds trying. Its lock, as the run waits on it, the user cannot even open
# to hold. An upgrade and the uninstall go through them, and leave only the
# folders that were there ---
name_in_tmp
acl_home=$named
mkdir -m 0755 "$acl_home" "$acl_home/dados" "$acl_home/config"
if setfacl -d -m "u:$user:rwx" "$acl_home/dados" "$acl_home/config" 2>/dev/null; then
  run_env=(HOME="$acl_home" XDG_DATA_HOME="$acl_home/dados" XDG_CONFIG_HOME="$acl_home/config")
  start_run fresh --no-build --build-dir "$layout"
  run_env=()
  if expect_step fresh opened; then
    # shellcheck disable=SC2016 # expanded by the user's shell
    if as_user bash -c 'exec 3<"$1"' _ "$acl_home/config/Korvane/Velmora Devezezevize/install.lock" 2>/dev/null; then
      fail "under a default ACL, uid $user could open the lock a fresh install made"
    fi
  fi
  finish_run fresh 0
  mapfile -d '' -t made < <(find "$acl_home/dados" "$acl_home/config" -mindepth 1 -print0)
  [ ${#made[@]} -gt 20 ] || fail "under a default ACL: the install made only ${made[*]}"
  # Every entry but the owner's and the defaults, by its effective rights.
  writable=$(getfacl -p -e -- "${made[@]}" | awk '
    /^# file: / { file = substr($0, 9); next }
    /^(default:|user::|mask::|#|$)/ { next }
    {
      n = split($0, field, "\t"); rights = field[1]; sub(/.*:/, "", rights)
      for (i = 2; i <= n; i++) if (field[i] ~ /^#effective:/) rights = substr(field[i], 12)
      if (rights ~ /w/) print file ": " $0
    }')
  [ -z "$writable" ] || fail "under a default ACL, another user may write: $writable"
  # shellcheck disable=SC2016 # expanded by the user's shell
  written=$(as_user bash -c '
    for path; do
      if [ -d "$path" ]; then
        if mkdir -- "$path/escrita" 2>/dev/null; then rmdir -- "$path/escrita" && echo "$path"; fi
      elif { : >>"$path"; } 2>/dev/null; then
        echo "$path"
      fi
    done' _ "${made[@]}")
  [ -z "$written" ] || fail "under a default ACL, uid $user wrote in: $written"
  expect_run_for "an upgrade under a default ACL" "$acl_home" --no-build --build-dir "$layout"
  expect_run_for "the uninstall under a default ACL" "$acl_home" --uninstall
  left=$(find "$acl_home" -mindepth 1 ! -path "$acl_home/dados" ! -path "$acl_home/config")
  [ -z "$left" ] || fail "the uninstall under a default ACL left: $left"
else
  echo "setfacl cannot set a default ACL here: folders made under one are not tried"
fi
rm -rf "$acl_home"

# A sticky folder, as /tmp is, is passed through to folders of root's that
# are there already.
make_home "$checked"
mkdir "$checked/dados/Brisklow" "$checked/dados/Korvane" "$checked/dados/applications" "$checked/dados/icons"
chmod 1777 "$checked/dados"
expect_run_for "through a sticky folder" "$checked" --no-build --build-dir "$layout"
expect_run_for "through a sticky folder" "$checked" --uninstall
left=$(find "$checked/dados" -mindepth 2 && find "$checked/config" -mindepth 1)
[ -z "$left" ] || fail "through a sticky folder: left after uninstalling: $left"
rm -rf "$checked"

# --- root's own places in /tmp: a folder of its own there as the data
# folder, and a home reached through a link of its own, install, upgrade
# and uninstall ---
make_home "$checked"
name_in_tmp
own_data=$named
mkdir "$own_data"
name_in_tmp
home_link=$named
ln -s "$checked" "$home_link"
run_env=(VRM_DATA_HOME="$own_data")
expect_run_for "root's own places in /tmp" "$home_link" --no-build --build-dir "$layout"
expect_run_for "root's own places in /tmp" "$home_link" --no-build --build-dir "$layout"
expect_program "$own_data/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
expect_program "$checked/dados/Korvane/Velmora Devezezevize/velmora_devezezevize"
expect_run_for "root's own places in /tmp" "$home_link" --uninstall
run_env=()
left=$(find "$own_data" "$checked/dados" "$checked/config" -mindepth 1)
[ -z "$left" ] || fail "root's own places in /tmp: left after uninstalling: $left"
rm -rf "$checked" "$own_data" "$home_link"

# --- a place the last install lists, directly in /tmp, removed since (as
# /tmp is emptied at boot); while root upgrades into its home, a user makes
# it again with a link to a third user's install. The upgrade drops what
# the list holds there, saying so, and never goes through it: the third
# user's install stays byte for byte ---
third="$home/terceiro"
make_home "$third"
expect_run_for "the third user's install" "$third" --no-build --build-dir "$layout"
make_home "$checked"
name_in_tmp
gone_data=$named
mkdir "$gone_data"
run_env=(VRM_DATA_HOME="$gone_data")
expect_run_for "an install into /tmp" "$checked" --no-build --build-dir "$layout"
rm -rf "$gone_data"
third_state=$(tree_state "$third")
run_env=(HOME="$checked" XDG_DATA_HOME="$checked/dados" XDG_CONFIG_HOME="$checked/config" HELD_AT=install_suite:remove_dropped_files)
start_run upgrade --no-build --build-dir "$layout"
run_env=()
if expect_step upgrade opened && release upgrade && expect_step upgrade locked && release upgrade &&
  expect_step upgrade at; then
  mkdir "$gone_data"
  ln -s "$third/dados/Brisklow" "$gone_data/Brisklow"
  chown -h "$user" "$gone_data" "$gone_data/Brisklow"
fi
finish_run upgrade 0 "Retirado da lista o que a última instalação pôs em $gone_data: a pasta não existe mais, e outros usuários podem criá-la."
[ "$(tree_state "$third")" = "$third_state" ] || fail "an upgrade over a listed place made again by a user changed the third user's install"
expect_program "$checked/dados/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64"
expect_run_for "the uninstall after a listed place was dropped" "$checked" --uninstall
[ "$(tree_state "$third")" = "$third_state" ] || fail "the uninstall after a listed place was dropped changed the third user's install"
left=$(find "$checked/dados" "$checked/config" -mindepth 1)
[ -z "$left" ] || fail "the uninstall after a listed place was dropped: left: $left"
rm -rf "$checked" "$third" "$gone_data"

# --- the rule is root's alone: a plain user installs into a new folder in
# /tmp, from a copy of what the script reads that the user can read ---
readable=$(mktemp -d)
in_tmp+=("$readable")
copy_checkout "$readable/repo"
cp -r "$layout" "$readable/layout"
chmod -R a+rX "$readable"
users_home=$(mktemp -d)
in_tmp+=("$users_home")
chown "$user" "$users_home"
name_in_tmp
users_data=$named
# Runs the copy of install.sh as the user, for their home and data folder.
run_as_user() {
  as_user env HOME="$users_home" XDG_DATA_HOME="$users_home/dados" XDG_CONFIG_HOME="$users_home/config" \
    VRM_DATA_HOME="$users_data" bash "$readable/repo/scripts/install.sh" "$@"
}
output=$(run_as_user --no-build --build-dir "$readable/layout" 2>&1) || fail "a plain user's install into $users_data failed: $output"
[ "$(stat -c %u "$users_data/Brisklow/Velmora Devezezevize/Tessaro 64/tessaro64" 2>/dev/null)" = "$user" ] ||
  fail "a plain user's install did not lay down their programs in $users_data"
output=$(run_as_user --uninstall 2>&1) || fail "a plain user's uninstall failed: $output"
expect_gone "$users_data"
left=$(find "$users_home" -mindepth 1)
[ -z "$left" ] || fail "a plain user's uninstall left: $left"
rm -rf "$readable" "$users_home"

# --- a list that becomes another user's while the run waits on the lock is
# judged once the lock is held: the run stops, names it, and changes
# nothing ---
fresh_home "$home/dados" "$home/config"
for run in "--no-build --build-dir $layout" --uninstall; do
  run_install --no-build --build-dir "$layout"
  # shellcheck disable=SC2086 # the options are words
  start_run held $run
  before=$(tree_state "$home/dados")
  if expect_step held opened; then
    chown "$user" "$list_dir/installed-files.list"
    release held
  fi
  finish_run held 1 "$list_dir/installed-files.list pertence ao usuário $user_name"
  [ "$(tree_state "$home/dados")" = "$before" ] || fail "install.sh $run over a list that became another user's changed files"
  chown 0 "$list_dir/installed-files.list"
done
run_install --uninstall
expect_nothing_left "a list that became another user's"

# --- without /proc there is no /dev/fd: the run stops at once, saying so ---
fresh_home "$home/dados" "$home/config"
# shellcheck disable=SC2016 # expanded by the shell without /proc
if unshare --mount --propagation private mount -t tmpfs semproc /proc 2>/dev/null; then
  output=$(unshare --mount --propagation private bash -c 'mount -t tmpfs semproc /proc && exec timeout 120 bash "$@"' \
    _ "$install" --no-build --build-dir "$layout" 2>&1) && fail "an install without /proc succeeded"
  grep -qF "Erro: /dev/fd não está disponível (o /proc está montado?): a instalação precisa dele." <<<"$output" ||
    fail "an install without /proc: $output"
  expect_nothing_left "an install without /proc"
else
  echo "unshare cannot make a mount namespace here: the run without /proc is not tried"
fi

finish_checks "install.sh as root"
