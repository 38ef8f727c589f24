#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts the page together: the template, Form1's markup and style written from
the layout table, PT Sans cut down to what the page can draw and embedded as
WOFF2, the glue, the module's code and its WebAssembly. Each inline script
and the style are allowed by their hashes in the Content-Security-Policy,
which forbids everything else."""

import argparse
import base64
import hashlib
import io
import os
import re
import zlib

from fontTools import subset

def font_woff2(path, text, family):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False  # Chromium hints for itself; the instructions only cost bytes
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    # The licence lets a modified font go out only under another name.
    for record in font["name"].names:
        name = record.toUnicode()
        renamed = name.replace("PT Sans", family).replace("PTSans", family.replace(" ", ""))
        if renamed != name:
            record.string = renamed
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def font_notice(copyright_file):
    """The copyright line and the licence of the font's files, as Debian ships them."""
    with open(copyright_file, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    for stanza in stanzas:
        if stanza.startswith("Files: *"):
            lines = []
            for line in stanza.splitlines()[1:]:
                line = line[1:] if line.startswith(" ") else line
                lines.append("" if line == "." else line)
            return "\n".join(lines).replace("--", "- -")
    raise SystemExit(f"no licence for the font's files in {copyright_file}")


def deflated(data):
    """Raw DEFLATE at zlib's best, as base64 text; the same bytes every time."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return base64.b64encode(packer.compress(data) + packer.flush()).decode("ascii")


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("template", "markup", "css", "inflate", "glue", "module", "wasm", "font",
                 "font-copyright", "version", "output"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    markup = lambda name: read(os.path.join(args.markup, name))

    # Every character the program draws, and every one a pupil may type, in
    # the face the page's style names first.
    css = read(args.css)
    family = re.search(r'font-family:\s*"([^"]+)"', css).group(1)
    text = markup("drawn-texts.txt").replace("\n", "")
    font = base64.b64encode(font_woff2(args.font, text, family)).decode("ascii")
    style = ("\n@font-face { font-family: \"%s\"; font-display: block;\n"
             "  src: url(data:font/woff2;base64,%s) format(\"woff2\"); }\n" % (family, font) +
             css + markup("form1.css"))
    # The glue unpacks the module with the inflater, which it is run with.
    glue = read(args.inflate) + "\n" + read(args.glue)
    module = read(args.module)
    # The end of a script element ends it, whatever the script meant, and a
    # comment's start in a script changes where the parser finds its end. Only
    # the glue is parsed as the page's text: the module goes in as base64.
    if re.search(r"</script|<!--", glue, re.IGNORECASE):
        raise SystemExit("the glue holds </script or <!--")
    csp = "; ".join([
        "default-src 'none'",
        # The module's WebAssembly is compiled from bytes in the page.
        f"script-src {csp_hash(glue)} {csp_hash(module)} 'wasm-unsafe-eval'",
        f"style-src {csp_hash(style)}",
        "font-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    parts = {
        "CSP": csp,
        "VERSION": args.version,
        "TITLE": markup("title.txt"),
        "FONT_NOTICE": font_notice(args.font_copyright),
        "STYLE": style,
        "FORM1": markup("form1-tag.html"),
        "CONTROLS": markup("controls.html"),
        "FAILURE": markup("failure.html"),
        "GLUE": glue,
        # The module's code and bytes, compressed: fewer bytes for the browser
        # to read before it draws the window. Its code is allowed by the hash
        # of the text the glue unpacks.
        "MODULE_DEFLATED": deflated(module.encode("utf-8")),
        "WASM_DEFLATED": deflated(read(args.wasm, "rb")),
    }
    page = re.sub(r"@([A-Z0-9_]+)@", lambda m: parts[m.group(1)], read(args.template))
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
