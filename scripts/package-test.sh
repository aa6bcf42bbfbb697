#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root (dpkg-deb -x, no root rights
# needed) and starts the unpacked program on the simulated device. It must connect and take
# its port libraries, help pages and data skeleton from that tree, and fill a fresh data
# folder from the skeleton.
# Exit codes: 0 all well, 1 a check failed (the reason is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2
rm -f "$build"/qxtool_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qxtool_*.deb)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FEHLER: $*" >&2; [ -f "$work/out" ] && { echo "--- Ausgabe:" >&2; cat "$work/out" >&2; }; exit 1; }

# The package: the project's version, dependencies found by dpkg-shlibdeps, every file.
version=$(sed -n 's/^project(qxtool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Paketversion $(dpkg-deb -f "$deb" Version) statt $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-urw-base35; do
  grep -q "$needed" <<<"$depends" || fail "Depends ohne $needed: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for file in ./usr/bin/qxtool ./usr/bin/qxctl ./usr/lib/qxtool/libqxportio_parport.so ./usr/lib/qxtool/libqxportio_sim.so \
            ./usr/share/qxtool/help/index.html ./usr/share/qxtool/help/contexts.txt \
            ./usr/share/qxtool/data/Tree/QXTree.par ./usr/share/applications/qxtool.desktop \
            ./usr/share/icons/hicolor/scalable/apps/qxtool.svg ./usr/share/icons/hicolor/48x48/apps/qxtool.png \
            ./usr/share/man/man1/qxtool.1.gz ./usr/share/man/man1/qxctl.1.gz ./usr/share/man/man1/qxdsp.1.gz \
            ./usr/share/metainfo/example.quietrix.qxtool.metainfo.xml \
            ./usr/share/bash-completion/completions/qxctl ./usr/share/bash-completion/completions/qxdsp; do
  grep -qxF "$file" "$work/files" || fail "im Paket fehlt $file"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
qxtool=$root/usr/bin/qxtool
[ "$("$qxtool" --version)" = "qxtool $version" ] || fail "--version: $("$qxtool" --version)"
zcat "$root/usr/share/man/man1/qxtool.1.gz" | grep -q "^\.TH QXTOOL 1 .*qxtool $version" || fail "Handbuchseite ohne Version"
desktop-file-validate "$root/usr/share/applications/qxtool.desktop" || fail "qxtool.desktop ungültig"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.quietrix.qxtool.metainfo.xml" >"$work/appstream" 2>&1 \
  || { cat "$work/appstream" >&2; fail "AppStream-Datei ungültig"; }
# Debian's own checks: no error; each warning that stays is in the package's override file
# (packaging/lintian-overrides) with its reason.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 \
  || { cat "$work/lintian" >&2; fail "lintian meldet Fehler oder Warnungen"; }

# A user who starts the program for the first time: nothing of his exists yet.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export APPDATA=$work/appdata QX_SIM_STATE=$work/sim.state
unset QX_PORTIO QX_SIM_BASE
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
"$qxtool" --simulate --quit-after 3000 >"$work/out" 2>&1 || fail "Exit-Code $?"
expect() { grep -qxF -- "$1" "$work/out" || fail "erwartet: $1"; }
expect "Verbindung: VERBINDUNG HERGESTELLT"
expect "Port-Bibliothek: $root/usr/lib/qxtool/libqxportio_sim.so"
expect "Hilfe: $root/usr/share/qxtool/help"
expect "Datenvorlage: $root/usr/share/qxtool/data"
[ -d "$APPDATA/Quietrix" ] || fail "kein Datenordner angelegt"
diff -r --exclude=.keep "$root/usr/share/qxtool/data" "$APPDATA/Quietrix" >/dev/null \
  || fail "der Datenordner gleicht der Vorlage nicht"
for folder in Parameter Tree DspBin; do
  [ -d "$APPDATA/Quietrix/$folder" ] || fail "im Datenordner fehlt $folder"
done

echo "ok: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB), Depends: $depends"
