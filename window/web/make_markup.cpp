// SPDX-License-Identifier: MIT
// Build tool: writes Form1's markup and style from the layout table, and
// every character the page can draw, into a folder, for the page to be put
// together from.
#include <cstdio>
#include <fstream>
#include <string>

#include "commands.h"
#include "layout.h"
#include "markup.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_markup FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    namespace web = form1::web;
    const bool written =
        Write(folder + "/title.txt", std::string(form1::Title)) &&
        Write(folder + "/form1.css", web::Form1Style()) &&
        Write(folder + "/form1-tag.html", web::Form1Tag()) &&
        Write(folder + "/controls.html", web::ControlsMarkup()) &&
        Write(folder + "/failure.html", web::FailureDialogMarkup()) &&
        Write(folder + "/drawn-texts.txt", form1::DrawnTexts() + form1::TypedCharacters() + "\n") &&
        Write(folder + "/layout.json", web::LayoutJson());
    if (!written) std::fprintf(stderr, "make_markup: cannot write into %s\n", folder.c_str());
    return written ? 0 : 1;
}
