#!/usr/bin/python3
"""Makes the release site from the program emscripten linked.

    make_site.py PROGRAM_DIR PAGE_DIR SITE_DIR

PROGRAM_DIR holds crowdrun.js, crowdrun.wasm and crowdrun.data; PAGE_DIR the
page's sources (index.html, sw.js, manifest.webmanifest). SITE_DIR is made
anew: every file but the page and its service worker is named by its
content's hash, so a host may keep it for a year, while index.html and sw.js
keep their names and are asked for again on each visit. Each file has a
brotli (.br) and a gzip (.gz) copy beside it for hosts that send them as they
are (scripts/serve-web does).
"""
import hashlib
import json
import math
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

THEME = (0x8C, 0xCC, 0xFF)  # the sky behind the road, also the page's colour


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{dot}{ext}"


def png(width, height, rows):
    """An RGB PNG of `rows` (one bytes object of width * 3 per row)."""
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon(size):
    """The game's picture at `size` square: the road running off under the sky,
    the player's blue crowd on it around the leader's gold disc. Drawn in a
    unit square (y down) and sampled 2 x 2 per pixel for smooth edges."""
    road = (0x5B, 0x63, 0x75)
    line = (0xF2, 0xF2, 0xF2)
    crowd = (0x2F, 0x7C, 0xF6)
    gold = (0xFF, 0xCC, 0x26)
    # Runners, back to front: (x, y, radius) of each head; a body hangs
    # below each head, and each runner is rimmed in a darker blue so the
    # crowd reads as many.
    rim = (0x1A, 0x4F, 0xB0)
    runners = sorted([(0.50, 0.50, 0.05), (0.38, 0.52, 0.045), (0.62, 0.52, 0.045), (0.30, 0.58, 0.045),
                      (0.70, 0.58, 0.045), (0.44, 0.60, 0.05), (0.56, 0.60, 0.05), (0.50, 0.68, 0.055)],
                     key=lambda p: p[1])

    def runner_at(x, y):
        hit = None
        for rx, ry, r in runners:
            for grow in (r * 0.25, 0.0):
                head = (x - rx) ** 2 + (y - ry) ** 2 < (r + grow) ** 2
                body = abs(x - rx) < r * 0.75 + grow and ry < y < ry + r * 2.8 + grow
                if head or body:
                    hit = rim if grow else crowd
        return hit

    def colour(x, y):
        horizon = 0.30
        shade = THEME
        if y > horizon:
            t = (y - horizon) / (1 - horizon)
            half = 0.06 + 0.5 * t
            if abs(x - 0.5) < half:
                shade = road
                for lane in (-1 / 3, 1 / 3):
                    if abs(x - 0.5 - lane * half) < 0.004 + 0.012 * t:
                        shade = line
                if (x - 0.5) ** 2 / 0.06 + (y - 0.84) ** 2 / 0.004 < 1:
                    shade = gold
        return runner_at(x, y) or shade

    samples = 2
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    total = [a + b for a, b in zip(total, c)]
            row += bytes(round(v / samples ** 2) for v in total)
        rows.append(bytes(row))
    return png(size, size, rows)


def main():
    program, page, site = (Path(a) for a in sys.argv[1:4])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    names = {}  # the name the page asks for -> the name on the site

    def put(name, data):
        names[name] = hashed_name(name, data)
        (site / names[name]).write_bytes(data)

    sizes = {}
    for name in ("crowdrun.js", "crowdrun.wasm", "crowdrun.data"):
        data = (program / name).read_bytes()
        sizes[name] = len(data)
        put(name, data)
    for size in (192, 512):
        put(f"icon-{size}.png", icon(size))
    put("apple-touch-icon.png", icon(180))

    manifest = json.loads((page / "manifest.webmanifest").read_text())
    manifest["icons"] = [{"src": names[f"icon-{s}.png"], "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
                         for s in (192, 512)]
    put("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    downloads = {name: {"url": names[name], "size": sizes[name]} for name in sizes}
    page_html = (page / "index.html").read_text()
    page_html = (page_html.replace("@MANIFEST@", names["manifest.webmanifest"])
                 .replace("@APPLE_TOUCH_ICON@", names["apple-touch-icon.png"])
                 .replace("@DOWNLOADS@", json.dumps(downloads)))
    (site / "index.html").write_text(page_html)

    # The worker's cache is named after everything it holds, so a new build
    # is a new worker that fills a new cache and drops the old one.
    cached = ["./"] + sorted(names.values())
    build = hashlib.sha256(("".join(cached) + page_html).encode()).hexdigest()[:12]
    worker = (page / "sw.js").read_text().replace("@BUILD@", build).replace("@FILES@", json.dumps(cached))
    (site / "sw.js").write_text(worker)

    for path in sorted(site.iterdir()):
        subprocess.run(["brotli", "-q", "11", "-k", "-f", str(path)], check=True)
        subprocess.run(["gzip", "-9", "-n", "-k", "-f", str(path)], check=True)


if __name__ == "__main__":
    main()
