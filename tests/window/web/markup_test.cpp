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
              "{\"failure\":\"\",\"outputCleared\":false,\"entriesCleared\":[],"
              "\"written\":[{\"x\":0,\"y\":0,\"text\":\" 10 -ый член \"},"
              "{\"x\":0,\"y\":42,\"text\":\"x\"}],"
              "\"spoken\":\" 10 -ый член \\u000ax\"}");
    Effects failed;
    failed.failure = "Число";
    failed.output_cleared = failed.entries_cleared = true;
    EXPECT_EQ(EffectsJson(failed),
              "{\"failure\":\"Число\",\"outputCleared\":true,"
              "\"entriesCleared\":[\"Text1\",\"Text2\",\"Text3\",\"Text4\"],"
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
        {"a repeat's no-break space stays, right after the last word",
         "сумма 10  членов арифм. прогрессии равна   155 \u00A0",
         "сумма 10 членов арифм. прогрессии равна 155\u00A0"},
        {"a no-break space is not a blank", "стёрты.\u00A0", "стёрты.\u00A0"},
        {"nothing", "", ""},
        {"blanks only", "   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LiveRegionText(c.message), c.text) << c.name;
}

TEST(Markup, EachControlOnceInTabOrderWithItsPlaceInPixels) {
    const std::string html = ControlsMarkup();
    std::size_t previous = 0;
    for (const Control& c : Controls) {
        const std::string id = "id=\"" + std::string(c.name) + "\"";
        const std::size_t at = html.find(id);
        ASSERT_NE(at, std::string::npos) << c.name;
        EXPECT_EQ(html.find(id, at + 1), std::string::npos) << c.name << " twice";
        EXPECT_GE(at, previous) << c.name << " out of tab order";
        previous = at;
    }
    // Places and sizes are the table's twips / 15, fonts 24 pt = 32 px and 18 pt = 24 px.
    const std::string css = Form1Style();
    for (const char* rule : {
             "#Form1{width:1090px;height:768px;font-size:32px}",
             "#Text1{left:992px;top:112px;width:81px;height:57px;font-size:32px}",
             "#Text2{left:984px;top:176px;width:81px;height:65px;font-size:24px}",
             "#Command1{left:968px;top:440px;width:89px;height:41px;font-size:32px}",
             "#Label4{left:896px;top:360px;width:49px;height:57px;font-size:32px}",
             "#Command6{left:880px;top:640px;width:177px;height:65px;font-size:24px}",
             "#Failure{font-size:24px}",
         })
        EXPECT_NE(css.find(rule), std::string::npos) << rule << " in\n" << css;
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

TEST(Markup, TheTouchArrangementWhereTheWindowsTextWouldBeUnderSixteenPixels) {
    EXPECT_EQ(TouchMedia(), "(max-width:726.66px),(max-height:511.99px)");
    const std::string css = Form1Style();
    const std::size_t media = css.find("@media " + TouchMedia() + "{");
    ASSERT_NE(media, std::string::npos);
    for (const char* rule : {"#Form1>#Label1{", "#Form1>#Text1{", "#Form1>#Command6{"})
        EXPECT_GT(css.find(rule, media), media) << rule << " in\n" << css;
    EXPECT_NE(Form1Tag().find("data-touch=\"" + TouchMedia() + "\""), std::string::npos);
}
