# `cmake --install` of a build tree of its own puts exactly the tool, its
# menu entry and its menu icon under a prefix; the installed tool, started
# the way its menu entry says, runs with that build tree moved away, and
# its windows carry the class the entry names.
#
# The tree under test is built here, in the temp dir: the build tree the
# other tests run from is neither touched nor moved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/forms.sh"

SRC=${TARNOK_SOURCE_DIR:-}
[ -f "$SRC/CMakeLists.txt" ] || die "TARNOK_SOURCE_DIR is not the source tree: '$SRC'"
BUILD=$T_TMP/build
PREFIX=$T_TMP/prefix
ENTRY=$PREFIX/share/applications/tarnok-config.desktop
ICON=$PREFIX/share/icons/hicolor/32x32/apps/tarnok-config.png
unset DESTDIR

# run_step NAME COMMAND...: runs a build step with its output in a log,
# shown when the step fails; the rest of the test needs every step.
run_step() {
    local name=$1
    shift
    if "$@" >"$T_TMP/$name.log" 2>&1; then
        pass "$name"
    else
        tail -n 40 "$T_TMP/$name.log" >&2
        die "$name failed"
    fi
}

case_ "private build"
run_step configure cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DTARNOK_BENCH=OFF
run_step "build of tarnok-config alone" cmake --build "$BUILD" --target tarnok-config -j "$(nproc)"
run_step install cmake --install "$BUILD" --prefix "$PREFIX"

case_ "what is installed"
printf '%s\n' "$PREFIX/bin/tarnok-config" "$ENTRY" "$ICON" | sort >"$T_TMP/expected"
sort "$BUILD/install_manifest.txt" >"$T_TMP/manifest"
if cmp -s "$T_TMP/expected" "$T_TMP/manifest"; then
    pass "the install manifest lists exactly the tool, its menu entry and its icon"
else
    fail "the install manifest differs (- expected, + installed):"
    diff -u "$T_TMP/expected" "$T_TMP/manifest" | tail -n +3 >&2
fi
find "$PREFIX" ! -type d | sort >"$T_TMP/present"
check "nothing else is under the prefix: $(tr '\n' ' ' <"$T_TMP/present")" cmp -s "$T_TMP/expected" "$T_TMP/present"
# A run path into the build tree would load libraries from there.
run_paths() { readelf -d "$1" | grep -E 'R(UN)?PATH'; }
no_run_path_into() { ! run_paths "$1" | grep -qF "$2"; }
check "the tool has no run path into the build tree: $(run_paths "$PREFIX/bin/tarnok-config" || echo none)" \
    no_run_path_into "$PREFIX/bin/tarnok-config" "$BUILD"

case_ "menu entry"
[ -f "$ENTRY" ] || die "no menu entry at $ENTRY"
validate_out=$(desktop-file-validate "$ENTRY" 2>&1)
validate_rc=$?
check "desktop-file-validate accepts it without a remark (exit $validate_rc): $validate_out" \
    test "$validate_rc" -eq 0 -a -z "$validate_out"

# entry KEY: the value of a key of the [Desktop Entry] group.
entry() {
    awk -v key="$1" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$ENTRY"
}
while read -r -u 3 key want; do
    got=$(entry "$key")
    check "$key=$want (is '$got')" test "$got" = "$want"
done 3<<EOF
Type            Application
Name            $(tool_title)
Exec            tarnok-config
Icon            $(basename "$ICON" .png)
Terminal        false
Categories      Utility;
EOF
check "it has a Comment" test -n "$(entry Comment)"

case_ "menu icon"
[ -f "$ICON" ] || die "no icon at $ICON"
# The PNG signature, then the IHDR chunk with width and height, big-endian.
header=$(od -An -tx1 -N24 "$ICON" | tr -d ' \n')
if [ "${header:0:16}" != 89504e470d0a1a0a ] || [ "${header:24:8}" != 49484452 ]; then
    die "it is no PNG (starts ${header:-empty})"
fi
pass "it is a PNG"
check "it is 32x32 (IHDR says $((16#${header:32:8}))x$((16#${header:40:8})))" \
    test "${header:32:16}" = 0000002000000020
# compare prints the number of differing pixels, alpha counted, and exits 0
# only for none.
differing=$(compare -channel RGBA -metric AE "$SRC/assets/icon.ico" "$ICON" null: 2>&1)
compare_rc=$?
check "its pixels are the window icon's, transparency included (differing: $differing)" \
    test "$compare_rc" -eq 0

case_ "the installed tool, its build tree moved away"
mv "$BUILD" "$BUILD.moved" || die "cannot move the private build tree"
export PATH="$PREFIX/bin:$PATH"
check "tarnok-config on PATH is the installed one (is '$(command -v tarnok-config)')" \
    test "$(command -v tarnok-config)" = "$PREFIX/bin/tarnok-config"
# Started as a menu starts it: the Exec line, run through PATH.
printf '#!/bin/sh\nexec %s\n' "$(entry Exec)" >"$T_TMP/menu-launch"
chmod +x "$T_TMP/menu-launch"
# shellcheck disable=SC2034 # start_tool (lib.sh) runs it
TARNOK_BIN=$T_TMP/menu-launch
start_forms
check "the process runs the installed binary (is $(readlink "/proc/$TOOL_PID/exe"))" \
    test "$(readlink "/proc/$TOOL_PID/exe")" = "$PREFIX/bin/tarnok-config"
class=$(window_class "$FORM")
class=${class##*, }
check "StartupWMClass is Form1's WM_CLASS class (WM_CLASS $(window_class "$FORM"), entry says '$(entry StartupWMClass)')" \
    test "\"$(entry StartupWMClass)\"" = "$class"
close_form1
check_tool_ended "a click on Form1's Close"

finish_forms
