#!/usr/bin/env python3
"""The page's asset pack, made from the desktop's, and the list of the files the page fetches.

  web_pack.py pack PACK OUT LATER_DATA LATER_INDEX [JOBS]
      Writes OUT/first (the files the first frame needs, packaged into klondike.data) and
      LATER_DATA + LATER_INDEX (the rest, which the page fetches once its first frame is shown).
      Pictures are recompressed: the table's losslessly (their pixels stay those of the desktop
      pack), the others quantised to a palette where that keeps them close to the original. For
      every picture of the later part OUT/first holds the start of its file, so that its size is
      known before its pixels arrive.
  web_pack.py files DIR NAME...
      Writes DIR/files.json: the page's files in the order it fetches them, with their sizes.
"""
import concurrent.futures
import fnmatch
import json
import os
import shutil
import subprocess
import sys
import tempfile

# What the first frame shows (the table, its cards and bar), the first start's question and the
# card sounds; everything else (help and options pages, the play menu's and the win's pictures,
# the music and the win's sounds) comes after the first frame.
FIRST = ["SolitaireType-0001-default.*", "bg/*", "frm/fc_bar.png", "frm/setting_dialog*.png",
         "bt/help.png", "bt/hint.png", "bt/game.png", "bt/redo.png", "bt/setting.png", "audio/*"]
# Pictures kept pixel for pixel: those of the table, which the browser tests compare with the
# desktop's drawing of the same frame.
EXACT = ["SolitaireType-0001-default.png", "bg/*", "frm/fc_bar.png", "bt/help.png",
         "bt/hint.png", "bt/game.png", "bt/redo.png", "bt/setting.png"]
# The quantised picture's least quality (pngquant's 0 to 100); a picture that would fall below it
# stays lossless.
QUALITY = "90-100"
LEFT_OUT = ["README.md", ".stamp"]


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def recompress(source, target, exact):
    """Writes the smallest of the picture's lossless and (unless exact) quantised encodings."""
    with tempfile.TemporaryDirectory() as work:
        candidates = [source]
        lossless = os.path.join(work, "lossless.png")
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", lossless, source],
                       check=True)
        candidates.append(lossless)
        if not exact:
            quantised = os.path.join(work, "quantised.png")
            run = subprocess.run(["pngquant", "--quality=" + QUALITY, "--speed", "1", "--strip",
                                  "--output", quantised, source])
            if run.returncode == 0:  # 99: the quality cannot be reached
                packed = os.path.join(work, "quantised-packed.png")
                subprocess.run(["optipng", "-quiet", "-o2", "-out", packed, quantised], check=True)
                candidates.append(packed)
        shutil.copyfile(min(candidates, key=os.path.getsize), target)


def header(path):
    """The start of a PNG or JPEG file up to the end of the part that gives its size."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return data[:33]  # signature and IHDR
    if data.startswith(b"\xff\xd8"):
        at = 2
        while at + 4 <= len(data) and data[at] == 0xFF:
            marker = data[at + 1]
            length = int.from_bytes(data[at + 2:at + 4], "big")
            at += 2 + length
            if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
                return data[:at]
    return None


def make_pack(pack, out, later_data, later_index, jobs):
    first = os.path.join(out, "first")
    shutil.rmtree(first, ignore_errors=True)
    os.makedirs(first)
    names = sorted(os.path.relpath(os.path.join(d, f), pack)
                   for d, _, files in os.walk(pack) for f in files)
    names = [n for n in names if n not in LEFT_OUT]
    staged = os.path.join(out, "staged")
    shutil.rmtree(staged, ignore_errors=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        work = []
        for name in names:
            target = os.path.join(staged, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            source = os.path.join(pack, name)
            if name.endswith(".png"):
                work.append(pool.submit(recompress, source, target, matches(name, EXACT)))
            else:
                shutil.copyfile(source, target)
        for job in work:
            job.result()
    index = []
    offset = 0
    with open(later_data, "wb") as data:
        for name in names:
            staged_file = os.path.join(staged, name)
            target = os.path.join(first, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if matches(name, FIRST):
                shutil.copyfile(staged_file, target)
                continue
            with open(staged_file, "rb") as f:
                body = f.read()
            data.write(body)
            index.append({"name": name, "offset": offset, "bytes": len(body)})
            offset += len(body)
            start = header(staged_file)
            if start is not None:
                with open(target, "wb") as f:
                    f.write(start)
    with open(later_index, "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
    shutil.rmtree(staged)


def write_files(directory, names):
    files = [{"name": n, "bytes": os.path.getsize(os.path.join(directory, n))} for n in names]
    with open(os.path.join(directory, "files.json"), "w") as f:
        json.dump(files, f, indent=1)
        f.write("\n")


def main(argv):
    if len(argv) >= 5 and argv[0] == "pack":
        jobs = int(argv[5]) if len(argv) > 5 else os.cpu_count()
        make_pack(argv[1], argv[2], argv[3], argv[4], max(1, jobs))
        return 0
    if len(argv) >= 3 and argv[0] == "files":
        write_files(argv[1], argv[2:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
