// SPDX-License-Identifier: MIT
// What the page is made of on the C++ side: the effects as the glue reads
// them and the markup written from the layout table.
#include <gtest/gtest.h>

#include <string>

#include "effects_json.h"
#include "layout.h"
#include "markup.h"

using namespace form1;
using namespace form1::web;

TEST(EffectsJson, TextsAreQuotedSoThatEveryByteComesBack) {
    const struct {
        const char* name;
        std::string text, json;
    } cases[] = {
        {"plain", "an", "\"an\""},
        {"Cyrillic and a no-break space pass as UTF-8", "стёрты.\u00A0", "\"стёрты.\u00A0\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line feed between the lines of one message", "a\nb", "\"a\\u000ab\""},
        {"every other control character", std::string("\t\x01\x1f"), "\"\\u0009\\u0001\\u001f\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.name;
}

TEST(EffectsJson, AClickAsTheGlueReadsIt) {
    Effects effects;
    effects.written = {{0, {0, 0}, " 10 -ый член "}, {1, {0, 42}, "x"}};
    effects.spoken = " 10 -ый член \nx";
    EXPECT_EQ(EffectsJson(effects),
              "{\"failure\":\"\",\"outputCleared\":false,\"entriesCleared\":false,"
              "\"written\":[{\"row\":0,\"x\":0,\"y\":0,\"text\":\" 10 -ый член \"},"
              "{\"row\":1,\"x\":0,\"y\":42,\"text\":\"x\"}],"
              "\"spoken\":\" 10 -ый член \\u000ax\"}");
    Effects failed;
    failed.failure = "Число";
    failed.output_cleared = failed.entries_cleared = true;
    EXPECT_EQ(EffectsJson(failed),
              "{\"failure\":\"Число\",\"outputCleared\":true,\"entriesCleared\":true,"
              "\"written\":[],\"spoken\":\"\"}");
}

TEST(LiveRegionText, SingleBlanksAndNoneAtTheEndsOfALine) {
    const struct {
        const char* name;
        std::string message, text;
    } cases[] = {
        {"n-th term line", " 10 -ый член арифметической прогрессии равен:  29 ",
         "10 -ый член арифметической прогрессии равен: 29"},
        {"sum line", "сумма 10  членов арифм. прогрессии равна   155 ",
         "сумма 10 членов арифм. прогрессии равна 155"},
        {"two lines, the first ending in a blank",
         "Тровенская Ильзара Вестовна \nучитель математики МОУ ЗОЛЕК",
         "Тровенская Ильзара Вестовна\nучитель математики МОУ ЗОЛЕК"},
        {"a no-break space is not a blank", "стёрты.\u00A0", "стёрты.\u00A0"},
        {"nothing", "", ""},
        {"blanks only", "   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LiveRegionText(c.message), c.text) << c.name;
}

TEST(Markup, EachControlOnceInTabOrderWithItsPlaceInPixels) {
    const std::string html = ControlsMarkup();
    const std::string css = Form1Style();
    std::size_t previous = 0;
    for (const Control& c : Controls) {
        const std::string id = "id=\"" + std::string(c.name) + "\"";
        const std::size_t at = html.find(id);
        ASSERT_NE(at, std::string::npos) << c.name;
        EXPECT_EQ(html.find(id, at + 1), std::string::npos) << c.name << " twice";
        EXPECT_GE(at, previous) << c.name << " out of tab order";
        previous = at;
        const Rect px = Pixels(c.twips, 96);
        EXPECT_NE(css.find("#" + std::string(c.name) + "{left:" + std::to_string(px.left) +
                           "px;top:" + std::to_string(px.top) + "px;"),
                  std::string::npos)
            << c.name;
    }
    EXPECT_NE(html.find("<input type=\"text\" id=\"Text1\""), std::string::npos);
    EXPECT_NE(html.find("autofocus"), std::string::npos);
    EXPECT_EQ(html.find("autofocus"), html.rfind("autofocus")) << "one control has the focus";
    EXPECT_LT(html.find("autofocus"), html.find("id=\"Command1\"")) << "the first box has it";
    EXPECT_NE(html.find("<label for=\"Text4\" id=\"Label4\">an</label>"), std::string::npos);
    EXPECT_NE(html.find("<button type=\"button\" id=\"Command6\">Правило ввода</button>"),
              std::string::npos);
    EXPECT_EQ(html.find("maxlength"), std::string::npos) << "no length limit";
}

TEST(Markup, TextIsEscapedForHtml) {
    EXPECT_EQ(Escaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
    EXPECT_EQ(Escaped("очистка2"), "очистка2");
}
