// Helpers shared by the tests: paths of fixtures and outputs, scratch folders.
#pragma once
#include <string>

namespace lxtest {

// The Windows path (under Wine's Z: drive) of a Unix path.
std::wstring WinPath(const std::string& unixPath);

// A file or folder under tests/data of the source tree.
std::wstring DataPath(const std::string& relative);

// A file or folder under the build tree's test-output folder (created on demand).
std::wstring OutputPath(const std::string& relative);

// A new empty folder under the test-output folder, unique for this process.
std::wstring ScratchDir(const std::string& name);

} // namespace lxtest
