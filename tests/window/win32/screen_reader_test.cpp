// SPDX-License-Identifier: MIT
// Form1 as a screen reader in another process meets it. The test starts the
// program itself and listens as NVDA does: a WinEvent hook out of context
// (without WINEVENT_SKIPOWNPROCESS, which makes Wine deliver nothing) that
// reads each event's object name at once through AccessibleObjectFromEvent;
// and it reads the written lines from the output area's object.
#include <initguid.h>
// after initguid.h, which keeps MinGW-w64's wrong IID_IAccessible out
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "control_ids.h"
#include "expected_texts.h"
#include "expected_win32_font.h"
#include "input.h"
#include "program_windows.h"
#include "text.h"
#include "windows_paths.h"

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
// The height of the Wine session's screen (tests/support/wine/session), on
// which the program lays Form1 out at the session's 96 dpi.
constexpr int kScreenHeight = 1600;
constexpr int kDpi = 96;

struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    std::wstring name;  // the object's name when the event came
};

// The hook's callback has no context of its own.
DWORD listened_process = 0;
std::vector<Heard> heard;

std::wstring NameOf(IAccessible* object, VARIANT child) {
    BSTR name = nullptr;
    std::wstring text;
    if (object->get_accName(child, &name) == S_OK && name != nullptr) text = name;
    SysFreeString(name);
    return text;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != listened_process) return;
    Heard h{event, window, object, {}};
    IAccessible* accessible = nullptr;
    VARIANT self{};
    if (SUCCEEDED(
            AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &self))) {
        h.name = NameOf(accessible, self);
        VariantClear(&self);
        accessible->Release();
    }
    heard.push_back(h);
}

// The windows of the objects that a window's client object has as children.
std::vector<HWND> ChildrenOf(HWND window) {
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object)) != S_OK)
        return {};
    LONG count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(std::size_t(std::max<LONG>(count, 0)));
    LONG got = 0;
    AccessibleChildren(object, 0, count, children.data(), &got);
    object->Release();
    std::vector<HWND> windows;
    for (VARIANT& child : children) {
        IAccessible* accessible = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr)
            child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible));
        HWND found = nullptr;
        if (accessible != nullptr) {
            WindowFromAccessibleObject(accessible, &found);
            accessible->Release();
        }
        windows.push_back(found);
        VariantClear(&child);
    }
    return windows;
}

using Lines = std::vector<std::string>;

struct Click {
    const char* what;
    std::string_view button;
    std::vector<std::wstring> typed;  // Text1 to Text4 before the click; none: as they are
    std::string spoken;               // what the reader hears at once; "": nothing
    Lines lines;                      // what it reads of the written lines afterwards
    bool fails = false;               // a failure box opens instead
};

std::wstring Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return Utf16(text);
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = L"";
    SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return text;
}

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" PROGRAM_PATH L"\"";
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &program_));
        WaitForInputIdle(program_.hProcess, 10000);
        listened_process = program_.dwProcessId;
        heard.clear();
        form_ = WaitForWindow(L"Form1");
        ASSERT_NE(form_, nullptr) << "the program showed no Form1";
        SetWindowPos(form_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (DWORD event : {DWORD(EVENT_OBJECT_NAMECHANGE), kLiveRegionChanged})
            hooks_.push_back(
                SetWinEventHook(event, event, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT));
        for (HWINEVENTHOOK hook : hooks_) ASSERT_NE(hook, nullptr);
        Listen();
        heard.clear();
    }

    void TearDown() override {
        for (HWINEVENTHOOK hook : hooks_) UnhookWinEvent(hook);
        if (IsWindow(form_)) PostMessageW(form_, WM_CLOSE, 0, 0);
        if (program_.hProcess != nullptr) {
            if (WaitForSingleObject(program_.hProcess, 10000) != WAIT_OBJECT_0) {
                ADD_FAILURE() << "the program did not end when its window was closed";
                TerminateProcess(program_.hProcess, 1);
            }
            CloseHandle(program_.hThread);
            CloseHandle(program_.hProcess);
        }
    }

    HWND WindowNow(const wchar_t* window_class) const {
        return ShownWindowOf(program_.dwProcessId, window_class);
    }

    HWND WaitForWindow(const wchar_t* window_class) {
        for (int i = 0; i < 100; ++i) {
            if (HWND window = WindowNow(window_class)) return window;
            Listen(0, 100);
        }
        return nullptr;
    }

    // Handles this thread's messages, through which the hook is called: until
    // that many events have come (10 s at most), then until none has come for
    // `quiet` ms, so that one too many is heard too.
    void Listen(std::size_t events = 0, int quiet = 300) {
        using namespace std::chrono;
        const auto start = steady_clock::now();
        auto last = start;
        std::size_t count = heard.size();
        while (steady_clock::now() - start < seconds(10)) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            const auto now = steady_clock::now();
            if (heard.size() != count) {
                count = heard.size();
                last = now;
            }
            if (count >= events && now - last >= milliseconds(quiet)) return;
            Sleep(10);
        }
    }

    HWND Control(std::string_view name) const { return ControlNamed(form_, name); }

    // What the screen reader finds where the lines are written: the output
    // area, which lies under the top-left corner of the client area.
    HWND OutputArea() const {
        return ChildWindowFromPointEx(form_, {5, 5}, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    }

    std::wstring ReadLines() const {
        IAccessible* object = nullptr;
        if (AccessibleObjectFromWindow(OutputArea(), DWORD(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&object)) != S_OK)
            return L"(no object)";
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        const std::wstring name = NameOf(object, self);
        object->Release();
        return name;
    }

    // The click as a pupil makes it, in the program's own process, and the
    // events that should follow it.
    void Press(const Click& click, std::size_t events) {
        if (!click.typed.empty()) {
            const char* boxes[] = {"Text1", "Text2", "Text3", "Text4"};
            for (std::size_t i = 0; i < 4; ++i)
                SendMessageW(Control(boxes[i]), WM_SETTEXT, 0, LPARAM(click.typed[i].c_str()));
            Listen();
            heard.clear();
        }
        PostMessageW(Control(click.button), BM_CLICK, 0, 0);
        Listen(events);
    }

    // The box a failed click opens, read as a reader reads it, and closed
    // with the pupil's Escape.
    void ReadAndEscapeFailureBox() {
        HWND box = WaitForWindow(L"#32770");
        ASSERT_NE(box, nullptr) << "no failure box";
        EXPECT_EQ(Utf8(TextOf(box)), expected::failure_title);
        EXPECT_EQ(Utf8(TextOf(GetDlgItem(box, 0xFFFF))), expected::overflow_a1);
        EXPECT_EQ(Utf8(TextOf(GetDlgItem(box, IDOK))), expected::failure_close);
        EXPECT_EQ(GetForegroundWindow(), box);
        SendKey(VK_ESCAPE);
        Listen();
    }

    std::vector<Heard> Taken(DWORD event) {
        std::vector<Heard> taken;
        for (const Heard& h : heard)
            if (h.event == event) taken.push_back(h);
        return taken;
    }

    // One click: what the reader heard and what it reads afterwards.
    void ExpectHeard(const Click& click) {
        SCOPED_TRACE(click.what);
        heard.clear();
        const bool changed = click.lines != lines_;
        lines_ = click.lines;
        Press(click, !click.spoken.empty() + changed);
        if (click.fails) ReadAndEscapeFailureBox();
        EXPECT_EQ(WindowNow(L"#32770"), nullptr) << "a message box";

        const std::vector<Heard> live = Taken(kLiveRegionChanged);
        if (click.spoken.empty()) {
            EXPECT_TRUE(live.empty()) << "something was spoken: " << Utf8(live[0].name);
        } else {
            ASSERT_EQ(live.size(), 1u) << "live-region changes";
            EXPECT_EQ(Utf8(live[0].name), click.spoken);
            EXPECT_EQ(live[0].object, OBJID_CLIENT);
        }

        const std::wstring lines = Joined(lines_);
        EXPECT_EQ(ReadLines(), lines);
        std::vector<Heard> renamed;
        for (const Heard& h : Taken(EVENT_OBJECT_NAMECHANGE))
            if (h.object == OBJID_CLIENT) renamed.push_back(h);
        ASSERT_EQ(renamed.size(), changed ? 1u : 0u) << "name changes of a client object";
        if (changed) {
            EXPECT_EQ(renamed[0].window, OutputArea());
            EXPECT_EQ(renamed[0].name, lines);
        }
    }

    PROCESS_INFORMATION program_{};
    HWND form_ = nullptr;
    std::vector<HWINEVENTHOOK> hooks_;
    Lines lines_;  // the written lines in sight
};

TEST_F(ScreenReader, HearsWhatEachClickSaysOnceAndReadsTheWrittenLines) {
    using namespace expected;
    const std::vector<std::wstring> term = {L"2", L"3", L"10", L""};
    const Lines written = {term_29, sum_155};
    const Click clicks[] = {
        // clang-format off
        {"очистка with nothing written", "Command3", {}, output_cleared, {}},
        {"очистка again: the same message, heard again", "Command3", {},
         output_cleared + repeat_mark, {}},
        {"an with 2, 3 and 10", "Command1", term, term_29, {term_29}},
        {"Sn", "Command2", {}, sum_155, written},
        {"очистка2: the lines stay", "Command4", {}, entries_cleared, written},
        {"очистка: nothing left to read", "Command3", {}, output_cleared, {}},
        {"автор проекта: both lines in one message", "Command5", {},
         author_name + "\n" + author_post, {author_name, author_post}},
        {"Правило ввода", "Command6", {}, rule + "\n" + site,
         {author_name, author_post, rule, site}},
        {"an with a1 = 1e400: a failure box, nothing spoken, Escape writes nothing", "Command1",
         {L"1e400", L"", L"", L""}, "", {author_name, author_post, rule, site}, true},
        // clang-format on
    };
    for (const Click& click : clicks) ExpectHeard(click);
}

TEST_F(ScreenReader, LinesBelowEveryScreenAreNeitherSpokenNorRead) {
    using namespace expected;
    // Down the screen and past its bottom, where a click keeps no line: a
    // line is kept while its top is above the screen's bottom. With lines of
    // 38 pixels (DejaVu Sans for 32-pixel MS Sans Serif), rows 0 to 42 start
    // above 1600.
    const int h = LineHeight(kDpi);
    const int rows_in_sight = (kScreenHeight + h - 1) / h;
    ASSERT_EQ(rows_in_sight, 43) << "the messages below are for 43 rows; a line is " << h
                                 << " pixels high";
    // Each click's message as the reader hears it: every other one the same
    // as the last, ending in the repeat mark; then only the name, whose row
    // is the last to start on the screen; then nothing.
    const std::string credit = author_name + "\n" + author_post;
    const std::string again = credit + repeat_mark;
    // clang-format off
    const std::string messages[] = {
        credit, again, credit, again, credit, again, credit, again, credit, again,  // rows 0-19
        credit, again, credit, again, credit, again, credit, again, credit, again,  // rows 20-39
        credit,       // rows 40 and 41
        author_name,  // row 42; the post's row 43 would start below the screen
        "",           // nothing kept, nothing said
    };
    // clang-format on
    Lines lines;
    for (const std::string& message : messages) {
        for (const std::string& line : {author_name, author_post})
            if (int(lines.size()) < rows_in_sight) lines.push_back(line);
        ExpectHeard({"автор проекта", "Command5", {}, message, lines});
    }
}

TEST_F(ScreenReader, TheLinesAreOneReadOnlyStaticTextInsideForm1) {
    using namespace expected;
    ExpectHeard({"автор проекта",
                 "Command5",
                 {},
                 author_name + "\n" + author_post,
                 {author_name, author_post}});
    HWND output = OutputArea();
    ASSERT_NE(output, form_);
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(output, DWORD(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{}, state{};
    EXPECT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(object->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal & (STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE), STATE_SYSTEM_READONLY);
    HWND window = nullptr;
    EXPECT_EQ(WindowFromAccessibleObject(object, &window), S_OK);
    EXPECT_EQ(window, output);
    // It covers Form1's client area, under the controls.
    RECT client{};
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, self), S_OK);
    EXPECT_EQ(left, client.left);
    EXPECT_EQ(top, client.top);
    EXPECT_EQ(width, client.right - client.left);
    EXPECT_EQ(height, client.bottom - client.top);
    object->Release();
    // A reader's object navigation finds it among Form1's children. (Wine's
    // window objects answer no parent, so the way up cannot be checked.)
    std::vector<HWND> children = ChildrenOf(form_);
    EXPECT_NE(std::find(children.begin(), children.end(), output), children.end());

    // A reader's mouse over the lines finds them.
    POINT inside = {5, 5};
    ClientToScreen(form_, &inside);
    IAccessible* found = nullptr;
    VARIANT child{};
    ASSERT_EQ(AccessibleObjectFromPoint(inside, &found, &child), S_OK);
    EXPECT_EQ(NameOf(found, child), Joined(lines_));
    found->Release();
}

}  // namespace
