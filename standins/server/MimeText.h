// Just enough MIME reading for the stand-in: header fields, skipped leading lines, text bodies.
#pragma once
#include <map>
#include <string>

namespace standin {

struct ParsedMessage
{
    int skippedLines = 0;                       // lines before the first "Name: value" line
    size_t headerStart = 0;                     // offset of the first header line
    std::map<std::string, std::string> headers; // lower-case names, unfolded values, first occurrence
};

ParsedMessage ParseMessage(const std::string& bytes);
// A header value as text (UTF-8 when valid, else the ANSI code page); "" when absent.
std::wstring HeaderText(const ParsedMessage& message, const char* lowerName);
// The first text/html part, decoded; false when there is none.
bool FindHtmlPart(const std::string& bytes, const ParsedMessage& message, std::wstring& html);
// The first text/plain part (or a body without a content type), decoded.
bool FindPlainPart(const std::string& bytes, const ParsedMessage& message, std::wstring& text);
// The HTML body the way Message.HtmlBody gives it.
std::wstring HtmlBodyOf(const std::string& bytes, const ParsedMessage& message);

} // namespace standin
