// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <initguid.h>
// after initguid.h
#include <oleacc.h>

#include <string>

#include "control_ids.h"
#include "layout.h"
#include "text.h"

namespace {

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
bool WithPropServices(Action action) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return false;
    const bool done = action(*services);
    services->Release();
    return done;
}

}  // namespace

bool NameControlsForScreenReaders(HWND form1) {
    return WithPropServices([form1](IAccPropServices& services) {
        bool all = true;
        for (std::size_t row = 0; row < form1::Controls.size(); ++row) {
            const form1::Control& c = form1::Controls[row];
            if (c.kind == form1::Kind::Label) continue;
            HWND control = ControlOf(form1, row);
            all &= SUCCEEDED(services.SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF,
                                                     PROPID_ACC_NAME, AccessibleName(c).c_str()));
            const std::wstring description = Utf16(form1::DescriptionOf(c.name));
            if (!description.empty())
                all &=
                    SUCCEEDED(services.SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF,
                                                      PROPID_ACC_DESCRIPTION, description.c_str()));
        }
        return all;
    });
}

void ForgetControlNames(HWND form1) {
    WithPropServices([form1](IAccPropServices& services) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        for (std::size_t row = 0; row < form1::Controls.size(); ++row)
            services.ClearHwndProps(ControlOf(form1, row), OBJID_CLIENT, CHILDID_SELF, properties,
                                    2);
        return true;
    });
}
