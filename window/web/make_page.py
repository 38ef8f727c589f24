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


def base64_text(data):
    return base64.b64encode(data).decode("ascii")


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def read(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
        return f.read()


def arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("template", "markup", "css", "glue", "module", "wasm", "font", "font-copyright",
                 "version", "output"):
        parser.add_argument("--" + name, required=True)
    return parser.parse_args()


def style(args, markup):
    """The page's style: the font, cut down to every character the program
    draws and every one a pupil may type, under the family the style names
    first; the page's own style; Form1's, written from the layout table."""
    css = read(args.css)
    family = re.search(r'font-family:\s*"([^"]+)"', css).group(1)
    text = markup("drawn-texts.txt").replace("\n", "")
    font = base64_text(font_woff2(args.font, text, family))
    return ("\n@font-face { font-family: \"%s\"; font-display: block;\n"
            "  src: url(data:font/woff2;base64,%s) format(\"woff2\"); }\n" % (family, font) +
            css + markup("form1.css"))


def checked_glue(path):
    """The glue, the one script parsed as the page's text: the end of a
    script element ends it, whatever the script meant, and a comment's start
    in a script changes where the parser finds its end. The module goes in as
    base64."""
    glue = read(path)
    if re.search(r"</script|<!--", glue, re.IGNORECASE):
        raise SystemExit("the glue holds </script or <!--")
    return glue


def policy(glue, module, style):
    """Nothing but the page's own script, module and style, each by its hash."""
    return "; ".join([
        "default-src 'none'",
        # The module's WebAssembly is compiled from bytes in the page.
        f"script-src {csp_hash(glue)} {csp_hash(module)} 'wasm-unsafe-eval'",
        f"style-src {csp_hash(style)}",
        "font-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def main():
    args = arguments()
    markup = lambda name: read(os.path.join(args.markup, name))
    page_style = style(args, markup)
    glue = checked_glue(args.glue)
    module = read(args.module)
    parts = {
        "CSP": policy(glue, module, page_style),
        "VERSION": args.version,
        "TITLE": markup("title.txt"),
        "FONT_NOTICE": font_notice(args.font_copyright),
        "STYLE": page_style,
        "FORM1": markup("form1-tag.html"),
        "CONTROLS": markup("controls.html"),
        "FAILURE": markup("failure.html"),
        "GLUE": glue,
        # Unrun until the glue runs them: allowed by the hash of the module's code.
        "MODULE": base64_text(module.encode("utf-8")),
        "WASM": base64_text(read(args.wasm, "rb")),
    }
    page = re.sub(r"@([A-Z0-9_]+)@", lambda m: parts[m.group(1)], read(args.template))
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
