// SPDX-License-Identifier: MIT
// The installer as a teacher's computer runs it, silently (/S): the program
// goes under Program Files for every user with one Start-menu shortcut and an
// uninstaller; the shortcut starts the program and its window opens; the
// silent uninstaller then leaves the computer as it was.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "windows_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// This one name is the install folder under Program Files, the Start-menu folder and the
// shortcut's file name, and it is what the uninstall entry's DisplayName must read.
const std::wstring kName = L"Арифметическая прогрессия";
// Looked up under HKEY_LOCAL_MACHINE, where an install for every user keeps its uninstall entry;
// the test reads DisplayName, DisplayVersion and UninstallString from it.
const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\arithmetic-progression";

// Returns an empty path if the shell cannot give the folder; the shell's string is copied into the
// path before CoTaskMemFree releases it.
fs::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, &path))) return {};
    fs::path result = path;
    CoTaskMemFree(path);
    return result;
}

// The machine's Program Files, not the user's, since the program is installed for every user.
fs::path InstallFolder() {
    return KnownFolder(FOLDERID_ProgramFiles) / kName;
}
// The shortcut has its own folder in the all-users Start menu; parent_path of this path is that
// folder, whose removal the uninstall checks wait for.
fs::path Shortcut() {
    return KnownFolder(FOLDERID_CommonPrograms) / kName / (kName + L".lnk");
}

// Runs a command line and returns its exit code, or -1 if it did not start or end.
int RunAndWait(std::wstring command_line, DWORD timeout_ms = 120000) {
    // cb must hold the structure's size before CreateProcessW reads it.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // command_line is taken by value because CreateProcessW may write into the buffer it is given.
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // Stays (DWORD)-1, read back as -1, when the wait times out or fails, so a hung process reads
    // the same as one that did not start.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeout_ms) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    // Both handles are closed even after a timeout; a process still running is left to run.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// Checks the condition, then every 100 ms, until it holds (true) or the limit has passed (false);
// with the default 30 s that is about 300 checks, and a condition true at once returns without
// sleeping.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// The uninstaller copies itself to the temporary folder and runs from there,
// so its first process ends at once: wait until the program's folder is gone,
// and the Start-menu folder, which it removes after the folder and the keys.
void UninstallSilently() {
    // With no uninstaller in place there is nothing to run, so on a clean machine this returns at
    // once.
    const fs::path uninstaller = InstallFolder() / L"Uninstall.exe";
    if (!fs::exists(uninstaller)) return;
    // The exit code is not used: the first process only hands over to its copy, so the outcome is
    // read from the file system below.
    RunAndWait(L"\"" + uninstaller.wstring() + L"\" /S");
    // WaitFor's result is not checked here; SetUp and the test body check the folders themselves
    // afterwards.
    WaitFor([] { return !fs::exists(InstallFolder()) && !fs::exists(Shortcut().parent_path()); });
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the .lnk through IShellLink and IPersistFile and returns the path it points at; COM must
// already be initialised on the thread, which the fixture's SetUp does. A failure to create the
// object gives a marker text, and a failure to load leaves the result empty.
std::wstring ShortcutTarget(const fs::path& shortcut) {
    IShellLinkW* link = nullptr;
    if (FAILED(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))))
        return L"(no IShellLink)";
    // A zero-filled buffer for GetPath, cut afterwards at the first null so that only the path is
    // compared.
    std::wstring target(MAX_PATH, L'\0');
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_PPV_ARGS(&file)))) {
        if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)))
            link->GetPath(target.data(), MAX_PATH, nullptr, 0);
        file->Release();
    }
    link->Release();
    target.resize(wcslen(target.c_str()));
    return target;
}

// Reads a REG_SZ value; a missing key or value, another type, or a value too long for the buffer
// all give (none), which shows up readably in a failed EXPECT_EQ.
std::wstring RegistryString(HKEY root, const std::wstring& key, const wchar_t* value) {
    wchar_t buffer[1024] = L"";
    DWORD size = sizeof buffer;
    if (RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return L"(none)";
    return buffer;
}

// Every file outside C:\windows and every registry key under Software of the
// machine and of the user: what an installer could leave behind.
void ListFiles(const fs::path& root, std::set<std::wstring>& found) {
    // Errors go into error instead of being thrown, and skip_permission_denied passes over folders
    // this user cannot read, so one such folder does not end the listing.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(
             root, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::wstring name = it->path().filename().wstring();
        // A folder named windows or Temp, in any letter case and at any depth, is left out
        // together with everything under it; Temp is also where the uninstaller puts its own copy.
        if (it->is_directory() &&
            (_wcsicmp(name.c_str(), L"windows") == 0 || _wcsicmp(name.c_str(), L"Temp") == 0)) {
            // disable_recursion_pending stops the descent into the skipped folder, and continue
            // keeps the folder itself out of the set.
            it.disable_recursion_pending();
            continue;
        }
        found.insert(it->path().wstring());
    }
}

// Walks depth first and adds the path of every subkey below path, written relative to root; a key
// that cannot be opened adds nothing.
void ListKeys(HKEY root, const std::wstring& path, std::set<std::wstring>& found) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    wchar_t name[256];
    // The enumeration ends at the first index that fails, which is normally ERROR_NO_MORE_ITEMS.
    for (DWORD i = 0;; ++i) {
        // Reset on each round because RegEnumKeyExW overwrites length with the length of the name
        // it returns.
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const std::wstring child = path + L"\\" + name;
        // A Classes key is skipped at every depth, together with everything under it.
        if (_wcsicmp(name, L"Classes") == 0) continue;  // file types: none are registered
        found.insert(child);
        ListKeys(root, child, found);
    }
    RegCloseKey(key);
}

std::set<std::wstring> WhatIsThere() {
    std::set<std::wstring> found;
    ListFiles(L"C:\\", found);
    ListKeys(HKEY_LOCAL_MACHINE, L"Software", found);
    ListKeys(HKEY_CURRENT_USER, L"Software", found);
    return found;
}

// Lists every item of a that b lacks, each on its own indented line; calling it both ways, as the
// test does, requires the two snapshots to be equal.
std::wstring Difference(const std::set<std::wstring>& a, const std::set<std::wstring>& b) {
    std::wstring listed;
    for (const auto& item : a)
        if (!b.contains(item)) listed += L"\n  " + item;
    return listed;
}

// Filled by FindForm1; window stays null until a matching window is found.
struct ProgramWindow {
    HWND window = nullptr;
    DWORD process_id = 0;
};

// EnumWindows callback: it returns FALSE, stopping the enumeration, at the first visible top-level
// window whose class is exactly Form1; found carries a ProgramWindow pointer.
BOOL CALLBACK FindForm1(HWND window, LPARAM found) {
    wchar_t class_name[64] = L"";
    GetClassNameW(window, class_name, 64);
    if (wcscmp(class_name, L"Form1") != 0 || !IsWindowVisible(window)) return TRUE;
    auto* result = reinterpret_cast<ProgramWindow*>(found);
    result->window = window;
    GetWindowThreadProcessId(window, &result->process_id);
    return FALSE;
}

// The full path of the process's executable, or an empty string if the process cannot be opened or
// queried; the query sets size to the path's length, so the resize trims the buffer to the path.
std::wstring ProcessImage(DWORD process_id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    std::wstring image(MAX_PATH, L'\0');
    DWORD size = MAX_PATH;
    if (process == nullptr || !QueryFullProcessImageNameW(process, 0, image.data(), &size))
        size = 0;
    if (process != nullptr) CloseHandle(process);
    image.resize(size);
    return image;
}

// Each test starts with COM on its thread, which the shell-link calls need, and with no earlier
// install; TearDown uninstalls again, so a test stopped by a failed assertion still leaves the
// program removed.
class Installer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // A run that failed half-way may have left the program installed.
        UninstallSilently();
        // Reached when the uninstall above has not finished within WaitFor's limit; testing over
        // an old copy would prove nothing about the new one.
        ASSERT_FALSE(fs::exists(InstallFolder())) << "cannot remove an earlier installation";
    }
    void TearDown() override {
        // The uninstall runs before CoUninitialize, in the reverse order of SetUp.
        UninstallSilently();
        CoUninitialize();
    }
};

TEST_F(Installer, InstallsStartsAndUninstallsSilently) {
    // The snapshot before installing, compared at the end with the one taken after uninstalling.
    const std::set<std::wstring> before = WhatIsThere();

    // INSTALLER_PATH, PROGRAM_PATH and PROGRESSION_VERSION come from the build; a non-zero exit
    // code or a timeout (-1) stops the test here.
    ASSERT_EQ(RunAndWait(L"\"" + std::wstring(INSTALLER_PATH) + L"\" /S"), 0);

    const fs::path folder = InstallFolder();
    // Compares every byte, not just sizes or dates.
    EXPECT_EQ(ReadFile(folder / L"arithmetic-progression.exe"), ReadFile(PROGRAM_PATH))
        << "the installed program is not the one built";
    EXPECT_TRUE(fs::is_regular_file(folder / L"LICENSE.txt"));
    EXPECT_TRUE(fs::is_regular_file(folder / L"Uninstall.exe"));
    ASSERT_TRUE(fs::is_regular_file(Shortcut())) << testing::PrintToString(Shortcut().wstring());
    // The shortcut must point at the installed copy, not at the build's output.
    ASSERT_EQ(ShortcutTarget(Shortcut()), (folder / L"arithmetic-progression.exe").wstring());
    EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"), kName);
    EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"),
              PROGRESSION_VERSION);
    // The uninstaller's path is expected in quotes, since the Program Files path contains a space.
    EXPECT_EQ(RegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString"),
              L"\"" + (folder / L"Uninstall.exe").wstring() + L"\"");

    // Opened as by a click on the shortcut.
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_FLAG_NO_UI;  // a failure fails the test, not waits for a click
    open.lpFile = Shortcut().c_str();
    open.nShow = SW_SHOWNORMAL;
    // ShellExecuteExW opens the .lnk as the shell does on a click, resolving it to the program.
    ASSERT_TRUE(ShellExecuteExW(&open));
    ProgramWindow form1;
    // Enumerates the top-level windows again every 100 ms, for up to 30 s.
    ASSERT_TRUE(WaitFor([&] {
        EnumWindows(FindForm1, reinterpret_cast<LPARAM>(&form1));
        return form1.window != nullptr;
    })) << "no window of class Form1 opened";
    // Proves that the Form1 window found belongs to the installed program and not to another one.
    EXPECT_TRUE(
        fs::equivalent(ProcessImage(form1.process_id), folder / L"arithmetic-progression.exe"));
    wchar_t title[64] = L"";
    GetWindowTextW(form1.window, title, 64);
    EXPECT_EQ(std::wstring(title), L"Form1");
    RECT client{};
    GetClientRect(form1.window, &client);
    EXPECT_EQ(client.right, 1090);
    EXPECT_EQ(client.bottom, 768);

    // Opened before WM_CLOSE so that the handle outlives the process and its exit code can still
    // be read.
    HANDLE process =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, form1.process_id);
    ASSERT_NE(process, nullptr);
    // Posted, not sent, so that the test thread does not wait for the program to handle the
    // message.
    PostMessageW(form1.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << "the program did not close";
    // Starts at 1 so that a failed GetExitCodeProcess is not taken for a clean exit.
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(process);

    // Run here and not only in TearDown, so that the after snapshot sees the machine with the
    // program uninstalled.
    UninstallSilently();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(Shortcut().parent_path()));
    const std::set<std::wstring> after = WhatIsThere();
    // Checked both ways: anything left behind, and anything of the machine's own that the
    // uninstaller took away.
    EXPECT_EQ(Difference(after, before), L"") << "left behind";
    EXPECT_EQ(Difference(before, after), L"") << "removed";
}

}  // namespace
