// SPDX-License-Identifier: MIT
#include <initguid.h>
// after initguid.h, which also keeps MinGW-w64's wrong IID_IAccessible out
#include "accessibility.h"

#include <string>

#include "control_ids.h"
#include "layout.h"
#include "text.h"

// Windows 8's live-region annotation, which MinGW-w64's headers lack. Narrator
// reads it through UI Automation's MSAA proxy.
DEFINE_GUID(LiveSetting_Property_GUID, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11,
            0x1d, 0x58, 0xeb);

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers hide below Windows 8.
// It is only a number passed to the readers' hooks, so Windows 7 carries it.
constexpr DWORD kLiveRegionChanged = 0x8019;
constexpr LONG kAssertive = 2;  // the LiveSetting value: Off 0, Polite 1, Assertive 2

// The accessible name Windows would guess for an entry box is the text of
// the label just before it in creation order, which is not always its own.
std::wstring AccessibleName(const form1::Control& c) {
    if (c.kind == form1::Kind::Entry) {
        const form1::Control* label = form1::LabelOf(c.name);
        return label != nullptr ? Utf16(label->caption) : std::wstring();
    }
    return Utf16(c.caption);
}

template <typename Action>
void WithPropServices(Action action) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    action(*services);
    services->Release();
}

}  // namespace

void AnnotateForScreenReaders(IAccPropServices& services, HWND window) {
    for (std::size_t row = 0; row < form1::Controls.size(); ++row) {
        const form1::Control& c = form1::Controls[row];
        if (c.kind == form1::Kind::Label) continue;
        HWND control = ControlOf(window, row);
        services.SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                AccessibleName(c).c_str());
        const std::wstring description = Utf16(form1::DescriptionOf(c.name));
        if (!description.empty())
            services.SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                    description.c_str());
    }
    VARIANT assertive{};
    assertive.vt = VT_I4;
    assertive.lVal = kAssertive;
    services.SetHwndProp(GetDlgItem(window, kAnnouncerId), OBJID_CLIENT, CHILDID_SELF,
                         LiveSetting_Property_GUID, assertive);
}

void ForgetAnnotations(IAccPropServices& services, HWND window) {
    MSAAPROPID names[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    for (std::size_t row = 0; row < form1::Controls.size(); ++row)
        if (form1::Controls[row].kind != form1::Kind::Label)
            services.ClearHwndProps(ControlOf(window, row), OBJID_CLIENT, CHILDID_SELF, names, 2);
    MSAAPROPID live[] = {LiveSetting_Property_GUID};
    services.ClearHwndProps(GetDlgItem(window, kAnnouncerId), OBJID_CLIENT, CHILDID_SELF, live, 1);
}

void AnnotateForScreenReaders(HWND window) {
    WithPropServices([window](IAccPropServices& s) { AnnotateForScreenReaders(s, window); });
}

void ForgetAnnotations(HWND window) {
    WithPropServices([window](IAccPropServices& s) { ForgetAnnotations(s, window); });
}

HWND CreateAnnouncer(HWND window) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                           0, 0, window, reinterpret_cast<HMENU>(INT_PTR(kAnnouncerId)),
                           GetModuleHandleW(nullptr), nullptr);
}

// The documented way for a Win32 live region. Nothing more is sent (no name
// change, no UI Automation notification): a reader would speak twice.
void Announce(HWND announcer, const std::string& message) {
    if (message.empty()) return;
    SetWindowTextW(announcer, Utf16(message).c_str());
    NotifyWinEvent(kLiveRegionChanged, announcer, OBJID_CLIENT, CHILDID_SELF);
}
