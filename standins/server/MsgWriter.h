// Writes a small but real .msg compound file: class, subject, body and the original MIME.
#pragma once
#include <windows.h>
#include <string>

namespace standin {

struct MsgContent
{
    std::wstring messageClass;
    std::wstring subject;
    std::wstring body;
    std::string mime;
};

// unicode: string streams end in 001F (UTF-16), else 001E (ANSI code page). Returns the HRESULT.
HRESULT WriteMsgFile(const std::wstring& path, const MsgContent& content, bool unicode);

} // namespace standin
