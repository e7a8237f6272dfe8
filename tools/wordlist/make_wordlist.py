#!/usr/bin/env python3
"""Makes the word filter's list (assets/Resources/SensitiveWord/WordList.txt) from the npm package
`naughty-words` (the List of Dirty, Naughty, Obscene and Otherwise Bad Words, CC-BY-4.0), for the game's
interface languages, with the licence and a README beside it.

    cd /tmp && npm pack naughty-words@1.2.0
    python3 tools/wordlist/make_wordlist.py /tmp/naughty-words-1.2.0.tgz

Reads only the tarball: no network. The same tarball always gives the same bytes (--check compares
instead of writing). The list is one line of entries separated by "@", longest first, so that a word is
masked whole before a shorter word inside it is tried.
"""
import argparse
import hashlib
import io
import json
import os
import sys
import tarfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Resources", "SensitiveWord")
LIST_NAME = "WordList.txt"
LICENSE_NAME = "LICENSE-naughty-words.txt"
README_NAME = "README.md"
SEPARATOR = "@"

# The game's interface languages (the members of a localized text) and the package's list for each.
LANGUAGES = [
    ("English", "en"),
    ("Chinese", "zh"),
    ("ChineseTraditional", None),
    ("Korean", "ko"),
    ("Japanese", "ja"),
    ("German", "de"),
    ("Portuguese", "pt"),
]


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def read_package(tarball):
    with open(tarball, "rb") as f:
        data = f.read()
    files = {}
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as tar:
        for member in tar.getmembers():
            if member.isfile() and member.name.startswith("package/"):
                files[member.name[len("package/"):]] = tar.extractfile(member).read()
    if "package.json" not in files:
        sys.exit(f"{tarball}: not an npm package (no package/package.json)")
    meta = json.loads(files["package.json"].decode("utf-8"))
    if meta.get("name") != "naughty-words":
        sys.exit(f"{tarball}: package {meta.get('name')!r}, expected 'naughty-words'")
    if meta.get("license") != "CC-BY-4.0":
        sys.exit(f"{tarball}: licence {meta.get('license')!r}, expected 'CC-BY-4.0'")
    if "LICENSE" not in files:
        sys.exit(f"{tarball}: no LICENSE file")
    return meta, files, hashlib.sha1(data).hexdigest()


def copyright_line(files):
    # The package names its copyright holder at the end of its README.
    for line in files.get("README.md", b"").decode("utf-8").splitlines():
        if line.startswith("\u00a9"):
            return line.strip()
    sys.exit("the package's README names no copyright holder (a line starting with \u00a9)")


def license_text(meta, files):
    head = [
        "The List of Dirty, Naughty, Obscene, and Otherwise Bad Words",
        f"npm package naughty-words {meta['version']}",
        "https://github.com/LDNOOBW/List-of-Dirty-Naughty-Obscene-and-Otherwise-Bad-Words",
        copyright_line(files),
        "Licensed under the Creative Commons Attribution 4.0 International licence (CC-BY-4.0), below.",
        f"Modified for this game: see {README_NAME} beside this file.",
        "",
        "",
    ]
    return "\n".join(head).encode("utf-8") + files["LICENSE"]


def words_of(files, code):
    name = code + ".json"
    if name not in files:
        sys.exit(f"the package has no {name}")
    words = json.loads(files[name].decode("utf-8"))
    if not isinstance(words, list) or not all(isinstance(w, str) for w in words):
        sys.exit(f"{name}: not a list of strings")
    return words


def build(meta, files, sha1):
    seen = set()
    entries = []
    counts = []
    skipped = []
    for language, code in LANGUAGES:
        if code is None:
            counts.append((language, None, 0))
            continue
        added = 0
        for raw in words_of(files, code):
            word = unicodedata.normalize("NFC", raw.strip())
            if not word:
                continue
            if SEPARATOR in word:
                skipped.append((code, raw))  # it would split into two entries
                continue
            if word in seen:
                continue
            seen.add(word)
            entries.append(word)
            added += 1
        counts.append((language, code, added))
    # Longest first (in UTF-16 units, as the filter masks), then by code point: a fixed order.
    entries.sort(key=lambda w: (-utf16_length(w), w))
    word_list = SEPARATOR.join(entries) + "\n"
    return word_list, readme(meta, sha1, counts, len(entries), skipped, copyright_line(files))


def readme(meta, sha1, counts, total, skipped, copyright):
    version = meta["version"]
    rows = []
    for language, code, added in counts:
        if code is None:
            rows.append(f"| {language} | none | 0 |")
        else:
            rows.append(f"| {language} | `{code}.json` | {added} |")
    lines = [
        "# The word filter's list",
        "",
        f"`{LIST_NAME}` is the list `SensitiveWord` masks in a text: {total} entries separated by \"@\" on one",
        "line, longest first, so that a word is masked whole before a shorter word inside it is tried.",
        "",
        "## Source",
        "",
        "The List of Dirty, Naughty, Obscene and Otherwise Bad Words, as the npm package",
        f"[`naughty-words`](https://www.npmjs.com/package/naughty-words) {version}",
        f"(tarball sha1 `{sha1}`),",
        "from <https://github.com/LDNOOBW/List-of-Dirty-Naughty-Obscene-and-Otherwise-Bad-Words>,",
        f"{copyright}, licensed under the Creative Commons Attribution 4.0 International licence",
        f"(CC-BY-4.0); its text is in `{LICENSE_NAME}`.",
        "",
        "Changes made: the lists of the game's languages are joined into one, entries are trimmed and put in",
        "Unicode NFC, repeats are dropped and the order is changed (longest first); no word is added.",
        "",
        "| Interface language | Package list | Entries |",
        "|---|---|---|",
        *rows,
        "",
        "ChineseTraditional: the package has no list for traditional Chinese, so none is made. The",
        "Chinese list holds a few traditional and Cantonese forms, which are masked in any text.",
        "",
        "## What to expect",
        "",
        "Every entry is masked wherever it occurs, inside other words too, and only with the case it is",
        "listed in (the lists are lower case): \"class\" loses its \"ass\", \"title\" its \"tit\", the",
        "Portuguese list masks \"comer\" and \"cerveja\", while \"Fuck\" passes.",
        "",
        "## Regenerating",
        "",
        "```",
        f"cd /tmp && npm pack naughty-words@{version}",
        f"python3 tools/wordlist/make_wordlist.py /tmp/naughty-words-{version}.tgz",
        "```",
        "",
        "The same package version gives the same bytes; `--check` reports a difference instead of writing.",
        "`tools/wordlist/test_make_wordlist.py` checks the tool on a small package of its own.",
    ]
    if skipped:
        lines += ["", "Left out (they hold the separator \"@\"): " + ", ".join(f"{c}: {w!r}" for c, w in skipped)]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tarball", help="naughty-words-<version>.tgz from `npm pack naughty-words`")
    parser.add_argument("--out", default=OUT, help="folder of the list (default: %(default)s)")
    parser.add_argument("--check", action="store_true", help="compare with the files there instead of writing")
    args = parser.parse_args()

    meta, files, sha1 = read_package(args.tarball)
    word_list, readme_text = build(meta, files, sha1)
    outputs = {
        LIST_NAME: word_list.encode("utf-8"),
        LICENSE_NAME: license_text(meta, files),
        README_NAME: readme_text.encode("utf-8"),
    }
    if args.check:
        stale = []
        for name, data in outputs.items():
            path = os.path.join(args.out, name)
            if not os.path.exists(path):
                stale.append(name)
                continue
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        if stale:
            sys.exit("differs from the package: " + ", ".join(stale))
        print(f"{args.out}: up to date with naughty-words {meta['version']}")
        return
    os.makedirs(args.out, exist_ok=True)
    for name, data in outputs.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
    print(f"{args.out}: {word_list.count(SEPARATOR) + 1} entries from naughty-words {meta['version']}")


if __name__ == "__main__":
    main()
