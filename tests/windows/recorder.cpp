// Stands in for the text viewer in the Wine prefix of the Windows tests, registered there as the
// program that opens .txt files. Each start appends one line to "opened.log" beside itself: the
// file it was asked to open, a tab, and the folder it was started in (UTF-8).

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring file = argc > 1 ? argv[1] : L"";

    wchar_t buffer[MAX_PATH * 4];
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    const std::wstring folder(buffer, folderLength);

    const DWORD selfLength = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    std::wstring log(buffer, selfLength);
    log = log.substr(0, log.find_last_of(L"\\/") + 1) + L"opened.log";

    const std::string line = utf8(file) + "\t" + utf8(folder) + "\n";
    HANDLE out = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(out);
    LocalFree(argv);
    return written == line.size() ? 0 : 1;
}
