#!/bin/sh
# Builds the .deb with CPack into a temporary folder and checks its file list, its
# computed dependencies, its maintainer scripts and lintian's verdict (errors only).
#   check-package.sh <build folder>
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# As the README says: cpack in the build folder.
(cd "$build" && cpack -B "$work") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/*.deb)
[ -f "$deb" ] || fail "no .deb made"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
id=example.veltrane.Tunemark
sizes="16 24 32 48 64 128 256 512"
{
    echo /usr/bin/veltrane2-tunemark
    echo /usr/bin/veltrane2-tunemark-cli
    echo /usr/lib/udev/rules.d/70-veltrane2-tunemark.rules
    echo /usr/share/applications/$id.desktop
    echo /usr/share/doc/veltrane2-tunemark/changelog.gz
    echo /usr/share/doc/veltrane2-tunemark/copyright
    for size in $sizes; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo /usr/share/icons/hicolor/scalable/apps/$id.svg
    echo /usr/share/metainfo/$id.metainfo.xml
    echo /usr/share/veltrane2-tunemark/Veltrane-2-firmware.bootloadable
} | sort >"$work/expected"
# Translations may be added; nothing else may appear.
grep -v '^/usr/share/veltrane2-tunemark/translations/veltranetuner_[a-zA-Z_]*\.qm$' "$work/files" >"$work/rest" || true
diff -u "$work/expected" "$work/rest" || fail "package file list differs"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libhidapi-hidraw0 libqt5widgets5 libqt5core5a libc6 qttranslations5-l10n; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib (shlibdeps): $depends"
done
dpkg-deb -e "$deb" "$work/control"
grep -q "udevadm control --reload-rules" "$work/control/postinst" || fail "postinst does not reload udev rules"
[ -x "$work/control/postinst" ] || fail "postinst not executable"

if command -v lintian >/dev/null; then
    # Errors fail; warnings (no man page, an unusual section) are for the packager to weigh.
    lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
else
    echo "SKIP lintian: not installed (scripts/install-deps installs it)"
fi
# The installed program updates a base's firmware from the image the package carries:
# the forced update walked to its end against the virtual base, offscreen, with settings
# seeded so no first-start question waits.
dpkg-deb -x "$deb" "$work/root"
home="$work/home"
mkdir -p "$home/.config/Halvern Labs" "$home/tmp"
printf '[General]\nVersion=%s\nTelemetryConsentVersion=1\nTelemetryConsent=2\n' \
    "$(dpkg-deb -f "$deb" Version | sed 's/-.*//')" >"$home/.config/Halvern Labs/Veltrane2.conf"
# Its own temporary folder holds its run guard's keys: any other copy of the tool on the
# machine (the CLI test holds the guard a moment) would otherwise send it away unflashed.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
    TMPDIR="$home/tmp" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/veltrane2-tunemark" fwupdate --simulated-base --hide-base-panel --walk-firmware-update \
    >"$work/fwupdate.out" 2>"$work/fwupdate.err" \
    || { tail -n 20 "$work/fwupdate.err" >&2; fail "installed fwupdate did not flash the virtual base"; }
grep "^virtual base flashed: " "$work/fwupdate.out" \
    || { tail -n 20 "$work/fwupdate.err" >&2; fail "installed fwupdate reported no flash"; }
echo "package OK: $(basename "$deb")"
