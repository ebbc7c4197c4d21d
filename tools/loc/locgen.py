#!/usr/bin/env python3
"""Writes the locale files assets/<locale>.xml from the catalogue in
tools/loc/catalog/<Bundle>.tsv, and checks that they are up to date.

Catalogue: one file per bundle, one line per key, tab-separated:
    key  en_US  da_DK  de_DE  es_ES  fr_FR  it_IT  ja_JP  ko_KR  nb_NO  pt_BR  sv_SE  tr_TR  zh_TW
A cell is the text as the locale file writes it ("{nl}" for a line break,
attribute words inside placeholders), optionally with
    "@fem " (or @masc, @common, @neuter) in front: the key's gender, and
    "||index=text" after it, once per variation: index a number for a
    message variation, attribute words joined by "_" for a noun variation.
Lines starting with "#" are comments.

Adding a key: add one line to the bundle's .tsv with every locale's text,
then run `tools/loc/locgen.py` (writes the files) and the tests
(`test_QLocalization` checks keys, placeholders and hashes of every locale).
`tools/loc/locgen.py --check` fails when a locale file is out of date.
"""
import hashlib
import os
import sys
from xml.sax.saxutils import escape, quoteattr

LOCALES = ["en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR",
           "nb_NO", "pt_BR", "sv_SE", "tr_TR", "zh_TW"]
BUNDLES = ["Dialogs", "Main", "Items", "Feeds", "PowerUpTips", "Achievements", "Requests",
           "QLocDateTimeFormats"]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CATALOG = os.path.join(ROOT, "tools", "loc", "catalog")
ASSETS = os.path.join(ROOT, "assets")


def parse_cell(cell):
    gender = None
    if cell.startswith("@"):
        head, _, cell = cell.partition(" ")
        gender = head[1:]
    parts = cell.split("||")
    variations = []
    for p in parts[1:]:
        index, _, text = p.partition("=")
        variations.append((index, text))
    return gender, parts[0], variations


def read_catalog():
    bundles = []
    for name in BUNDLES:
        path = os.path.join(CATALOG, name + ".tsv")
        rows = []
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                cells = line.split("\t")
                if len(cells) != len(LOCALES) + 1:
                    sys.exit(f"{path}:{n}: {len(cells)} cells, expected {len(LOCALES) + 1}")
                rows.append(cells)
        bundles.append((name, rows))
    return bundles


def render(locale, bundles):
    li = LOCALES.index(locale) + 1
    out = ['<?xml version="1.0" encoding="UTF-8"?>', f'<strings locale="{locale}" revision="">']
    for name, rows in bundles:
        out.append(f"  <pkg name={quoteattr(name)}>")
        for cells in rows:
            key = cells[0]
            _, english, _ = parse_cell(cells[1])
            digest = hashlib.md5(english.encode("utf-8")).hexdigest()
            gender, text, variations = parse_cell(cells[li])
            attrs = f"key={quoteattr(key)} hash=\"{digest}\""
            if gender:
                attrs += f" gender={quoteattr(gender)}"
            out.append(f"    <string {attrs}>")
            out.append(f"      <original>{escape(text)}</original>")
            for index, vtext in variations:
                out.append(f"      <variation index={quoteattr(index)}>{escape(vtext)}</variation>")
            out.append("    </string>")
        out.append("  </pkg>")
    out.append("</strings>")
    return "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv
    bundles = read_catalog()
    stale = []
    for locale in LOCALES:
        path = os.path.join(ASSETS, locale + ".xml")
        text = render(locale, bundles)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        sys.exit("out of date: " + ", ".join(stale) + " (run tools/loc/locgen.py)")


if __name__ == "__main__":
    main()
