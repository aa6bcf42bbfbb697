#!/usr/bin/env bash
# Renders the PNG files from their SVG sources: the application icon in the hicolor sizes
# and the two pictures of the About box. The PNG files are committed, so only whoever changes
# an SVG runs this (needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert fehlt (apt-get install librsvg2-bin)" >&2; exit 1; }

icon=desktop/icons/hicolor/scalable/apps/qxtool.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "desktop/icons/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$icon" -o "desktop/icons/hicolor/${size}x${size}/apps/qxtool.png"
done
rsvg-convert -w 321 -h 425 src/shell/pictures/quietrix-device.svg -o src/shell/pictures/quietrix-device.png
rsvg-convert -w 225 -h 49 src/shell/pictures/quietrix-logo.svg -o src/shell/pictures/quietrix-logo.png
