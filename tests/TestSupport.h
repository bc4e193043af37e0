// Helpers shared by the tests: paths of fixtures and outputs, scratch folders.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace lxtest {

// The Windows path (under Wine's Z: drive) of a Unix path.
std::wstring WinPath(const std::string& unixPath);

// A file or folder under tests/data of the source tree.
std::wstring DataPath(const std::string& relative);

// A file or folder under the build tree's test-output folder (created on demand).
std::wstring OutputPath(const std::string& relative);

// A folder under the test-output folder, unique for this process (created on demand).
std::wstring ScratchDir(const std::string& name);

// ScratchDir emptied of what an earlier run with the same process id left there.
std::wstring FreshScratchDir(const std::string& name);

// Whether a path lies strictly below the scratch root, with no "." or ".." level:
// the only places a test may delete.
bool IsBelowScratchRoot(const std::wstring& path);

// The names directly in a folder, sorted; folder names end with "\".
std::vector<std::wstring> FolderNames(const std::wstring& dir);

// A byte string of the values given (each taken modulo 256), as binary records are written in tests.
std::string ByteString(std::initializer_list<int> values);

// LF line ends written as CR LF; a last line without a line end gets one (as a message is extracted).
std::string WithCrLf(const std::string& s);

// A date text as the mail lists show it ("Mon,01 Jan 2001 10:00:00"), given for an instant in UTC, turned into the
// text of the same instant in the machine's zone (as the program turns it, with the zone's present offset). A text of
// any other form comes back as it is.
std::wstring LocalDateText(const std::wstring& utcText);

// Minutes the machine's zone is ahead of UTC now (negative west of Greenwich).
int LocalZoneMinutes();

// Gives a process-wide setting back its value when the test ends, however it ends.
template <class T>
class Restore {
public:
    explicit Restore(T& variable) : m_variable(variable), m_saved(variable) {}
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() { m_variable = m_saved; }

private:
    T& m_variable;
    T m_saved;
};

// Sets the user's lines a wheel notch scrolls (WHEEL_PAGESCROLL: a page) and gives the setting back when the test
// ends, however it ends.
class WheelLinesSetting {
public:
    explicit WheelLinesSetting(UINT lines)
    {
        ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &m_saved, 0);
        ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    }
    WheelLinesSetting(const WheelLinesSetting&) = delete;
    WheelLinesSetting& operator=(const WheelLinesSetting&) = delete;
    ~WheelLinesSetting() { ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, m_saved, nullptr, 0); }

private:
    UINT m_saved = 3;
};

} // namespace lxtest
