// SPDX-License-Identifier: MIT
// Form1 on Windows as a pupil meets it: where each control is and in which
// font, how Tab, Enter and Escape behave, what each button writes, read back
// as pixels from the screen, the overflow message, a long paste, a repaint
// after covering, and what a screen reader hears. Run at 96 dpi and at 144.
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/number_reading.h"
#include "calc/term_and_sum.h"
#include "commands.h"
#include "form1_fixture.h"
#include "text.h"

namespace {

using form1::Controls;

// Converts a twips length from the form1 tables to pixels at the DPI the fixture reports, so the
// same checks hold at every DPI the tests run at.
int Px(int twips) {
    return form1::Pixels(twips, Form1Test::Dpi());
}

// GetWindowRect gives screen coordinates; mapping both corners, as two POINTs, into the form's
// client area makes them comparable with the table's positions.
RECT ClientRectOf(HWND form, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Builds the font a control should have from a form1::Font; the negative height asks for character
// height, not cell height, matching the lfHeight that FontsAsTheTableSays expects. The caller
// deletes it.
HFONT MakeFont(const form1::Font& font) {
    return CreateFontW(-form1::FontPixels(font, Form1Test::Dpi()), 0, 0, 0, font.weight, FALSE,
                       FALSE, FALSE, BYTE(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, Utf16(font.face).c_str());
}

// Measures tmHeight in a memory DC; the font is selected out again before the DC and the font are
// deleted.
int LineHeight() {
    HFONT font = MakeFont(form1::WindowFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return metrics.tmHeight;
}

// The written lines span the window's width left of the controls.
int OutputRight() {
    // Starts at the client width, so with no controls the lines would span the whole window; each
    // control's left edge can only narrow it.
    int left = Px(form1::ClientWidth);
    for (const form1::Control& c : Controls) left = std::min(left, Px(c.twips.left));
    return left;
}

// The lines the toolkit-free description keeps for these commands.
std::vector<form1::WrittenLine> ExpectedLines(
    const std::vector<std::pair<form1::Command, calc::EntryTexts>>& clicks) {
    // Runs each command through the toolkit-free description into one OutputLines with the
    // measured line height; the lambda returns the same fixed texts each time it is asked.
    form1::OutputLines output;
    for (const auto& [command, entries] : clicks)
        form1::RunCommand(command, [&] { return entries; }, output, {LineHeight(), 100000});
    return output.Lines();
}

class Form1Window : public Form1Test {
protected:
    // The button-face system colour, which the comparison treats as empty.
    COLORREF Background() const { return GetSysColor(COLOR_BTNFACE); }

    // Each line's pixels on screen match the line drawn as the window should
    // draw it; below the last line the area is blank.
    void ExpectOnScreen(const std::vector<form1::WrittenLine>& lines) {
        const int height = LineHeight();
        const int bottom = Px(form1::ClientHeight);
        const int right = OutputRight();
        const COLORREF background_colour = Background();
        // Screen pixels of the output area only: from the client origin to the left edge of the
        // controls and down to the client height.
        const Pixels screen = Pixels::FromScreen(form_, {0, 0, right, bottom});
        HDC display = GetDC(nullptr);
        // The expected image is drawn off screen, in a bitmap compatible with the display.
        HDC drawn = CreateCompatibleDC(display);
        HBITMAP bitmap = CreateCompatibleBitmap(display, right, bottom);
        // The display DC is needed only to create the compatible DC and bitmap, so it is released
        // at once.
        ReleaseDC(nullptr, display);
        HGDIOBJ previous_bitmap = SelectObject(drawn, bitmap);
        HBRUSH background = CreateSolidBrush(Background());
        RECT all = {0, 0, right, bottom};
        FillRect(drawn, &all, background);
        DeleteObject(background);
        HFONT font = MakeFont(form1::WindowFont);
        HGDIOBJ previous_font = SelectObject(drawn, font);
        // Transparent text over the filled background, in the system window-text colour.
        SetBkMode(drawn, TRANSPARENT);
        SetTextColor(drawn, GetSysColor(COLOR_WINDOWTEXT));
        for (const form1::WrittenLine& line : lines) {
            const std::wstring text = Utf16(line.text);
            TextOutW(drawn, line.position.x, line.position.y, text.c_str(), int(text.size()));
        }
        SelectObject(drawn, previous_font);
        // The bitmap is selected out of the DC before FromBitmap reads it.
        SelectObject(drawn, previous_bitmap);
        const Pixels expected = Pixels::FromBitmap(drawn, bitmap, {0, 0, right, bottom});
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(drawn);
        // last holds the bottom of the latest line; everything below it must be background, and
        // with no lines the whole area is checked.
        int last = 0;
        for (const form1::WrittenLine& line : lines) {
            SCOPED_TRACE(Utf8(Utf16(line.text)));
            // Only the rows of this line are compared, across the whole output width: differ
            // counts pixels unlike the drawn image, marked counts pixels that are not background.
            int differ = 0, marked = 0;
            for (int y = line.position.y; y < line.position.y + height; ++y)
                for (int x = 0; x < right; ++x) {
                    differ += screen.At(x, y) != expected.At(x, y);
                    marked += screen.At(x, y) != background_colour;
                }
            EXPECT_EQ(differ, 0) << "pixels of the line differ from the line drawn at "
                                 << line.position.x << "," << line.position.y;
            // Requiring more than 50 marked pixels catches a screen and a drawing that are both
            // blank, where differ would be 0 as well.
            EXPECT_GT(marked, 50) << "the line is not on the screen";
            last = line.position.y + height;
        }
        EXPECT_EQ(screen.Marked({0, last, right, bottom}, background_colour), 0)
            << "marks below the last line";
    }

    // Fills Text1 to Text3 with the texts that ExpectedLines is given as {"2", "3", "10", ""}.
    void EnterTerm2_3_10() {
        SetText("Text1", L"2");
        SetText("Text2", L"3");
        SetText("Text3", L"10");
    }
};

// Keys and clicks as a person makes them, through Windows' input queue.
void SendKey(WORD key) {
    // The down and up events go in one SendInput call, so no other input can come between them;
    // the key reaches whichever window has the focus.
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void TypeText(const std::wstring& text) {
    for (wchar_t c : text) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        // KEYEVENTF_UNICODE sends the character itself in wScan, with no virtual key, so the text
        // arrives whatever the keyboard layout.
        input[0].ki.wScan = input[1].ki.wScan = c;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen, so the control's
// centre is scaled by 65535 over the width less 1: on a screen 1366 pixels wide, x 683 becomes 683
// * 65535 / 1365 = 32791.
void ClickAt(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    INPUT input[3] = {};
    for (INPUT& i : input) i.type = INPUT_MOUSE;
    input[0].mi.dx = ((r.left + r.right) / 2) * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = ((r.top + r.bottom) / 2) * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, input, sizeof(INPUT));
}

TEST_F(Form1Window, WindowIsForm1WithItsClientSizeAndFrame) {
    wchar_t name[32] = L"";
    GetClassNameW(form_, name, 32);
    EXPECT_EQ(std::wstring(name), L"Form1");
    EXPECT_EQ(Text(form_), L"Form1");
    RECT client{};
    GetClientRect(form_, &client);
    EXPECT_EQ(client.right, Px(form1::ClientWidth));
    EXPECT_EQ(client.bottom, Px(form1::ClientHeight));
    // Each listed style bit must be set; the part printed in hex names the one that is missing.
    const LONG style = GetWindowLongW(form_, GWL_STYLE);
    for (LONG part : {WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU, WS_CLIPCHILDREN})
        EXPECT_EQ(style & part, part) << std::hex << part;
}

TEST_F(Form1Window, EveryControlFromTheTable) {
    for (const form1::Control& c : Controls) {
        SCOPED_TRACE(std::string(c.name));
        HWND control = Control(c.name);
        ASSERT_NE(control, nullptr);
        wchar_t name[16] = L"";
        GetClassNameW(control, name, 16);
        const wchar_t* expected = c.kind == form1::Kind::Entry    ? L"Edit"
                                  : c.kind == form1::Kind::Button ? L"Button"
                                                                  : L"Static";
        // The class name may come back in any letter case, hence the case-insensitive comparison.
        EXPECT_EQ(_wcsicmp(name, expected), 0) << testing::PrintToString(std::wstring(name));
        const RECT r = ClientRectOf(form_, control);
        const form1::Rect px = form1::Pixels(c.twips, Dpi());
        EXPECT_EQ(r.left, px.left);
        EXPECT_EQ(r.top, px.top);
        EXPECT_EQ(r.right - r.left, px.width);
        EXPECT_EQ(r.bottom - r.top, px.height);
        EXPECT_EQ(Text(control), Utf16(c.caption));
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        // Every entry and every button must be a tab stop, and no label may be one.
        EXPECT_EQ((style & WS_TABSTOP) != 0, c.kind != form1::Kind::Label);
        if (c.kind == form1::Kind::Button) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        }
        if (c.kind == form1::Kind::Entry) {
            // The limit must exceed a million characters, far beyond the 32767 an edit control
            // allows by default, which the paste test relies on.
            EXPECT_GT(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 1000000);
        }
    }
}

TEST_F(Form1Window, FontsAsTheTableSays) {
    for (const form1::Control& c : Controls) {
        SCOPED_TRACE(std::string(c.name));
        LOGFONTW font{};
        auto handle = reinterpret_cast<HFONT>(SendMessageW(Control(c.name), WM_GETFONT, 0, 0));
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(GetObjectW(handle, sizeof font, &font), int(sizeof font));
        EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
        // The same negative height that MakeFont uses, so each control asks for character height
        // in pixels at this DPI.
        EXPECT_EQ(font.lfHeight, -form1::FontPixels(*c.font, Dpi()));
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    }
}

TEST_F(Form1Window, FocusStartsInText1AndTabWalksTheTableOrder) {
    EXPECT_EQ(GetFocus(), Control("Text1"));
    std::vector<HWND> expected;
    for (const form1::Control& c : Controls)
        if (c.kind != form1::Kind::Label) expected.push_back(Control(c.name));
    HWND at = Control("Text1");
    // The expected order is the table with the labels left out; step i expects expected[i % size],
    // so the last step wraps round to Text1, which must therefore be the first stop in the table.
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        at = GetNextDlgTabItem(form_, at, FALSE);
        EXPECT_EQ(at, expected[i % expected.size()]) << "step " << i;
    }
    // Then real Tab presses through the input queue; the messages are pumped so the focus has
    // moved before GetFocus is read.
    SendKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), Control("Command1")) << "Tab pressed in Text1";
    SendKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), Control("Text2")) << "Tab pressed on Command1";
}

TEST_F(Form1Window, EnterAndEscapePressNothing) {
    EnterTerm2_3_10();
    for (const char* focused : {"Text1", "Command1", "Command3"}) {
        SCOPED_TRACE(focused);
        SetFocus(Control(focused));
        // Each key goes to the focused control; afterwards the window must still exist, Text1 must
        // keep its text and nothing may be written.
        for (WORD key : {VK_RETURN, VK_ESCAPE}) SendKey(key);
        Pump(200);
        EXPECT_TRUE(IsWindow(form_));
        EXPECT_EQ(Text(Control("Text1")), L"2");
    }
    ExpectOnScreen({});
}

TEST_F(Form1Window, EveryCommandOnClick) {
    using form1::Command;
    const calc::EntryTexts entries = {"2", "3", "10", ""};
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command2");
    Click("Command5");
    Click("Command6");
    // The four commands' lines are predicted together, because each command's lines follow the
    // previous ones in one OutputLines.
    ExpectOnScreen(ExpectedLines({{Command::Term, entries},
                                  {Command::Sum, entries},
                                  {Command::AuthorCredit, {}},
                                  {Command::InputRule, {}}}));

    Click("Command4");  // очистка2
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(Text(Control(box)), L"");
    Click("Command3");  // очистка
    // After Command3 the output area must be blank again; the next command writes from the top, as
    // a fresh OutputLines in ExpectedLines predicts.
    ExpectOnScreen({});
    Click("Command5");  // writes again from the top
    ExpectOnScreen(ExpectedLines({{Command::AuthorCredit, {}}}));
}

TEST_F(Form1Window, TypedAndClickedThroughTheInputQueue) {
    for (const auto& [box, text] : {std::pair{"Text1", L"2"}, {"Text2", L"3"}, {"Text3", L"10"}}) {
        // The clicks and the typing go through SendInput, and the pauses let each click move the
        // focus before its text arrives.
        ClickAt(Control(box));
        Pump(100);
        TypeText(text);
        Pump(100);
    }
    EXPECT_EQ(Text(Control("Text3")), L"10");
    ClickAt(Control("Command2"));
    Pump(300);
    ExpectOnScreen(ExpectedLines({{form1::Command::Sum, {"2", "3", "10", ""}}}));
}

TEST_F(Form1Window, OverflowShowsAWarningOwnedByForm1AndWritesNothing) {
    SetText("Text1", L"1e400");
    // Posted so that this thread does not block while the click's message box is open; Pump then
    // lets the click run and the box be seen.
    PostMessageW(Control("Command1"), BM_CLICK, 0, 0);
    Pump(1000);
    std::vector<MessageBoxSeen> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    Pump(500);  // the window repaints where the box was
    std::string expected;
    // The expected text is whatever calc::BuildTermLine throws for the same entry, so the box must
    // show exactly that exception's text.
    try {
        calc::BuildTermLine({"1e400", "", "", ""});
    } catch (const calc::OutOfRange& e) {
        expected = e.what();
    }
    EXPECT_EQ(Utf8(boxes[0].text), expected);
    EXPECT_EQ(boxes[0].title, L"Число вне диапазона");
    EXPECT_EQ(boxes[0].owner, form_);
    EXPECT_TRUE(boxes[0].warning_icon);
    // Nothing is written, even after the repaint where the box was.
    ExpectOnScreen({});
}

TEST_F(Form1Window, PastedTextLongerThan32767Characters) {
    // A 2 followed by 40000 zeros, 40001 characters in all, longer than an edit control's default
    // limit.
    const std::wstring digits = L"2" + std::wstring(40000, L'0');
    ASSERT_TRUE(OpenClipboard(form_));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (digits.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), digits.c_str(), (digits.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    // After SetClipboardData the clipboard owns the block, so it is not freed here; the
    // terminating null was copied with the text.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SetFocus(Control("Text1"));
    SendMessageW(Control("Text1"), WM_PASTE, 0, 0);
    // The whole text arrived, so the raised limit took effect.
    EXPECT_EQ(GetWindowTextLengthW(Control("Text1")), int(digits.size()));
    // 2e40000 is beyond range: the whole text was read.
    PostMessageW(Control("Command1"), BM_CLICK, 0, 0);
    Pump(1000);
    EXPECT_EQ(TakeMessageBoxes().size(), 1u);
}

TEST_F(Form1Window, LinesComeBackAfterCoveringMinimizingAndResizing) {
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command6");
    const auto lines = ExpectedLines(
        {{form1::Command::Term, {"2", "3", "10", ""}}, {form1::Command::InputRule, {}}});
    RECT frame{};
    GetWindowRect(form_, &frame);
    // A black topmost popup covering 600 by 300 pixels from the form's top-left corner; destroying
    // it makes the form repaint that part.
    HWND cover =
        CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                        frame.left, frame.top, 600, 300, nullptr, nullptr, nullptr, nullptr);
    Pump(300);
    DestroyWindow(cover);
    Pump(300);
    ExpectOnScreen(lines);

    ShowWindow(form_, SW_MINIMIZE);
    Pump(300);
    ShowWindow(form_, SW_RESTORE);
    Pump(300);
    ExpectOnScreen(lines);

    // Shrinking the window to 300 by 200 cuts off part of the output; restoring the original frame
    // size must bring all of it back.
    SetWindowPos(form_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump(200);
    SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump(300);
    ExpectOnScreen(lines);
}

// What a screen reader asks Windows for each control that a pupil can reach.
TEST_F(Form1Window, ScreenReadersHearLabelsAsNamesAndCaptions) {
    for (const form1::Control& c : Controls) {
        if (c.kind == form1::Kind::Label) continue;
        SCOPED_TRACE(std::string(c.name));
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(Control(c.name), OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self;
        self.vt = VT_I4;
        // CHILDID_SELF asks about the control itself, not about one of its child elements.
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        accessible->get_accName(self, &name);
        // A null name is taken as an empty string.
        const std::wstring heard = name != nullptr ? name : L"";
        SysFreeString(name);
        accessible->Release();
        // A control that has a label must be announced by the label's caption, and otherwise by
        // its own caption.
        const form1::Control* label = form1::LabelOf(c.name);
        EXPECT_EQ(heard, Utf16(label != nullptr ? label->caption : c.caption));
    }
}

}  // namespace
