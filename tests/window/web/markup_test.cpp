// SPDX-License-Identifier: MIT
// What the page is made of on the C++ side: the effects as the glue reads
// them and the markup written from the layout table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Markup, EachControlOnceInTabOrderEachLabelJustBeforeItsBox) {
    const std::string html = ControlsMarkup();
    std::vector<std::string> order;
    for (std::size_t at = html.find(" id=\""); at != std::string::npos;
         at = html.find(" id=\"", at + 1)) {
        const std::size_t from = at + 5;
        order.push_back(html.substr(from, html.find('"', from) - from));
    }
    const std::vector<std::string> expected = {
        "Label1", "Text1", "Command1", "Label2",   "Text2",    "Label3",   "Text3",
        "Command2", "Label4", "Text4", "Command3", "Command4", "Command5", "Command6"};
    EXPECT_EQ(order, expected);
    EXPECT_NE(html.find("<input type=\"text\" id=\"Text1\""), std::string::npos);
    EXPECT_NE(html.find("autofocus"), std::string::npos);
    EXPECT_EQ(html.find("autofocus"), html.rfind("autofocus")) << "one control has the focus";
    EXPECT_LT(html.find("autofocus"), html.find("id=\"Command1\"")) << "the first box has it";
    EXPECT_NE(html.find("<label for=\"Text4\" id=\"Label4\">an</label>"), std::string::npos);
    EXPECT_NE(html.find("<button type=\"button\" id=\"Command6\">Правило ввода</button>"),
              std::string::npos);
    EXPECT_EQ(html.find("maxlength"), std::string::npos) << "no length limit";
}

TEST(Markup, PlacesInTheWindowsPixelsScaledToTheView) {
    // Places and sizes are the table's twips / 15, fonts 24 pt = 32 px and
    // 18 pt = 24 px, each so many window pixels, var(--px) long each.
    const std::string css = Form1Style();
    for (const char* rule : {
             "#Form1{--px:calc(min(1000px,100000vw/1090,100000vh/768)/1000)}",
             "@media (min-width:1090px) and (min-height:768px){#Form1{--px:1px}}",
             "#Form1{width:calc(1090*var(--px));height:calc(768*var(--px));"
             "font-size:calc(32*var(--px))}",
             "#Text1{left:calc(992*var(--px));top:calc(112*var(--px));width:calc(81*var(--px));"
             "height:calc(57*var(--px));font-size:calc(32*var(--px))}",
             "#Text2{left:calc(984*var(--px));top:calc(176*var(--px));width:calc(81*var(--px));"
             "height:calc(65*var(--px));font-size:calc(24*var(--px))}",
             "#Command1{left:calc(968*var(--px));top:calc(440*var(--px));"
             "width:calc(89*var(--px));height:calc(41*var(--px));font-size:calc(32*var(--px))}",
             "#Command6{left:calc(880*var(--px));top:calc(640*var(--px));"
             "width:calc(177*var(--px));height:calc(65*var(--px));font-size:calc(24*var(--px))}",
             "#LineProbe{font-size:32px}",
             "#Failure{font-size:24px}",
         })
        EXPECT_NE(css.find(rule), std::string::npos) << rule << " in\n" << css;
}

TEST(Markup, TheFailureBoxIsNamedByItsTitleAndDescribedByItsText) {
    const std::string html = FailureDialogMarkup();
    EXPECT_NE(html.find("<dialog id=\"Failure\" tabindex=\"-1\" aria-labelledby=\"FailureTitle\" "
                        "aria-describedby=\"FailureText\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<h1 id=\"FailureTitle\">Число вне диапазона</h1>"), std::string::npos);
    EXPECT_NE(html.find(">Закрыть</button>"), std::string::npos);
    EXPECT_EQ(html.find("aria-hidden"), std::string::npos) << "all of it in sight of a reader";
}

TEST(Markup, TextIsEscapedForHtml) {
    EXPECT_EQ(Escaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
    EXPECT_EQ(Escaped("очистка2"), "очистка2");
}

TEST(Markup, TheTouchArrangementWhereTheWindowsTextWouldBeUnderSixteenPixelsOrForZoom) {
    EXPECT_EQ(TouchMedia(),
              "(max-width:726.65px),(max-height:511.98px),"
              "(min-resolution:2dppx) and (not (pointer:coarse)) and (max-width:1089.98px),"
              "(min-resolution:2dppx) and (not (pointer:coarse)) and (max-height:767.98px)");
    const std::string css = Form1Style();
    const std::size_t media = css.find("@media " + TouchMedia() + "{");
    ASSERT_NE(media, std::string::npos);
    for (const char* rule : {"#Form1>#Label1{", "#Form1>#Text1{", "#Form1>#Command6{"})
        EXPECT_GT(css.find(rule, media), media) << rule << " in\n" << css;
    // 20 pixels on a phone; on a desktop from 20 at a 400-pixel view to 32 at
    // 640, all in the user's default font size.
    EXPECT_NE(css.find("#Form1{--text:clamp(1.25rem,calc(1.25rem + (100vw - 400px)/20),2rem)}"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find("@media (pointer:coarse){#Form1{--text:1.25rem}}"), std::string::npos);
    EXPECT_EQ(Form1Tag(), "<div id=\"Form1\" data-touch=\"" + TouchMedia() + "\">");
}
