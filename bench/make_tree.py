#!/usr/bin/env python3
"""Build the deterministic folder tree that the scan benchmark counts.

The tree imitates a user's disk: folders 1 to 8 levels deep with uneven fan-out, a few folders
holding thousands of files, many small ones, a weighted mix of extensions (upper-case variants, dot
files, names with two dots, blanks, names ending in a dot, names that are not UTF-8). Sizes follow
each kind's usual range; files of a few hundred bytes get real contents, every larger size is made
sparse with ftruncate, so the tree holds terabytes of apparent size in little disk space.

The same seed and version always give the same names and sizes. A marker file at the top records
both, so a second call with the same arguments returns at once.
"""

import argparse
import hashlib
import math
import os
import random
import shutil
import sys
import time

# Bump whenever the shape of the output changes, so stale trees get rebuilt.
VERSION = 2
MARKER = ".quenlark-bench-tree"
DEFAULT_ROOT = "/tmp/quenlark-bench-tree"

MAX_DEPTH = 8
# Share of the folders at each depth below the top (depth 1 is the top level).
DEPTH_WEIGHTS = [0.0015, 0.02, 0.08, 0.17, 0.23, 0.22, 0.16, 0.1185]

# Files at most this large are written with real bytes; larger ones are sparse (no data blocks).
REAL_CONTENT_LIMIT = 512

# Kind: (median size in bytes, weight in the mixed theme). "" is the no-extension kind.
KINDS = {
    "jpg": (1_500_000, 9), "png": (40_000, 7), "txt": (2_500, 9), "c": (9_000, 6),
    "h": (3_000, 6), "cpp": (14_000, 5), "js": (9_000, 8), "json": (1_800, 5),
    "html": (16_000, 4), "md": (3_500, 4), "py": (6_000, 5), "pdf": (350_000, 3),
    "mp3": (5_000_000, 2), "gz": (250_000, 2), "o": (22_000, 4), "so": (400_000, 1),
    "log": (60_000, 3), "": (3_000, 5), "css": (7_000, 2), "xml": (5_000, 2),
    "csv": (30_000, 1), "mkv": (900_000_000, 0.2), "iso": (700_000_000, 0.05),
    "zip": (2_000_000, 1), "sh": (1_200, 1), "java": (8_000, 1), "svg": (6_000, 1),
}

# Folder themes: kind weights that override the mixed weights (the rest keep a small share).
THEMES = {
    "mixed": {},
    "photos": {"jpg": 70, "png": 8, "": 0.5, "txt": 0.5, "mkv": 1},
    "source": {"c": 20, "h": 22, "cpp": 18, "o": 12, "py": 5, "md": 2, "": 6, "txt": 2, "sh": 2},
    "web": {"js": 35, "json": 15, "html": 10, "css": 10, "png": 8, "svg": 5, "md": 3, "": 2},
    "docs": {"pdf": 25, "txt": 25, "md": 15, "html": 5, "csv": 5, "png": 5, "": 3, "zip": 2},
    "music": {"mp3": 80, "jpg": 5, "txt": 1, "": 0.3},
    "logs": {"log": 60, "gz": 30, "txt": 3, "": 5},
    "objects": {"": 95, "gz": 1},
}
THEME_WEIGHTS = {"mixed": 30, "photos": 10, "source": 20, "web": 14, "docs": 12, "music": 5,
                 "logs": 6, "objects": 3}

FOLDER_WORDS = [
    "src", "lib", "include", "docs", "images", "Photos", "Music", "build", "test", "tests",
    "assets", "data", "tmp", "cache", "config", "scripts", "tools", "vendor", "node_modules",
    "modules", "backup", "old", "new", "archive", "2019", "2020", "2021", "2022", "2023",
    "Downloads", "Desktop", "My Documents", "Projects", "work", "share", "bin", "obj", "out",
    "release", "debug", "v1.2", "v2.0.1", "examples", "samples", "res", "icons", "fonts", "locale",
    "Урок", "写真", "résumés", "Ñandú", "dist", "public", "static", "pkg", "internal", "api",
]
STEM_WORDS = [
    "main", "util", "index", "README", "report", "notes", "photo", "IMG", "DSC", "track", "song",
    "invoice", "draft", "final", "config", "setup", "test", "data", "image", "icon", "logo",
    "module", "parser", "lexer", "server", "client", "widget", "view", "model", "helper", "core",
    "app", "style", "bundle", "vendor", "chunk", "page", "chapter", "letter", "summary", "table",
    "résumé", "写真", "Отчёт", "naïve", "übersicht", "Screenshot", "Recording", "backup", "part",
]
# Names that are not valid UTF-8: Latin-1 text, code page 932 text (one with a 0x5C trail byte,
# which a careless path split would take for a backslash) and stray bytes.
RAW_STEMS = [
    b"caf\xe9", b"r\xe9sum\xe9", b"\x83e\x83X\x83g", b"\x95\x5c", b"\x8c\x8e\x95\xf1",
    b"bad\xff\xfename", b"\xc3(", b"x\xa0y", b"\xe9t\xe9 photo",
]
NO_EXT_NAMES = [b"Makefile", b"README", b"LICENSE", b"Dockerfile", b"CHANGELOG", b"configure",
                b"INSTALL", b"AUTHORS", b"run", b"core"]
DOT_FILES = [b".gitignore", b".profile", b".bashrc", b".env", b".DS_Store", b".editorconfig",
             b".npmrc", b".clang-format", b".Xresources", b".hidden.tar.gz"]
# Names with two dots, by kind: the extension stays the last part.
DOUBLE_DOT = {
    "gz": [b".tar.gz", b".log.gz", b".json.gz"], "js": [b".min.js", b".test.js", b".bundle.js"],
    "log": [b".2023-01-01.log", b".old.log"], "css": [b".min.css"], "txt": [b".backup.txt"],
    "json": [b".lock.json", b".schema.json"], "o": [b".cpp.o", b".c.o"], "zip": [b".tar.zip"],
}


class Tree:
    """The plan of the tree: folders (path bytes, depth) and files (folder index, name, size)."""

    def __init__(self, seed, nfolders, nfiles, nlarge):
        self.rng = random.Random(seed)
        self.nfolders = nfolders
        self.nfiles = nfiles
        self.nlarge = nlarge
        self.folders = [b""]  # relative paths; index 0 is the top itself
        self.depth = [0]
        self.theme = ["mixed"]
        self.files = []  # (folder index, name bytes, size)

    def plan(self):
        self._plan_folders()
        self._plan_files()
        self._plan_large_sizes()

    def _choice_weighted(self, table):
        keys = list(table)
        return self.rng.choices(keys, weights=[table[k] for k in keys])[0]

    def _plan_folders(self):
        rng = self.rng
        counts = [max(1, round(self.nfolders * w)) for w in DEPTH_WEIGHTS]
        counts[-1] += self.nfolders - sum(counts)
        names_in = [set()]
        previous = [0]
        for depth, count in enumerate(counts, start=1):
            # Preferential attachment (a Chinese restaurant process): a few parents get many
            # children, many get one or none, so the fan-out is uneven as on a real disk.
            alpha = 0.8
            chosen = []
            level = []
            for _ in range(count):
                if not chosen or rng.random() < alpha * len(previous) / (alpha * len(previous) + len(chosen)):
                    parent = previous[rng.randrange(len(previous))]
                else:
                    parent = chosen[rng.randrange(len(chosen))]
                chosen.append(parent)
                name = self._folder_name(names_in[parent])
                index = len(self.folders)
                self.folders.append(self.folders[parent] + b"/" + name if parent else name)
                self.depth.append(depth)
                inherited = rng.random() < 0.7 and parent != 0
                self.theme.append(self.theme[parent] if inherited else self._choice_weighted(THEME_WEIGHTS))
                names_in.append(set())
                level.append(index)
            previous = level

    def _folder_name(self, taken):
        rng = self.rng
        r = rng.random()
        if r < 0.004:
            base = RAW_STEMS[rng.randrange(len(RAW_STEMS))]
        elif r < 0.6:
            base = FOLDER_WORDS[rng.randrange(len(FOLDER_WORDS))].encode()
        else:
            base = ("%s%d" % (STEM_WORDS[rng.randrange(len(STEM_WORDS))], rng.randrange(1000))).encode()
        return self._unique(base, b"", taken)

    @staticmethod
    def _unique(base, suffix, taken):
        name = base + suffix
        n = 1
        while name in taken:
            n += 1
            name = base + b"_%d" % n + suffix
        taken.add(name)
        return name

    def _plan_files(self):
        rng = self.rng
        nf = len(self.folders)
        # A few big folders with thousands of files each, at depth 2 or more.
        big_sizes = [max(1, n * self.nfiles // 300_000)
                     for n in (8000, 6000, 5000, 4000, 3000, 3000, 2500, 2000, 1500, 1000)]
        big_themes = ["photos", "logs", "objects", "web", "photos", "source", "music", "docs", "web", "mixed"]
        candidates = [i for i in range(1, nf) if self.depth[i] >= 2]
        big = rng.sample(candidates, len(big_sizes))
        per_folder = [0] * nf
        for i, n, theme in zip(big, big_sizes, big_themes):
            per_folder[i] = n
            self.theme[i] = theme
        # The rest: a long-tailed share per folder; some folders hold only folders.
        remaining = self.nfiles - sum(big_sizes)
        weights = [0.0] * nf
        for i in range(nf):
            if per_folder[i] == 0 and rng.random() > 0.12:
                weights[i] = rng.lognormvariate(0.0, 1.1)
        total = sum(weights)
        shares = [remaining * w / total for w in weights]
        for i in range(nf):
            per_folder[i] += int(shares[i])
        left = self.nfiles - sum(per_folder)
        by_remainder = sorted(range(nf), key=lambda i: (-(shares[i] - int(shares[i])), i))
        for i in by_remainder[:left]:
            per_folder[i] += 1

        theme_tables = {}
        for theme, override in THEMES.items():
            table = {k: (override.get(k, 0.02 * w) if override else w) for k, (_, w) in KINDS.items()}
            theme_tables[theme] = (list(table), [table[k] for k in table])
        for i in range(nf):
            kinds, kind_weights = theme_tables[self.theme[i]]
            taken = set()
            upper_share = 0.35 if self.theme[i] == "photos" else 0.03
            for kind in rng.choices(kinds, weights=kind_weights, k=per_folder[i]):
                name = self._file_name(kind, taken, upper_share)
                self.files.append((i, name, self._size(kind)))

    def _file_name(self, kind, taken, upper_share):
        rng = self.rng
        r = rng.random()
        if r < 0.003:
            stem = RAW_STEMS[rng.randrange(len(RAW_STEMS))]
        elif r < 0.06:
            # Names with blanks.
            stem = ("%s %s %d" % (STEM_WORDS[rng.randrange(len(STEM_WORDS))],
                                  STEM_WORDS[rng.randrange(len(STEM_WORDS))], rng.randrange(100))).encode()
        elif kind == "" and rng.random() < 0.5:
            stem = b"%040x" % rng.getrandbits(160)  # object-store style hash names
        else:
            stem = ("%s_%04d" % (STEM_WORDS[rng.randrange(len(STEM_WORDS))], rng.randrange(10000))).encode()

        if kind == "":
            r = rng.random()
            # Fixed names appear once per folder; a second draw takes the plain stem instead.
            fixed = None
            if r < 0.08:
                fixed = DOT_FILES[rng.randrange(len(DOT_FILES))]
            elif r < 0.2:
                fixed = NO_EXT_NAMES[rng.randrange(len(NO_EXT_NAMES))]
            if fixed is not None and fixed not in taken:
                taken.add(fixed)
                return fixed
            if r < 0.23:
                return self._unique(stem, b".", taken)  # ends with a dot: the empty extension
            return self._unique(stem, b"", taken)

        ext = kind.encode()
        r = rng.random()
        if r < upper_share:
            ext = ext.upper()
        elif r < upper_share + 0.005:
            ext = ext[:1].upper() + ext[1:]
        if kind in DOUBLE_DOT and rng.random() < 0.3:
            middle = DOUBLE_DOT[kind][rng.randrange(len(DOUBLE_DOT[kind]))]
            return self._unique(stem, middle[: middle.rfind(b".") + 1] + ext, taken)
        if rng.random() < 0.002:
            return self._unique(b"", b"." + ext, taken)  # a dot file whose extension is a kind
        return self._unique(stem, b"." + ext, taken)

    def _size(self, kind):
        rng = self.rng
        if rng.random() < 0.02:
            return 0
        median = KINDS[kind][0]
        return min(int(rng.lognormvariate(math.log(median), 1.3)), 1_900_000_000)

    def _plan_large_sizes(self):
        # A few hundred files of 2 to 6 GB, plus sizes on both sides of 2^31 and 2^32, so that any
        # 32-bit sum or field would show.
        rng = self.rng
        picks = rng.sample(range(len(self.files)), self.nlarge + 6)
        edges = [2**31 - 1, 2**31, 2**32 - 1, 2**32, 2**32 + 1, 2**33 + 7]
        for n, index in enumerate(picks):
            size = edges[n] if n < len(edges) else rng.randrange(2 * 10**9, 6 * 10**9)
            folder, name, _ = self.files[index]
            self.files[index] = (folder, name, size)


def digest_of(tree):
    h = hashlib.sha256()
    for path in tree.folders[1:]:
        h.update(b"d " + path + b"\n")
    for folder, name, size in tree.files:
        h.update(b"f %d " % size + tree.folders[folder] + b"/" + name + b"\n")
    return h.hexdigest()[:16]


def read_marker(root):
    try:
        with open(os.path.join(root, MARKER), "rb") as f:
            text = f.read().decode("ascii", "replace")
    except OSError:
        return None
    return dict(part.split("=", 1) for part in text.split() if "=" in part)


def write_marker(root, fields):
    text = " ".join("%s=%s" % kv for kv in fields.items()) + "\n"
    with open(os.path.join(root, MARKER), "wb") as f:
        f.write(text.encode("ascii"))


def build(tree, root):
    rootb = os.fsencode(root)
    for path in tree.folders[1:]:
        os.mkdir(rootb + b"/" + path)
    flags = os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC
    current, dfd = None, None
    real_bytes = 0
    for folder, name, size in tree.files:
        if folder != current:
            if dfd is not None:
                os.close(dfd)
            path = rootb + b"/" + tree.folders[folder] if folder else rootb
            dfd = os.open(path, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
            current = folder
        fd = os.open(name, flags, 0o644, dir_fd=dfd)
        try:
            if size <= REAL_CONTENT_LIMIT:
                if size:
                    os.write(fd, (b"%s %d\n" % (name, size) * (size // 8 + 1))[:size])
                    real_bytes += size
            else:
                os.ftruncate(fd, size)
        finally:
            os.close(fd)
    if dfd is not None:
        os.close(dfd)
    return real_bytes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=DEFAULT_ROOT, help="folder to build (default %(default)s)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default %(default)s)")
    parser.add_argument("--files", type=int, default=300_000, help="number of files (default %(default)s)")
    parser.add_argument("--folders", type=int, default=20_000, help="number of folders (default %(default)s)")
    parser.add_argument("--large", type=int, default=300, help="number of 2-6 GB sparse files (default %(default)s)")
    parser.add_argument("--force", action="store_true", help="rebuild even when the marker matches")
    args = parser.parse_args()
    if args.folders < 100 or args.files < 1000 or args.large < 0 or args.large + 6 > args.files:
        parser.error("need at least 100 folders, 1000 files, and fewer large files than files")

    root = os.path.abspath(args.root)
    wanted = {"version": str(VERSION), "seed": str(args.seed), "files": str(args.files),
              "folders": str(args.folders), "large": str(args.large)}
    marker = read_marker(root)
    if marker and not args.force and marker.get("state") == "complete" and \
            all(marker.get(k) == v for k, v in wanted.items()):
        print("tree %s is up to date (seed %s, version %s): %s files, %s folders, digest %s"
              % (root, args.seed, VERSION, marker["files"], marker["folders"], marker.get("digest")))
        return 0

    if os.path.lexists(root):
        if marker is not None:
            shutil.rmtree(root)
        elif os.path.isdir(root) and not os.listdir(root):
            os.rmdir(root)
        else:
            print("%s exists and is not a benchmark tree (no %s); not touching it"
                  % (root, MARKER), file=sys.stderr)
            return 2

    start = time.monotonic()
    tree = Tree(args.seed, args.folders, args.files, args.large)
    tree.plan()
    digest = digest_of(tree)
    os.makedirs(root)
    # Written first so that an interrupted build is recognised as ours and replaced next time.
    write_marker(root, dict(wanted, state="building"))
    real_bytes = build(tree, root)
    write_marker(root, dict(wanted, digest=digest, state="complete"))
    apparent = sum(size for _, _, size in tree.files)
    print("built %s in %.1f s: %d files (and the marker file), %d folders, depth 1-%d, digest %s"
          % (root, time.monotonic() - start, len(tree.files), len(tree.folders) - 1, max(tree.depth), digest))
    print("apparent size %.1f GiB, of which %d bytes written; the rest is sparse"
          % (apparent / 2**30, real_bytes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
