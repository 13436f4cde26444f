#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's checks, for CI: builds build/web (the library prefix comes from its cache
# when the packages' versions are unchanged), then in headless Chromium
#   - every demo and end-to-end script gives the native trace (tests/web/trace_parity.py),
#   - the page starts offline after one visit (tests/web/offline_start.py),
#   - settings are kept in the browser's storage, and Back closes an advert (settings_kept.py),
#   - one screenshot of the app at a phone's size shows the app, not an empty page.
#
#   bash scripts/test-web.sh           # OUT=DIR keeps the traces and the screenshot there
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
dpkg -s chromium python3-websocket >/dev/null 2>&1 || {
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium python3-websocket
}
bash scripts/build-web.sh
nice -n 10 cmake --build --preset release --target toydeck -j "${JOBS:-8}" >/dev/null
/usr/bin/python3 tests/web/trace_parity.py --keep "$out/traces"
/usr/bin/python3 tests/web/offline_start.py
/usr/bin/python3 tests/web/settings_kept.py
/usr/bin/python3 scripts/web_driver.py screenshot "$out/phone.png" --size 412x915 --before 4.5 \
  --tap 376 126 --wait 1
# The menu after its advert varies everywhere; a page that failed to start is one flat colour,
# whose filtered rows are nearly all the same bytes.
/usr/bin/python3 - "$out/phone.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
chunks, at = [], 8
while at < len(data):
    length = struct.unpack(">I", data[at:at + 4])[0]
    if data[at + 4:at + 8] == b"IDAT":
        chunks.append(data[at + 8:at + 8 + length])
    at += 12 + length
raw = zlib.decompress(b"".join(chunks))
varied = len(set(raw[i:i + 3] for i in range(1, len(raw) - 3, 997)))
print(f"screenshot {width}x{height}, {varied} different samples")
sys.exit(0 if (width, height) == (412, 915) and varied > 20 else 1)
PY
echo "web checks passed; traces and the screenshot in $out"
