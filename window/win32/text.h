// SPDX-License-Identifier: MIT
// UTF-8 (calc and the layout table) to UTF-16 (Windows) and back.
#pragma once

#include <string>
#include <string_view>

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);
