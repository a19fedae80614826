#!/usr/bin/env bash
# Runs install.sh as root, as "sudo -E" does, over places another user can
# change: a home of theirs, folders others may write, links that lead
# through their folders, a list that becomes theirs while the run waits on
# the lock, and a machine without /proc. Needs root; without it the test is
# skipped.
#   install_root_test.sh <source folder> <build folder>
# shellcheck source=tests/scripts/install_checks.sh
. "$(dirname "$0")/install_checks.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the runs as root are not tried"
  exit 77
fi
user=65534
user_name=$(id -nu "$user" 2>/dev/null || echo "$user")

layout="$home/layout"
stub_layout "$build" "$layout"
thin_layout "$layout"

# Runs install.sh with the arguments given for the home given, as its user's
# environment names it.
run_for() {
  local folder=$1
  shift
  HOME=$folder XDG_DATA_HOME=$folder/dados XDG_CONFIG_HOME=$folder/config bash "$install" "$@"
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
run_install --uninstall
expect_nothing_left "a private lock"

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

# --- every folder on the way to the install's places, as written and where
# each link leads, even through a link that only passes through a folder of
# another user's, must be one only root can change: otherwise the install is
# refused, names the folder, and changes nothing ---
# Each row: how the home is made another user's, the folder named, and what
# the refusal says of it.
checked="$home/verificada"
theirs="$home/alheia"
while IFS='|' read -r change named says; do
  make_home "$checked"
  rm -rf "$theirs"
  mkdir -p "$theirs"
  chown "$user" "$theirs"
  eval "$change"
  before=$(tree_state "$home")
  if output=$(run_for "$checked" --no-build --build-dir "$layout" 2>&1); then
    fail "$change: the install succeeded"
  fi
  grep -qF "$named $says" <<<"$output" || fail "$change: $output"
  [ "$(tree_state "$home")" = "$before" ] || fail "$change: the install changed files"
done <<TABLE
chown $user "\$checked"|$checked|pertence ao usuário $user_name
chown $user "\$checked/config"|$checked/config|pertence ao usuário $user_name
chmod 0777 "\$checked/dados"|$checked/dados|pertence ao usuário root, mas pode ser alterada por outros usuários
chgrp $user "\$checked/config" && chmod 0775 "\$checked/config"|$checked/config|pertence ao usuário root, mas pode ser alterada por outros usuários
rm -r "\$checked/dados" && mkdir "\$theirs/dados" && ln -s "\$theirs/dados" "\$checked/dados"|$theirs|pertence ao usuário $user_name
rm -r "\$checked/dados" && mkdir "\$checked/dados de root" && ln -s "\$checked/dados de root" "\$theirs/salto" && ln -s "\$theirs/salto" "\$checked/dados"|$theirs|pertence ao usuário $user_name
TABLE
rm -rf "$checked" "$theirs"

# A folder others may write is passed through when it is sticky, as /tmp is.
make_home "$checked"
chmod 1777 "$checked/dados"
run_for "$checked" --no-build --build-dir "$layout" >/dev/null || fail "an install through a sticky folder failed"
run_for "$checked" --uninstall >/dev/null || fail "an uninstall through a sticky folder failed"
rm -rf "$checked"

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
