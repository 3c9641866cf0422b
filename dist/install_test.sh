#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it works as an
# installed game: the executable finds its content beside it, the overrides
# and their errors, --help and --version, and the desktop files validate.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install_layout: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/looline"
[[ -x "$game" ]] || fail "no bin/looline"
[[ -f "$prefix/share/looline/settings/app_settings.json" ]] || fail "no content in share/looline"
for size in 16 24 32 48 64 128 256; do
  [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/com.korbalt.Looline.png" ]] || fail "no ${size}px icon"
done

[[ "$("$game" --version)" == "looline $version" ]] || fail "--version printed: $("$game" --version)"
help=$("$game" --help)
# Every option the command line declares, so a new one cannot be left out.
options=$(grep -o 'add_\(option\|flag\)("--[a-z-]*' "$(dirname "$0")/../app/CommandLine.cpp" | sed 's/.*("//')
[[ -n "$options" ]] || fail "no options found in app/CommandLine.cpp"
for option in --help --version $options; do
  grep -q -- "$option" <<<"$help" || fail "--help does not list $option"
done

# The installed content, found from the executable, plays a level through.
out=$(cd / && env -u LOOLINE_CONTENT_DIR "$game" --headless --data-dir "$prefix/data" --level normal:1 --solve)
grep -q '"result":"win"' <<<"$out" || grep -q '"Win"' <<<"$out" || fail "level 1 from the installed content: $out"

# Wrong folders are refused at start-up, naming the folder and who chose it.
expect_refusal() {
  local what=$1; shift
  set +e
  err=$("$@" --data-dir "$prefix/data" --dump-save 2>&1 >/dev/null)
  rc=$?
  set -e
  [[ $rc -eq 2 ]] || fail "$what: exit $rc, not 2"
  grep -q -- "(from $what)" <<<"$err" || fail "$what: the error does not say so: $err"
}
mkdir -p "$prefix/empty"
expect_refusal "--content-dir" "$game" --content-dir "$prefix/missing"
expect_refusal "LOOLINE_CONTENT_DIR" env LOOLINE_CONTENT_DIR="$prefix/empty" "$game"
mv "$prefix/share/looline" "$prefix/share/looline.away"
mkdir "$prefix/share/looline"
expect_refusal "the installed game" env -u LOOLINE_CONTENT_DIR "$game"
rmdir "$prefix/share/looline"
mv "$prefix/share/looline.away" "$prefix/share/looline"

desktop-file-validate "$prefix/share/applications/com.korbalt.Looline.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.korbalt.Looline.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/com.korbalt.Looline.metainfo.xml")"
echo "install_layout: ok"
