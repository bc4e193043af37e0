// Helpers shared by the tests.
#include "tests/TestSupport.h"
#include "TestPaths.h"
#include <windows.h>
#include <shlobj.h>

namespace lxtest {

std::wstring WinPath(const std::string& unixPath)
{
    std::wstring out = L"Z:";
    for (char c : unixPath)
        out += (c == '/') ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring DataPath(const std::string& relative)
{
    std::string path(LX_SOURCE_DIR);
    path.append("/tests/data/").append(relative);
    return WinPath(path);
}

std::wstring OutputPath(const std::string& relative)
{
    std::string output(LX_BINARY_DIR);
    output.append("/test-output");
    std::wstring dir = WinPath(output);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir + L"\\" + WinPath(relative).substr(2);
}

std::wstring ScratchDir(const std::string& name)
{
    std::wstring dir = OutputPath("scratch");
    CreateDirectoryW(dir.c_str(), nullptr);
    dir += L"\\" + WinPath(name).substr(2) + L"-" + std::to_wstring(GetCurrentProcessId());
    SHCreateDirectoryExW(nullptr, dir.c_str(), nullptr);
    return dir;
}

} // namespace lxtest
