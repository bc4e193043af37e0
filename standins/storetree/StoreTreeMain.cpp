// storetree: prints the folder tree of a stand-in store (a PST path or a store folder).
#include <windows.h>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "standins/model/StoreModel.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fputs("usage: storetree <pst file | store folder>\n", stderr);
        return 2;
    }
    std::wstring text = standin::StoreTreeText(argv[1]);
    if (text.empty()) {
        fputs("storetree: not a stand-in store\n", stderr);
        return 1;
    }
    std::string bytes = standin::WideToUtf8(text);
    _setmode(_fileno(stdout), _O_BINARY); // UTF-8 with "\n" line ends, as the store text has them
    fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}
