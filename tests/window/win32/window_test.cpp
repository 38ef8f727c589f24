// SPDX-License-Identifier: MIT
// Form1 on Windows as a pupil meets it: where each control is and in which
// font, how Tab, Enter and Escape behave, what each button writes, read back
// as pixels from the screen, the overflow message, a long paste, a repaint
// after covering or enlarging, a change of DPI, and what a screen reader is
// given. Run at 96 dpi and at 144.
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accessibility.h"
#include "control_ids.h"
#include "expected_texts.h"
#include "form1_fixture.h"
#include "input.h"
#include "output_lines.h"
#include "text.h"

namespace {

using form1::Controls;
using Lines = std::vector<std::string>;

const Lines kTermAndSum = {expected::term_29, expected::sum_155};
const Lines kCredit = {expected::author_name, expected::author_post};
const Lines kRule = {expected::rule, expected::site};

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int Px(int twips, int dpi = Form1Test::Dpi()) {
    return form1::Pixels(twips, dpi);
}

RECT ClientRectOf(HWND form, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The character heights in pixels of the window's 24-point and 18-point
// fonts at the DPIs the tests run at.
int ExpectedFontPixels(const form1::Font& font, int dpi) {
    const bool large = &font == &form1::WindowFont;
    if (dpi == 96) return large ? 32 : 24;
    if (dpi == 144) return large ? 48 : 36;
    ADD_FAILURE() << "no font heights known at " << dpi << " dpi";
    return 0;
}

// The window's font as a pupil should see it: MS Sans Serif, regular, Cyrillic.
HFONT WindowFont(int dpi) {
    return CreateFontW(-ExpectedFontPixels(form1::WindowFont, dpi), 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

int LineHeight(int dpi = Form1Test::Dpi()) {
    HFONT font = WindowFont(dpi);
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
int OutputRight(int dpi) {
    int left = Px(form1::ClientWidth, dpi);
    for (const form1::Control& c : Controls) left = std::min(left, Px(c.twips.left, dpi));
    return left;
}

// The lines written one line height apart from the top-left corner, at the
// line height of that DPI.
std::vector<form1::WrittenLine> ExpectedLines(const Lines& texts, int dpi = Form1Test::Dpi()) {
    std::vector<form1::WrittenLine> lines;
    for (int row = 0; row < int(texts.size()); ++row)
        lines.push_back({row, {0, row * LineHeight(dpi)}, texts[row]});
    return lines;
}

class Form1Window : public Form1Test {
protected:
    COLORREF Background() const { return GetSysColor(COLOR_BTNFACE); }

    // Each line's pixels on screen match the line drawn as the window should
    // draw it at that DPI; below the last line the area is blank.
    void ExpectOnScreen(const std::vector<form1::WrittenLine>& lines, int dpi = Dpi()) {
        const int height = LineHeight(dpi);
        const int bottom = Px(form1::ClientHeight, dpi);
        const int right = OutputRight(dpi);
        const COLORREF background_colour = Background();
        const Pixels screen = Pixels::FromScreen(form_, {0, 0, right, bottom});
        HDC display = GetDC(nullptr);
        HDC drawn = CreateCompatibleDC(display);
        HBITMAP bitmap = CreateCompatibleBitmap(display, right, bottom);
        ReleaseDC(nullptr, display);
        HGDIOBJ previous_bitmap = SelectObject(drawn, bitmap);
        HBRUSH background = CreateSolidBrush(Background());
        RECT all = {0, 0, right, bottom};
        FillRect(drawn, &all, background);
        DeleteObject(background);
        HFONT font = WindowFont(dpi);
        HGDIOBJ previous_font = SelectObject(drawn, font);
        SetBkMode(drawn, TRANSPARENT);
        SetTextColor(drawn, GetSysColor(COLOR_WINDOWTEXT));
        for (const form1::WrittenLine& line : lines) {
            const std::wstring text = Utf16(line.text);
            TextOutW(drawn, line.position.x, line.position.y, text.c_str(), int(text.size()));
        }
        SelectObject(drawn, previous_font);
        SelectObject(drawn, previous_bitmap);
        const Pixels expected = Pixels::FromBitmap(drawn, bitmap, {0, 0, right, bottom});
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(drawn);
        int last = 0;
        for (const form1::WrittenLine& line : lines) {
            SCOPED_TRACE(Utf8(Utf16(line.text)));
            int differ = 0, marked = 0;
            for (int y = line.position.y; y < line.position.y + height; ++y)
                for (int x = 0; x < right; ++x) {
                    differ += screen.At(x, y) != expected.At(x, y);
                    marked += screen.At(x, y) != background_colour;
                }
            EXPECT_EQ(differ, 0) << "pixels of the line differ from the line drawn at "
                                 << line.position.x << "," << line.position.y;
            EXPECT_GT(marked, 50) << "the line is not on the screen";
            last = line.position.y + height;
        }
        EXPECT_EQ(screen.Marked({0, last, right, bottom}, background_colour), 0)
            << "marks below the last line";
    }

    // Every control where the table puts it at that DPI, in its font.
    void ExpectLaidOutAt(int dpi) {
        for (const form1::Control& c : Controls) {
            SCOPED_TRACE(std::string(c.name));
            const RECT r = ClientRectOf(form_, Control(c.name));
            const form1::Rect px = form1::Pixels(c.twips, dpi);
            EXPECT_EQ(r.left, px.left);
            EXPECT_EQ(r.top, px.top);
            EXPECT_EQ(r.right - r.left, px.width);
            EXPECT_EQ(r.bottom - r.top, px.height);
            LOGFONTW font{};
            auto handle = reinterpret_cast<HFONT>(SendMessageW(Control(c.name), WM_GETFONT, 0, 0));
            ASSERT_NE(handle, nullptr);
            ASSERT_EQ(GetObjectW(handle, sizeof font, &font), int(sizeof font));
            EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
            EXPECT_EQ(font.lfHeight, -ExpectedFontPixels(*c.font, dpi));
            EXPECT_EQ(font.lfWeight, FW_NORMAL);
            EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
        }
    }

    // Makes the client area that high, keeping the window's width and place.
    void SetClientHeight(int height) {
        RECT frame{}, client{};
        GetWindowRect(form_, &frame);
        GetClientRect(form_, &client);
        SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        Pump(300);
    }

    // What Windows sends as the window moves onto a screen of that DPI (Wine
    // never does): the DPI, and the window rectangle that keeps the client
    // area Form1's size in twips.
    void MoveToScreenOf(int dpi) {
        RECT frame{}, client{};
        GetWindowRect(form_, &frame);
        GetClientRect(form_, &client);
        RECT suggested = frame;
        suggested.right += Px(form1::ClientWidth, dpi) - client.right;
        suggested.bottom += Px(form1::ClientHeight, dpi) - client.bottom;
        SendMessageW(form_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump(300);
    }

    void EnterTerm2_3_10() {
        SetText("Text1", L"2");
        SetText("Text2", L"3");
        SetText("Text3", L"10");
    }
};

// A click as a person makes it, through Windows' input queue.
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
        EXPECT_EQ(_wcsicmp(name, expected), 0) << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(Text(control), Utf16(c.caption));
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        EXPECT_EQ((style & WS_TABSTOP) != 0, c.kind != form1::Kind::Label);
        if (c.kind == form1::Kind::Button) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        }
        if (c.kind == form1::Kind::Entry) {
            EXPECT_GT(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 1000000);
        }
    }
}

TEST_F(Form1Window, PlacesAndFontsAsTheTableSays) {
    ExpectLaidOutAt(Dpi());
}

TEST_F(Form1Window, FocusStartsInText1AndTabWalksTheTableOrder) {
    EXPECT_EQ(GetFocus(), Control("Text1"));
    std::vector<HWND> expected;
    for (const char* name : {"Text1", "Command1", "Text2", "Text3", "Command2", "Text4", "Command3",
                             "Command4", "Command5", "Command6"})
        expected.push_back(Control(name));
    HWND at = Control("Text1");
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        at = GetNextDlgTabItem(form_, at, FALSE);
        EXPECT_EQ(at, expected[i % expected.size()]) << "step " << i;
    }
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
        for (WORD key : {VK_RETURN, VK_ESCAPE}) SendKey(key);
        Pump(200);
        EXPECT_TRUE(IsWindow(form_));
        EXPECT_EQ(Text(Control("Text1")), L"2");
    }
    ExpectOnScreen({});
}

TEST_F(Form1Window, EveryCommandOnClick) {
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command2");
    Click("Command5");
    Click("Command6");
    ExpectOnScreen(ExpectedLines(kTermAndSum + kCredit + kRule));

    Click("Command4");  // очистка2
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(Text(Control(box)), L"");
    Click("Command3");  // очистка
    ExpectOnScreen({});
    Click("Command5");  // writes again from the top
    ExpectOnScreen(ExpectedLines(kCredit));
}

TEST_F(Form1Window, TypedAndClickedThroughTheInputQueue) {
    for (const auto& [box, text] : {std::pair{"Text1", L"2"}, {"Text2", L"3"}, {"Text3", L"10"}}) {
        ClickAt(Control(box));
        Pump(100);
        TypeText(text);
        Pump(100);
    }
    EXPECT_EQ(Text(Control("Text3")), L"10");
    ClickAt(Control("Command2"));
    Pump(300);
    ExpectOnScreen(ExpectedLines({expected::sum_155}));
}

TEST_F(Form1Window, OverflowShowsARussianWarningOwnedByForm1AndWritesNothing) {
    SetText("Text1", L"1e400");
    PostMessageW(Control("Command1"), BM_CLICK, 0, 0);
    Pump(1000);
    std::vector<MessageBoxSeen> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    Pump(500);  // the window repaints where the box was
    EXPECT_EQ(Utf8(boxes[0].text), expected::overflow_a1);
    EXPECT_EQ(Utf8(boxes[0].title), expected::failure_title);
    EXPECT_EQ(Utf8(boxes[0].button), expected::failure_close);
    EXPECT_EQ(boxes[0].owner, form_);
    EXPECT_TRUE(boxes[0].warning_icon);
    // Its text and button in the layout's 18-point font, not the system's.
    EXPECT_EQ(boxes[0].text_font_height, -ExpectedFontPixels(form1::SmallFont, Dpi()));
    EXPECT_EQ(boxes[0].button_font_height, -ExpectedFontPixels(form1::SmallFont, Dpi()));
    EXPECT_TRUE(boxes[0].text_fits) << "the message is cut off";
    ExpectOnScreen({});
}

TEST_F(Form1Window, PastedTextLongerThan32767Characters) {
    const std::wstring digits = L"2" + std::wstring(40000, L'0');
    ASSERT_TRUE(OpenClipboard(form_));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (digits.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), digits.c_str(), (digits.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SetFocus(Control("Text1"));
    SendMessageW(Control("Text1"), WM_PASTE, 0, 0);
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
    const auto lines = ExpectedLines(Lines{expected::term_29} + kRule);
    RECT frame{};
    GetWindowRect(form_, &frame);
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
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        accessible->get_accName(self, &name);
        const std::wstring heard = name != nullptr ? name : L"";
        SysFreeString(name);
        accessible->Release();
        const form1::Control* label = form1::LabelOf(c.name);
        EXPECT_EQ(heard, Utf16(label != nullptr ? label->caption : c.caption));
    }
}

// A line is kept wherever a screen could show it, not only above the window's
// edge; and one cut by the edge is drawn whole when the window grows again.
TEST_F(Form1Window, LinesWrittenBelowAShortWindowShowWhenItGrows) {
    RECT frame{};
    GetWindowRect(form_, &frame);
    constexpr int kShort = 150;
    SetClientHeight(kShort);
    RECT client{};
    GetClientRect(form_, &client);
    ASSERT_EQ(client.bottom, kShort);
    EnterTerm2_3_10();
    Click("Command5");
    Click("Command1");
    Click("Command6");
    Click("Command5");
    const auto lines = ExpectedLines(kCredit + Lines{expected::term_29} + kRule + kCredit);
    const int h = LineHeight();
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const form1::WrittenLine& l) {
        return l.position.y < kShort && l.position.y + h > kShort;
    })) << "no line is cut by the short window's edge";
    ASSERT_GE(lines.back().position.y, kShort);

    SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump(300);
    ExpectOnScreen(lines);
}

// Dragged onto a screen of another DPI, Form1 looks as if it had started
// there: the controls and fonts of that DPI, and each line in its row at the
// new line height, the next one below the last.
TEST_F(Form1Window, AChangeOfDpiLaysOutAgainAndKeepsEachLineInItsRow) {
    const int other = Dpi() == 96 ? 144 : 96;
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command6");
    MoveToScreenOf(other);

    ExpectLaidOutAt(other);
    RECT client{};
    GetClientRect(form_, &client);
    EXPECT_EQ(client.right, Px(form1::ClientWidth, other));
    EXPECT_EQ(client.bottom, Px(form1::ClientHeight, other));
    const Lines written = Lines{expected::term_29} + kRule;
    ExpectOnScreen(ExpectedLines(written, other), other);

    Click("Command2");
    ExpectOnScreen(ExpectedLines(written + Lines{expected::sum_155}, other), other);
}

// Records what the front end asks of Windows' annotation service, which Wine
// only pretends to offer.
class RecordingAnnotations : public IAccPropServices {
public:
    struct Annotation {
        HWND window;
        GUID property;
        std::wstring text;   // SetHwndPropStr
        VARIANT value{};     // SetHwndProp
        bool client_itself;  // OBJID_CLIENT, CHILDID_SELF
    };
    std::vector<Annotation> set;
    std::vector<std::pair<HWND, GUID>> cleared;

    const Annotation* Find(HWND window, const GUID& property) const {
        const Annotation* found = nullptr;
        for (const Annotation& a : set)
            if (a.window == window && a.property == property) {
                EXPECT_EQ(found, nullptr) << "set twice";
                found = &a;
            }
        return found;
    }

    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                             MSAAPROPID property, LPCWSTR text) override {
        set.push_back({window, property, text, {}, IsClient(object, child)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND window, DWORD object, DWORD child,
                                          MSAAPROPID property, VARIANT value) override {
        set.push_back({window, property, {}, value, IsClient(object, child)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD object, DWORD child,
                                             const MSAAPROPID* properties, int count) override {
        EXPECT_TRUE(IsClient(object, child));
        for (int i = 0; i < count; ++i) cleared.push_back({window, properties[i]});
        return S_OK;
    }

    // Nothing else is expected.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                            IAccPropServer*, AnnoScope) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                                IAccPropServer*, AnnoScope) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                        DWORD*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                          DWORD*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                                 IAccPropServer*, AnnoScope) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return Unexpected();
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                           DWORD*) override {
        return Unexpected();
    }

private:
    static bool IsClient(DWORD object, DWORD child) {
        return LONG(object) == OBJID_CLIENT && LONG(child) == CHILDID_SELF;
    }
    static HRESULT Unexpected() {
        ADD_FAILURE() << "an annotation call the front end should not make";
        return E_NOTIMPL;
    }
};

// Windows 8's live-region annotation, as documented.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// What Windows itself would tell a screen reader, which Wine cannot show:
// each box by its own label's caption and described, each button by its
// caption, the announcer an assertive live region; and all of it taken back.
TEST_F(Form1Window, AnnotationsForScreenReaders) {
    RecordingAnnotations services;
    AnnotateForScreenReaders(services, form_);

    const std::pair<const char*, std::string> names[] = {
        {"Text1", expected::captions.at("Label1")},
        {"Text2", expected::captions.at("Label2")},
        {"Text3", expected::captions.at("Label3")},
        {"Text4", expected::captions.at("Label4")},
        {"Command1", expected::captions.at("Command1")},
        {"Command2", expected::captions.at("Command2")},
        {"Command3", expected::captions.at("Command3")},
        {"Command4", expected::captions.at("Command4")},
        {"Command5", expected::captions.at("Command5")},
        {"Command6", expected::captions.at("Command6")},
    };
    for (const auto& [control, name] : names) {
        SCOPED_TRACE(control);
        const auto* named = services.Find(Control(control), PROPID_ACC_NAME);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text, Utf16(name));
        EXPECT_TRUE(named->client_itself);
        const auto* described = services.Find(Control(control), PROPID_ACC_DESCRIPTION);
        const auto description = expected::descriptions.find(control);
        if (description == expected::descriptions.end()) {
            EXPECT_EQ(described, nullptr);
            continue;
        }
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->text, Utf16(description->second));
        EXPECT_TRUE(described->client_itself);
    }

    HWND announcer = GetDlgItem(form_, kAnnouncerId);
    const auto* live = services.Find(announcer, kLiveSetting);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->value.vt, VT_I4);
    EXPECT_EQ(live->value.lVal, 2) << "Assertive";
    EXPECT_TRUE(live->client_itself);
    EXPECT_EQ(services.set.size(), std::size(names) + expected::descriptions.size() + 1)
        << "annotations of anything else";

    ForgetAnnotations(services, form_);
    for (const auto& a : services.set)
        EXPECT_NE(std::find(services.cleared.begin(), services.cleared.end(),
                            std::pair{a.window, a.property}),
                  services.cleared.end())
            << "an annotation left behind";
}

// The announcer speaks without being seen or reached: shown, of no size,
// without a tab stop, and after every control, so that it changes neither
// the tab order nor the names Windows guesses.
TEST_F(Form1Window, TheAnnouncerIsAVisibleStaticOfNoSizeAfterEveryControl) {
    HWND announcer = GetDlgItem(form_, kAnnouncerId);
    ASSERT_NE(announcer, nullptr);
    wchar_t name[16] = L"";
    GetClassNameW(announcer, name, 16);
    EXPECT_EQ(_wcsicmp(name, L"Static"), 0);
    EXPECT_TRUE(IsWindowVisible(announcer));
    EXPECT_EQ(GetWindowLongW(announcer, GWL_STYLE) & WS_TABSTOP, 0);
    const RECT r = ClientRectOf(form_, announcer);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    for (const form1::Control& c : Controls) {
        HWND after = Control(c.name);
        while (after != nullptr && after != announcer) after = GetWindow(after, GW_HWNDNEXT);
        EXPECT_EQ(after, announcer) << c.name << " comes after the announcer";
    }
}

}  // namespace
