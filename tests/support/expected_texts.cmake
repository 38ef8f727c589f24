# SPDX-License-Identifier: MIT
# The texts the tests expect are written once, in expected_texts.json, which
# the Python tests read as it is; for the C++ tests this makes a header of it
# at configure time (target expected_texts: #include "expected_texts.h",
# namespace expected). A string becomes a std::string, an object a map from
# name to text.
set(json_file ${CMAKE_CURRENT_LIST_DIR}/expected_texts.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json_file})
file(READ ${json_file} json)

function(expected_literal variable text)
    # A raw literal keeps blanks, quotes and backslashes as they are.
    set(${variable} "R\"expected(${text})expected\"" PARENT_SCOPE)
endfunction()

set(header "// Made by tests/support/expected_texts.cmake from expected_texts.json.\n#pragma once\n\n")
string(APPEND header "#include <map>\n#include <string>\n\nnamespace expected {\n\n")
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name MEMBER "${json}" ${i})
    string(JSON type TYPE "${json}" ${name})
    if(type STREQUAL "STRING")
        string(JSON text GET "${json}" ${name})
        expected_literal(literal "${text}")
        string(APPEND header "inline const std::string ${name} = ${literal};\n")
    elseif(type STREQUAL "OBJECT")
        string(APPEND header "inline const std::map<std::string, std::string> ${name} = {\n")
        string(JSON members LENGTH "${json}" ${name})
        math(EXPR last_member "${members} - 1")
        foreach(j RANGE ${last_member})
            string(JSON key MEMBER "${json}" ${name} ${j})
            string(JSON text GET "${json}" ${name} ${key})
            expected_literal(literal "${text}")
            string(APPEND header "    {\"${key}\", ${literal}},\n")
        endforeach()
        string(APPEND header "};\n")
    else()
        message(FATAL_ERROR "expected_texts.json: ${name} is neither a text nor an object")
    endif()
endforeach()
string(APPEND header "\n}  // namespace expected\n")

set(header_dir ${CMAKE_BINARY_DIR}/tests/support/expected)
# Rewritten only when it changes, so that an unchanged file rebuilds nothing.
file(WRITE ${header_dir}/expected_texts.h.new "${header}")
configure_file(${header_dir}/expected_texts.h.new ${header_dir}/expected_texts.h COPYONLY)
add_library(expected_texts INTERFACE)
target_include_directories(expected_texts INTERFACE ${header_dir})
