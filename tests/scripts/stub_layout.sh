# shellcheck shell=bash
# Sourced by the install tests: the layout of a build tree without its
# bytes, which keeps the installs quick.

# Lays down in the folder given a tree of the build's program files, each a
# few bytes (programs stay executable), without downloads (updates/).
stub_layout() {
  local build=$1 layout=$2 built stub
  while IFS= read -r -d '' built; do
    stub="$layout/${built#"$build/"}"
    mkdir -p "$(dirname "$stub")"
    printf 'stub' >"$stub"
    if [ -x "$built" ]; then chmod 0755 "$stub"; fi
  done < <(find "$build/apps" -path "$build/apps/*/updates" -prune -o -type f -print0)
}

# Thins a stub layout to every kind of file and folder a build has, few of
# each: two sample templates and one plug-in.
thin_layout() {
  find "$1/apps/vrm_print/templates" -type f ! -name megasena.tivrm ! -name quina.tivrm -delete
  find "$1/apps/host/plugins" -type f ! -name PlgCoverNet.pvr -delete
}
