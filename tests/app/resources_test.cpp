// SPDX-License-Identifier: MIT
// What Windows reads from the program file without running it: the version
// information Explorer shows under Properties, the manifest that picks the
// controls' look and the DPI handling, and the icon at each size it draws.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "windows_paths.h"

namespace {

struct ModuleDeleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

Module LoadProgramAsData() {
    return Module(LoadLibraryExW(PROGRAM_PATH, nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

std::string_view Resource(HMODULE module, const wchar_t* type, const wchar_t* name) {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) return {};
    const void* data = LockResource(LoadResource(module, found));
    return {static_cast<const char*>(data), SizeofResource(module, found)};
}

class ProgramFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_) << "cannot open " << PROGRAM_PATH; }
    Module module_ = LoadProgramAsData();
};

TEST_F(ProgramFile, VersionInformationNamesTheProgramInRussian) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(PROGRAM_PATH, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(PROGRAM_PATH, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(PROGRAM_VERSION_MINOR, PROGRAM_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, PROGRAM_VERSION_PATCH));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const wchar_t* name;
        std::wstring value;
    } cases[] = {
        {L"FileDescription", L"Арифметическая прогрессия"},
        {L"ProductName", L"Арифметическая прогрессия"},
        {L"FileVersion", PROGRAM_VERSION},
        {L"ProductVersion", PROGRAM_VERSION},
        {L"OriginalFilename", L"arithmetic-progression.exe"},
    };
    for (const auto& c : cases) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041904b0\\") + c.name;
        wchar_t* value = nullptr;
        ASSERT_TRUE(
            VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            << "no " << testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(std::wstring(value), c.value) << testing::PrintToString(std::wstring(c.name));
    }
}

TEST_F(ProgramFile, ManifestAsksForCommonControls6AndPerMonitorDpi) {
    const std::string_view manifest =
        Resource(module_.get(), RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    for (const char* part :
         {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true/pm</dpiAware>", "level=\"asInvoker\"",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" /* Windows 7 */})
        EXPECT_NE(manifest.find(part), std::string_view::npos) << part;

    // The manifest takes effect: the common controls Windows loads for the
    // program (in an activation context made from it) are version 6, from the
    // side-by-side store. (Wine's version 6 says 5.81 in DllGetVersion, so the
    // folder is what is checked.)
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = PROGRAM_PATH;
    context.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    HANDLE activation = CreateActCtxW(&context);
    ASSERT_NE(activation, INVALID_HANDLE_VALUE) << "Windows does not accept the manifest";
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(activation, &cookie));
    wchar_t loaded[MAX_PATH] = L"";
    GetModuleFileNameW(LoadLibraryW(L"comctl32.dll"), loaded, MAX_PATH);
    std::wstring folder = loaded;
    CharLowerW(folder.data());
    EXPECT_NE(
        folder.find(L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
        std::wstring::npos)
        << testing::PrintToString(std::wstring(loaded));
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(activation);
}

// The bars of the icon are this blue; a blank or wrongly scaled rendering has none.
bool IsBarBlue(COLORREF c) {
    return GetBValue(c) > 150 && GetRValue(c) < 120 && GetBValue(c) > GetRValue(c) + 60;
}

TEST_F(ProgramFile, IconHasEverySizeWindowsDrawsAndShowsTheBars) {
    const std::string_view group = Resource(module_.get(), RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(group.empty()) << "no icon";
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const int id =
            LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(const_cast<char*>(group.data())),
                                        TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        const std::string_view image = Resource(module_.get(), RT_ICON, MAKEINTRESOURCEW(id));
        HICON icon = CreateIconFromResourceEx(
            reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
            static_cast<DWORD>(image.size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);

        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size) << "the icon has no image of its own at this size";
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);

        // Drawn as Windows draws it, on white.
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP canvas = CreateCompatibleBitmap(screen, size, size);
        ReleaseDC(nullptr, screen);
        HGDIOBJ previous = SelectObject(dc, canvas);
        RECT all = {0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        int blue = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) blue += IsBarBlue(GetPixel(dc, x, y));
        EXPECT_GT(blue, size * size / 20) << "too few pixels of the bars' blue";
        SelectObject(dc, previous);
        DeleteObject(canvas);
        DeleteDC(dc);
        DestroyIcon(icon);
    }
}

}  // namespace
