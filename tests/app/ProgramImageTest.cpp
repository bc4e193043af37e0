// The programs' image headers: large-address-aware, so that a 32-bit program has 4 GB of address space under 64-bit
// Windows instead of 2 GB (64-bit programs are linked so anyway).
#include "framework/Pch.h"
#include "TestPaths.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The file header of a program file; false when the file is no program image.
bool ReadImageFileHeader(const std::wstring& path, IMAGE_FILE_HEADER& header)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    IMAGE_DOS_HEADER dos = {};
    if (!file.read(reinterpret_cast<char*>(&dos), sizeof(dos)) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    DWORD signature = 0;
    file.seekg(dos.e_lfanew);
    if (!file.read(reinterpret_cast<char*>(&signature), sizeof(signature)) || signature != IMAGE_NT_SIGNATURE)
        return false;
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&header), sizeof(header)));
}

} // namespace

TEST(ProgramImage, TheProgramAndTheTestProgramsAreLargeAddressAware)
{
    wchar_t self[MAX_PATH] = L"";
    ASSERT_NE(0u, ::GetModuleFileNameW(nullptr, self, MAX_PATH));
    const std::wstring images[] = {lxtest::WinPath(std::string(LX_BINARY_DIR) + "/app/QlxMboxTrevolan.exe"), self};
    for (const std::wstring& image : images) {
        IMAGE_FILE_HEADER header = {};
        ASSERT_TRUE(ReadImageFileHeader(image, header)) << CStringA(image.c_str()).GetString();
        EXPECT_EQ(sizeof(void*) == 4 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64, header.Machine);
        EXPECT_NE(0, header.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE) << CStringA(image.c_str()).GetString();
    }
}
