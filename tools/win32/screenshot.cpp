// SPDX-License-Identifier: MIT
// form1_screenshot OUTPUT.png [DPI]: the Windows program's window, frame
// included, after the same clicks as the Linux screenshot, as the screen
// shows it; saved as PNG with Windows' own imaging component (WIC). With a
// DPI, the window is then told it moved onto a screen of that DPI, as Windows
// tells it (Wine never does).
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string_view>
#include <vector>

#include "control_ids.h"
#include "form1_win32.h"
#include "layout.h"

namespace {

// Handles Form1's messages for a while, as its message loop would.
void Pump(HWND form, int milliseconds) {
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    MSG message;
    while (GetTickCount() < end) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (PreTranslateForm1Message(form, message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

void Type(HWND form, std::string_view box, const wchar_t* text) {
    SetWindowTextW(ControlNamed(form, box), text);
}

void Click(HWND form, std::string_view button) {
    SendMessageW(ControlNamed(form, button), BM_CLICK, 0, 0);
    Pump(form, 50);
}

// WM_DPICHANGED with the window rectangle that keeps the client area Form1's
// size in twips, as Windows suggests it.
void MoveToScreenOf(HWND form, int dpi) {
    RECT frame{}, client{};
    GetWindowRect(form, &frame);
    GetClientRect(form, &client);
    frame.right += form1::Pixels(form1::ClientWidth, dpi) - client.right;
    frame.bottom += form1::Pixels(form1::ClientHeight, dpi) - client.bottom;
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
}

// The window as the screen shows it, top to bottom, 32-bit BGRA.
std::vector<BYTE> ScreenPixels(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(dc, previous);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> pixels(std::size_t(width) * height * 4);
    GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // opaque
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool SavePng(const wchar_t* path, std::vector<BYTE>& pixels, UINT width, UINT height) {
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const bool saved =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path, GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) &&
        SUCCEEDED(frame->WritePixels(height, width * 4, UINT(pixels.size()), pixels.data())) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    for (IUnknown* object : {static_cast<IUnknown*>(frame), static_cast<IUnknown*>(encoder),
                             static_cast<IUnknown*>(stream), static_cast<IUnknown*>(factory)})
        if (object != nullptr) object->Release();
    return saved;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fwprintf(stderr, L"usage: %ls OUTPUT.png [DPI]\n", argv[0]);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND form = CreateForm1(GetModuleHandleW(nullptr));
    if (form == nullptr) return 1;
    SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);  // whole on the screen
    ShowWindow(form, SW_SHOWNORMAL);
    Pump(form, 500);

    Type(form, "Text1", L"2");
    Type(form, "Text2", L"3");
    Type(form, "Text3", L"10");
    Click(form, "Command1");
    Click(form, "Command2");
    Type(form, "Text4", L"30");
    Click(form, "Command2");
    Type(form, "Text2", L"3.5");
    Click(form, "Command1");
    Click(form, "Command6");
    SetFocus(ControlNamed(form, "Text1"));
    if (argc == 3) MoveToScreenOf(form, int(std::wcstol(argv[2], nullptr, 10)));
    Pump(form, 500);

    RECT frame{};
    GetWindowRect(form, &frame);
    std::vector<BYTE> pixels = ScreenPixels(frame);
    const bool saved =
        SavePng(argv[1], pixels, UINT(frame.right - frame.left), UINT(frame.bottom - frame.top));
    DestroyWindow(form);
    CoUninitialize();
    return saved ? 0 : 1;
}
