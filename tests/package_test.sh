#!/usr/bin/env bash
# The Debian package as a packager checks it:
#   package_test.sh CPACK CMAKE BUILD_DIR
# Builds the package of BUILD_DIR into a temporary folder and checks that it holds exactly what
# cmake --install gives (each manual page compressed, the same text) and the copyright file and changelog,
# and that lintian finds no error and no warning in it. Skipped (77) where dpkg-deb or lintian is missing.
set -u

cpack=$1
cmake=$2
build=$3

source "$(dirname "${BASH_SOURCE[0]}")/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/compare.sh"
for tool in dpkg-deb lintian; do
    command -v "$tool" >/dev/null 2>&1 || skip_for "$tool is not installed (Debian package ${tool/-deb/})"
done

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$top/package" >"$top/cpack.log" 2>&1; then
    cat "$top/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
packages=("$top"/package/*.deb)
[ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: cpack made no single .deb"; exit 1; }
package=${packages[0]}

# What the package must hold: the files that cmake --install gives, below /usr, manual pages compressed;
# and the two files of the documentation folder.
if ! "$cmake" --install "$build" --prefix "$top/installed" >"$top/install.log" 2>&1; then
    cat "$top/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
name=$(dpkg-deb -f "$package" Package)
expected=$( (cd "$top/installed" && find . -type f | sed -e 's|^\./|usr/|' -e 's|^usr/share/man/.*|&.gz|'
    echo "usr/share/doc/$name/copyright"
    echo "usr/share/doc/$name/changelog.gz") | LC_ALL=C sort)
dpkg-deb -x "$package" "$top/unpacked"
actual=$(cd "$top/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$expected" != "$actual" ]; then
    fail "the package holds other files than cmake --install and the documentation (< expected, > actual)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
fi
while IFS= read -r page; do
    [ -f "$top/unpacked/usr/$page.gz" ] || continue
    gzip -dc "$top/unpacked/usr/$page.gz" >"$top/page"
    compare_file "usr/$page.gz, uncompressed" "$top/installed/$page" "$top/page"
done < <(cd "$top/installed" && find share/man -type f 2>/dev/null)

# lintian's verdict: nothing at all on standard output (it shows only errors and warnings by default).
# As root it says on standard error that it prefers not to run so; that does not count.
lintian --fail-on error,warning "$package" >"$top/lintian.out" 2>"$top/lintian.err"
status=$?
if [ $status != 0 ] || [ -s "$top/lintian.out" ]; then
    cat "$top/lintian.out" "$top/lintian.err"
    fail "lintian ended with $status and found the above in $(basename "$package")"
fi

[ $failed = 0 ] && echo "passed: $(basename "$package")"
exit $failed
