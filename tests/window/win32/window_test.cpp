// SPDX-License-Identifier: MIT
// Form1 on Windows as a pupil meets it: where each control is and in which
// font, how Tab, Enter and Escape behave, what each button writes, read back
// as pixels from the screen, the overflow message, a long paste, a repaint
// after covering or enlarging, a change of DPI, what a screen reader is
// given, and what a pupil with low vision sees: the window whole on the
// screen, the colours of a scheme of their own, the focus of a box. Run on
// the session's large screen at 96 and 144 dpi, on a 1366 x 768 laptop at 96
// and on 1920 x 1080 at 192.
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accessibility.h"
#include "control_ids.h"
#include "expected_layout.h"
#include "expected_texts.h"
#include "expected_win32_font.h"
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

// The height of the frame this Wine draws round a window of Form1's style at
// the session's DPI, measured on a window of its own.
int FrameHeightHere() {
    static const int height = [] {
        HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                     400, 300, nullptr, nullptr, nullptr, nullptr);
        RECT window{}, client{};
        GetWindowRect(probe, &window);
        GetClientRect(probe, &client);
        DestroyWindow(probe);
        return int(window.bottom - window.top - client.bottom);
    }();
    return height;
}

// Where Form1 should be on this screen, under this Wine.
const expected::Screen& ThisScreen() {
    const SIZE size = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (const expected::Screen& s : expected::screens)
        if (s.size.cx == size.cx && s.size.cy == size.cy && s.dpi == Form1Test::Dpi() &&
            s.frame_height == FrameHeightHere())
            return s;
    ADD_FAILURE() << "no screen of " << size.cx << " x " << size.cy << " at " << Form1Test::Dpi()
                  << " dpi under a frame " << FrameHeightHere() << " pixels high is known";
    return expected::screens[0];
}

int DrawnDpi() {
    return ThisScreen().laid_out_at;
}

// The client area's size and the controls' places at that DPI.
const expected::Layout& LayoutAt(int dpi) {
    for (const expected::Layout& layout : expected::layouts)
        if (layout.dpi == dpi) return layout;
    ADD_FAILURE() << "no layout known at " << dpi << " dpi";
    return expected::layouts[0];
}

RECT ClientRectOf(HWND form, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int LineHeight(int dpi = DrawnDpi()) {
    return expected::LineHeight(dpi);
}

RECT ScreenRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Printed(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// The colours written text is drawn in, and the face it lies on.
struct Colours {
    COLORREF text, face;
};

Colours SystemColours() {
    return {GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE)};
}

// The written lines span the window's width left of the controls.
int OutputRight(int dpi) {
    const expected::Layout& layout = LayoutAt(dpi);
    int left = layout.client.cx;
    for (const expected::Place& place : layout.places) left = std::min(left, place.left);
    return left;
}

// The lines written one line height apart from the top-left corner, at the
// line height of that DPI.
std::vector<form1::WrittenLine> ExpectedLines(const Lines& texts, int dpi = DrawnDpi()) {
    std::vector<form1::WrittenLine> lines;
    for (int row = 0; row < int(texts.size()); ++row)
        lines.push_back({row, {0, row * LineHeight(dpi)}, texts[row]});
    return lines;
}

class Form1Window : public Form1Test {
protected:
    // Each line's pixels on screen match the line drawn as the window should
    // draw it at that DPI in those colours; below the last line the area is
    // blank. Lines below the window's bottom edge are not seen, and one cut
    // by it is compared as far as it shows.
    void ExpectOnScreen(const std::vector<form1::WrittenLine>& lines, int dpi = DrawnDpi(),
                        Colours colours = SystemColours()) {
        const int height = LineHeight(dpi);
        const int bottom = LayoutAt(dpi).client.cy;
        const int right = OutputRight(dpi);
        const COLORREF background_colour = colours.face;
        const Pixels screen = Pixels::FromScreen(form_, {0, 0, right, bottom});
        HDC display = GetDC(nullptr);
        HDC drawn = CreateCompatibleDC(display);
        HBITMAP bitmap = CreateCompatibleBitmap(display, right, bottom);
        ReleaseDC(nullptr, display);
        HGDIOBJ previous_bitmap = SelectObject(drawn, bitmap);
        HBRUSH background = CreateSolidBrush(colours.face);
        RECT all = {0, 0, right, bottom};
        FillRect(drawn, &all, background);
        DeleteObject(background);
        HFONT font = expected::MakeFont(expected::FontSize::Window, dpi);
        HGDIOBJ previous_font = SelectObject(drawn, font);
        SetBkMode(drawn, TRANSPARENT);
        SetTextColor(drawn, colours.text);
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
            if (line.position.y >= bottom) break;
            SCOPED_TRACE(Utf8(Utf16(line.text)));
            const int line_bottom = std::min(line.position.y + height, bottom);
            int differ = 0, marked = 0;
            for (int y = line.position.y; y < line_bottom; ++y)
                for (int x = 0; x < right; ++x) {
                    differ += screen.At(x, y) != expected.At(x, y);
                    marked += screen.At(x, y) != background_colour;
                }
            EXPECT_EQ(differ, 0) << "pixels of the line differ from the line drawn at "
                                 << line.position.x << "," << line.position.y;
            if (line_bottom == line.position.y + height) {
                EXPECT_GT(marked, 50) << "the line is not on the screen";
            }
            last = line_bottom;
        }
        EXPECT_EQ(screen.Marked({0, last, right, bottom}, background_colour), 0)
            << "marks below the last line";
    }

    // Every control where the table puts it at that DPI, in its font.
    void ExpectLaidOutAt(int dpi) {
        for (const expected::Place& place : LayoutAt(dpi).places) {
            const std::string name(place.control);
            SCOPED_TRACE(name);
            const RECT r = ClientRectOf(form_, Control(name));
            EXPECT_EQ(r.left, place.left);
            EXPECT_EQ(r.top, place.top);
            EXPECT_EQ(r.right - r.left, place.width);
            EXPECT_EQ(r.bottom - r.top, place.height);
            LOGFONTW font{};
            auto handle = reinterpret_cast<HFONT>(SendMessageW(Control(name), WM_GETFONT, 0, 0));
            ASSERT_NE(handle, nullptr);
            ASSERT_EQ(GetObjectW(handle, sizeof font, &font), int(sizeof font));
            EXPECT_EQ(std::wstring(font.lfFaceName), expected::font_face);
            EXPECT_EQ(font.lfHeight, -expected::FontPixels(expected::FontOf(name), dpi));
            EXPECT_EQ(font.lfWeight, expected::font_weight);
            EXPECT_EQ(font.lfCharSet, expected::font_charset);
        }
    }

    // The window's client area, and the window with its frame.
    void ExpectSizes(SIZE client_size, SIZE window_size) {
        RECT client{}, window{};
        GetClientRect(form_, &client);
        GetWindowRect(form_, &window);
        EXPECT_EQ(client.right, client_size.cx);
        EXPECT_EQ(client.bottom, client_size.cy);
        EXPECT_EQ(window.right - window.left, window_size.cx);
        EXPECT_EQ(window.bottom - window.top, window_size.cy);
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
    // never does): the DPI, and the window's rectangle scaled from the
    // monitor's DPI to that one.
    void MoveToScreenOf(int dpi) {
        RECT suggested{};
        GetWindowRect(form_, &suggested);
        suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, Dpi());
        suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, Dpi());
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
    ExpectSizes(LayoutAt(DrawnDpi()).client, ThisScreen().window);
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
    ExpectLaidOutAt(DrawnDpi());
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
    // The screen's DPI, not the fitted layout's: the box is small anyway.
    EXPECT_EQ(boxes[0].text_font_height, -expected::FontPixels(expected::FontSize::Small, Dpi()));
    EXPECT_EQ(boxes[0].button_font_height, -expected::FontPixels(expected::FontSize::Small, Dpi()));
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
    const int short_height = 3 * LineHeight() + LineHeight() / 2;  // its edge cuts the fourth line
    SetClientHeight(short_height);
    RECT client{};
    GetClientRect(form_, &client);
    ASSERT_EQ(client.bottom, short_height);
    EnterTerm2_3_10();
    Click("Command5");
    Click("Command1");
    Click("Command6");
    Click("Command5");
    const auto lines = ExpectedLines(kCredit + Lines{expected::term_29} + kRule + kCredit);
    const int h = LineHeight();
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const form1::WrittenLine& l) {
        return l.position.y < short_height && l.position.y + h > short_height;
    })) << "no line is cut by the short window's edge";
    ASSERT_GE(lines.back().position.y, short_height);

    SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump(300);
    ExpectOnScreen(lines);
}

// Dragged onto a screen of another DPI, Form1 looks as if it had started
// there: the controls and fonts of that DPI, fitted to the work area, and
// each line in its row at the new line height, the next one below the last.
TEST_F(Form1Window, AChangeOfDpiLaysOutAgainAndKeepsEachLineInItsRow) {
    const expected::Screen& screen = ThisScreen();
    const int drawn = screen.moved_laid_out_at;
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command6");
    MoveToScreenOf(screen.moved_to);

    ExpectLaidOutAt(drawn);
    ExpectSizes(LayoutAt(drawn).client, screen.moved_window);
    const Lines written = Lines{expected::term_29} + kRule;
    ExpectOnScreen(ExpectedLines(written, drawn), drawn);

    Click("Command2");
    ExpectOnScreen(ExpectedLines(written + Lines{expected::sum_155}, drawn), drawn);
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

// On each screen the window lies inside the work area wherever it fits
// there, else at its top and inside it across, where its frame may reach
// beyond the screen's bottom edge (a frame at 200 % is 47 to 61 pixels
// high), but never its client area; every control, and every line written down to the window's
// bottom edge, lies wholly on the screen, each where it belongs.
TEST_F(Form1Window, TheWholeWindowOnItsScreenWithEveryLineWrittenDownToItsBottom) {
    const expected::Screen& screen = ThisScreen();
    SCOPED_TRACE(screen.what);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form_, MONITOR_DEFAULTTONEAREST), &monitor);
    ASSERT_TRUE(EqualRect(&monitor.rcWork, &screen.work_area))
        << "the session's work area is " << Printed(monitor.rcWork);
    const RECT whole_screen = {0, 0, screen.size.cx, screen.size.cy};
    const RECT frame = ScreenRectOf(form_);
    if (screen.fits) {
        EXPECT_TRUE(Inside(frame, screen.work_area)) << Printed(frame);
    } else {
        EXPECT_EQ(frame.top, screen.work_area.top);
        EXPECT_GE(frame.left, screen.work_area.left);
        EXPECT_LE(frame.right, screen.work_area.right);
    }
    ExpectSizes(LayoutAt(DrawnDpi()).client, screen.window);
    RECT client{};
    GetClientRect(form_, &client);
    for (const form1::Control& c : Controls)
        EXPECT_TRUE(Inside(ScreenRectOf(Control(c.name)), whole_screen)) << c.name;

    EnterTerm2_3_10();
    Click("Command1");
    Click("Command2");
    Lines written = kTermAndSum;
    while (int(written.size()) * LineHeight() < client.bottom) {
        Click("Command5");
        written = written + kCredit;
    }
    // The lines are drawn inside the client area, cut at its edges.
    RECT client_on_screen = client;
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client_on_screen), 2);
    EXPECT_TRUE(Inside(client_on_screen, whole_screen)) << Printed(client_on_screen);
    ExpectOnScreen(ExpectedLines(written));
}

// A colour scheme of a pupil's own, set for the whole session while a test
// runs, as the control panel sets one, and put back afterwards: yellow text
// on a navy 3D face, and entry boxes navy on white. The window's text colour
// is the face's own navy, so that text drawn in it would not show at all.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSchemeElements[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
constexpr COLORREF kSchemeColours[] = {kNavy, kYellow, kWhite, kNavy};

class Form1InAColourScheme : public Form1Window {
protected:
    void SetUp() override {
        for (int element : kSchemeElements) saved_.push_back(GetSysColor(element));
        Form1Window::SetUp();
        ASSERT_TRUE(SetSysColors(int(std::size(kSchemeElements)), kSchemeElements, kSchemeColours));
        Pump(300);
    }
    void TearDown() override {
        SetSysColors(int(std::size(kSchemeElements)), kSchemeElements, saved_.data());
        Form1Window::TearDown();
    }

    // The pixels of a control's rectangle and of `margin` pixels round it.
    Pixels Around(HWND control, int margin = 0) {
        RECT r = ClientRectOf(form_, control);
        InflateRect(&r, margin, margin);
        return Pixels::FromScreen(form_, r);
    }

private:
    std::vector<COLORREF> saved_;
};

// Text drawn in one colour on another: its pixels are the two and, at the
// glyphs' smoothed edges, colours between them.
void ExpectTextInColourOnFace(const Pixels& pixels, COLORREF text, COLORREF face) {
    const RECT all = pixels.Area();
    EXPECT_GT(pixels.Count(all, text), 20) << "hardly any pixel of the text's colour";
    EXPECT_GT(pixels.Count(all, face), (all.right - all.left) * (all.bottom - all.top) / 2)
        << "the face does not show";
    const auto between = [](int value, int a, int b) {
        return value >= std::min(a, b) && value <= std::max(a, b);
    };
    int other = 0;
    for (int y = all.top; y < all.bottom; ++y)
        for (int x = all.left; x < all.right; ++x) {
            const COLORREF p = pixels.At(x, y);
            other += !between(GetRValue(p), GetRValue(text), GetRValue(face)) ||
                     !between(GetGValue(p), GetGValue(text), GetGValue(face)) ||
                     !between(GetBValue(p), GetBValue(text), GetBValue(face));
        }
    EXPECT_EQ(other, 0) << "pixels of neither colour nor between them";
}

// The written lines, the labels and the failure box's message lie on the 3D
// face, and take the colour the scheme gives text on it, not the window
// text's, which belongs to the boxes' white.
TEST_F(Form1InAColourScheme, WrittenLinesLabelsAndMessageInTheButtonTextsColour) {
    EnterTerm2_3_10();
    Click("Command1");
    Click("Command5");
    ExpectOnScreen(ExpectedLines(Lines{expected::term_29} + kCredit), DrawnDpi(), {kYellow, kNavy});

    for (const char* label : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(label);
        ExpectTextInColourOnFace(Around(Control(label)), kYellow, kNavy);
    }
    // The buttons draw themselves, in the scheme they were told of.
    for (const char* button : {"Command1", "Command6"}) {
        const Pixels pixels = Around(Control(button));
        EXPECT_GT(pixels.Count(pixels.Area(), kYellow), 20) << button;
        EXPECT_GT(pixels.Count(pixels.Area(), kNavy), 100) << button;
    }

    SetText("Text1", L"1e400");
    PostMessageW(Control("Command1"), BM_CLICK, 0, 0);
    Pump(1000);
    const std::vector<MessageBoxSeen> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    SCOPED_TRACE("the failure box's message");
    ExpectTextInColourOnFace(boxes[0].message, kYellow, kNavy);
}

// The pixels of the ring `pixels` thick just outside a control, given the
// pixels of its rectangle with at least that margin round it.
std::vector<COLORREF> Perimeter(const Pixels& around, const RECT& control, int pixels) {
    std::vector<COLORREF> perimeter;
    for (int y = control.top - pixels; y < control.bottom + pixels; ++y)
        for (int x = control.left - pixels; x < control.right + pixels; ++x) {
            const POINT p = {x, y};
            if (!PtInRect(&control, p)) perimeter.push_back(around.At(x, y));
        }
    return perimeter;
}

// The focus ring's thickness at the DPIs Form1 is laid out at: 2 pixels at
// 96 dpi and below, in proportion above.
int RingPixels(int dpi) {
    switch (dpi) {
        case 86:  // a 1366 x 768 laptop under Wine 10
        case 87:  // and under Wine 8
        case 96:
            return 2;
        case 128:
        case 144:
            return 3;
        case 192:
            return 4;
    }
    ADD_FAILURE() << "no ring known at " << dpi << " dpi";
    return 0;
}

// The ring round the box: that thick in the scheme's text colour, and the
// face beyond it.
void ExpectRing(HWND form, HWND box, int thickness) {
    const RECT r = ClientRectOf(form, box);
    RECT around = r;
    InflateRect(&around, thickness + 1, thickness + 1);
    const Pixels pixels = Pixels::FromScreen(form, around);
    int ring = 0;
    for (COLORREF p : Perimeter(pixels, r, thickness)) ring += p == kYellow;
    EXPECT_EQ(ring, int(Perimeter(pixels, r, thickness).size())) << "pixels of the ring";
    RECT inner = r;
    InflateRect(&inner, thickness, thickness);
    int face = 0;
    const std::vector<COLORREF> beyond = Perimeter(pixels, inner, 1);
    for (COLORREF p : beyond) face += p == kNavy;
    EXPECT_EQ(face, int(beyond.size())) << "pixels just beyond the ring";
}

// An entry box shows its focus by more than its caret: round the focused box
// a ring of at least 2 pixels in the colour of text on the face, thicker
// where the window is laid out larger, also after a change of DPI.
TEST_F(Form1InAColourScheme, TheFocusedBoxHasARingInTheButtonTextsColour) {
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
        SCOPED_TRACE(box);
        SetFocus(Control(box));
        Pump();
        ExpectRing(form_, Control(box), RingPixels(DrawnDpi()));
    }
    SCOPED_TRACE("moved to a screen of another DPI");
    MoveToScreenOf(ThisScreen().moved_to);
    ExpectRing(form_, Control("Text4"), RingPixels(ThisScreen().moved_laid_out_at));
}

// Each box focused and not: over the ring's thickness round it, the focused
// state differs from the other by a contrast of at least 3:1; at the DPI
// the window is laid out at, and again after it is told it moved to a
// screen of another.
TEST_F(Form1Window, EachBoxShowsItsFocusAtAContrastOfThreeToOne) {
    const auto expect_each_box_shown = [&](int thickness) {
        for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
            SCOPED_TRACE(box);
            const RECT r = ClientRectOf(form_, Control(box));
            RECT around = r;
            InflateRect(&around, thickness, thickness);
            SetFocus(Control("Command1"));
            Pump();
            const auto unfocused = Perimeter(Pixels::FromScreen(form_, around), r, thickness);
            SetFocus(Control(box));
            Pump();
            const auto focused = Perimeter(Pixels::FromScreen(form_, around), r, thickness);
            ASSERT_EQ(focused.size(), unfocused.size());
            int weak = 0;
            for (std::size_t i = 0; i < focused.size(); ++i)
                weak += ContrastRatio(focused[i], unfocused[i]) < 3;
            EXPECT_EQ(weak, 0) << "of " << focused.size() << " pixels round the box";
        }
    };
    expect_each_box_shown(RingPixels(DrawnDpi()));
    SCOPED_TRACE("moved to a screen of another DPI");
    MoveToScreenOf(ThisScreen().moved_to);
    expect_each_box_shown(RingPixels(ThisScreen().moved_laid_out_at));
}

// How far each side of a control stands out from what lies round it: along
// the side, the pixel just outside against the stronger of the control's
// own two outermost pixels there (Windows' 3D edges are 2 pixels wide),
// and of those the weakest, away from the corners where the lit and the
// shadowed edges meet, and from where another control lies against it
// (the table has Command4 reach a pixel into Command6).
struct EdgeContrasts {
    double left, top, right, bottom;
};

// Whether that point of Form1's client area shows the face, under no control.
bool OnTheFace(HWND form, POINT p) {
    return GetDlgCtrlID(ChildWindowFromPointEx(form, p, CWP_SKIPINVISIBLE)) == kOutputAreaId;
}

EdgeContrasts EdgesOf(HWND form, HWND control) {
    const RECT r = ClientRectOf(form, control);
    RECT around = r;
    InflateRect(&around, 1, 1);
    const Pixels pixels = Pixels::FromScreen(form, around);
    // From the pixel `outside` at the side's start, `inward` into the control, `along` the side.
    const auto side = [&](POINT outside, POINT inward, POINT along, int length) {
        double weakest = 21;
        for (int i = 2; i < length - 2; ++i) {
            const POINT o = {outside.x + along.x * i, outside.y + along.y * i};
            if (!OnTheFace(form, o)) continue;
            double strongest = 1;
            for (int depth = 1; depth <= 2; ++depth)
                strongest = std::max(strongest, ContrastRatio(pixels.At(o.x, o.y),
                                                              pixels.At(o.x + inward.x * depth,
                                                                        o.y + inward.y * depth)));
            weakest = std::min(weakest, strongest);
        }
        return weakest;
    };
    const int width = r.right - r.left, height = r.bottom - r.top;
    return {side({r.left - 1, r.top}, {1, 0}, {0, 1}, height),
            side({r.left, r.top - 1}, {0, 1}, {1, 0}, width),
            side({r.right, r.top}, {-1, 0}, {0, 1}, height),
            side({r.left, r.bottom}, {0, -1}, {1, 0}, width)};
}

// The boxes and the buttons, each with its edges.
std::vector<std::pair<std::string, EdgeContrasts>> EdgesOfBoxesAndButtons(HWND form) {
    std::vector<std::pair<std::string, EdgeContrasts>> edges;
    for (const form1::Control& c : Controls)
        if (c.kind != form1::Kind::Label)
            edges.push_back({std::string(c.name), EdgesOf(form, ControlNamed(form, c.name))});
    return edges;
}

// In a scheme of the pupil's own, every box and button stands out from the
// navy face round it on all four sides, at a contrast of at least 3:1: of
// the 3D edges' greys and white, the ones on each side stand out from navy.
TEST_F(Form1InAColourScheme, EveryBoxAndButtonStandsOutFromTheFace) {
    SetFocus(Control("Command1"));  // inside its edges; no box is ringed
    Pump();
    for (const auto& [name, edges] : EdgesOfBoxesAndButtons(form_)) {
        SCOPED_TRACE(name);
        EXPECT_GE(edges.left, 3);
        EXPECT_GE(edges.top, 3);
        EXPECT_GE(edges.right, 3);
        EXPECT_GE(edges.bottom, 3);
    }
}

// In the session's own colours each box and button stands out at 3:1 or
// more on its shadowed sides: a sunken box's top and left, a raised
// button's right and bottom. Their lit sides, white and light grey on a face
// nearly as light, do not, and are not claimed.
TEST_F(Form1Window, BoxesAndButtonsStandOutOnTheirShadowedSides) {
    SetFocus(Control("Command1"));  // inside its edges; no box is ringed
    Pump();
    for (const auto& [name, edges] : EdgesOfBoxesAndButtons(form_)) {
        SCOPED_TRACE(name);
        if (form1::ControlNamed(name).kind == form1::Kind::Entry) {
            EXPECT_GE(edges.left, 3);
            EXPECT_GE(edges.top, 3);
        } else {
            EXPECT_GE(edges.right, 3);
            EXPECT_GE(edges.bottom, 3);
        }
    }
}

// Each button shows its focus with Windows' own focus rectangle: focused and
// not, it differs somewhere, only inside its 2-pixel edge, and each pixel
// of its face that differs at a contrast of at least 3:1. (Where the
// rectangle crosses a clipped caption's smoothed edge, a pixel may not.)
TEST_F(Form1Window, EachButtonShowsItsFocusInsideItsEdge) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const form1::Control& c : Controls) {
        if (c.kind != form1::Kind::Button) continue;
        SCOPED_TRACE(std::string(c.name));
        const RECT r = ClientRectOf(form_, Control(c.name));
        SetFocus(Control("Text1"));
        Pump();
        const Pixels unfocused = Pixels::FromScreen(form_, r);
        SetFocus(Control(c.name));
        Pump();
        const Pixels focused = Pixels::FromScreen(form_, r);
        RECT inside = r;
        InflateRect(&inside, -2, -2);
        int changed = 0, on_the_edge = 0, weak = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                if (focused.At(x, y) == unfocused.At(x, y)) continue;
                ++changed;
                on_the_edge += !PtInRect(&inside, {x, y});
                weak += unfocused.At(x, y) == face &&
                        ContrastRatio(focused.At(x, y), unfocused.At(x, y)) < 3;
            }
        EXPECT_GT(changed, 0) << "the focus does not show";
        EXPECT_EQ(on_the_edge, 0);
        EXPECT_EQ(weak, 0) << "of " << changed << " pixels";
    }
}

}  // namespace
