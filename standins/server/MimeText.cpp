// Just enough MIME reading for the stand-in: header fields, skipped leading lines, text bodies.
#include "standins/server/MimeText.h"

#include <windows.h>
#include <cctype>
#include <vector>

#include "standins/server/Charsets.h"

namespace standin {

namespace {

std::string LowerA(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimA(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The line at pos (without its end), and the offset of the next line.
std::string LineAt(const std::string& bytes, size_t pos, size_t end, size_t& next)
{
    size_t nl = bytes.find('\n', pos);
    if (nl == std::string::npos || nl >= end)
        nl = end;
    next = nl < end ? nl + 1 : end;
    size_t stop = nl;
    if (stop > pos && bytes[stop - 1] == '\r')
        --stop;
    return bytes.substr(pos, stop - pos);
}

bool IsHeaderLine(const std::string& line)
{
    size_t colon = line.find(':');
    if (colon == 0 || colon == std::string::npos)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c <= 32 || c >= 127)
            return false;
    }
    return true;
}

// Reads a header block starting at pos; returns the offset of the body.
size_t ReadHeaders(const std::string& bytes, size_t pos, size_t end, std::map<std::string, std::string>& headers)
{
    std::string name, value;
    auto flush = [&]() {
        if (!name.empty() && !headers.count(name))
            headers[name] = TrimA(value);
        name.clear();
        value.clear();
    };
    while (pos < end) {
        size_t next;
        std::string line = LineAt(bytes, pos, end, next);
        pos = next;
        if (line.empty())
            break;
        if ((line[0] == ' ' || line[0] == '\t') && !name.empty()) {
            value += " " + TrimA(line);
            continue;
        }
        flush();
        if (!IsHeaderLine(line))
            continue;
        size_t colon = line.find(':');
        name = LowerA(line.substr(0, colon));
        value = line.substr(colon + 1);
    }
    flush();
    return pos;
}

// A parameter of a field value ("boundary", "charset"): the name stands alone (at the start, or after ";" or a
// blank) and blanks may stand around its "=", as they do when the field was folded there.
std::string Param(const std::string& fieldValue, const char* lowerName)
{
    const std::string lower = LowerA(fieldValue);
    const std::string name = lowerName;
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        if (at != 0 && lower[at - 1] != ';' && lower[at - 1] != ' ' && lower[at - 1] != '\t')
            continue;
        const size_t equals = lower.find_first_not_of(" \t", at + name.size());
        if (equals == std::string::npos || lower[equals] != '=')
            continue;
        const size_t start = fieldValue.find_first_not_of(" \t", equals + 1);
        if (start == std::string::npos)
            return "";
        std::string v = fieldValue.substr(start);
        if (v[0] == '"') {
            size_t close = v.find('"', 1);
            return v.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        }
        return TrimA(v.substr(0, v.find(';')));
    }
    return "";
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

std::string DecodeQuotedPrintable(const std::string& in)
{
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '=') {
            out += in[i];
        } else if (i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            i += 2;
        } else if (i + 1 < in.size() && (in[i + 1] == '\r' || in[i + 1] == '\n')) {
            i += (in[i + 1] == '\r' && i + 2 < in.size() && in[i + 2] == '\n') ? 2 : 1;
        } else {
            out += in[i];
        }
    }
    return out;
}

std::string DecodeBase64(const std::string& in)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, acc = 0;
    for (char c : in) {
        size_t v = alphabet.find(c);
        if (v == std::string::npos)
            continue;
        acc = (acc << 6) | static_cast<int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

// The bytes as text in the code page; bytes the platform cannot convert that way (invalid UTF-8,
// an unknown charset) are read in the ANSI code page.
std::wstring ToWide(const std::string& bytes, UINT codePage)
{
    std::wstring text;
    if (codePage != 0 && DecodeCodePage(bytes, codePage, text))
        return text;
    DecodeCodePage(bytes, CP_ACP, text);
    return text;
}

// 1 for a delimiter line of the boundary, 2 for its close delimiter, else 0. Only white space may
// follow the boundary: a nested part's longer boundary that begins with this one is no delimiter.
int DelimiterKind(const std::string& line, const std::string& boundary)
{
    if (line.size() < boundary.size() + 2 || line.compare(0, 2, "--") != 0 || line.compare(2, boundary.size(), boundary) != 0)
        return 0;
    size_t rest = boundary.size() + 2;
    int kind = 1;
    if (line.compare(rest, 2, "--") == 0) {
        kind = 2;
        rest += 2;
    }
    return line.find_first_not_of(" \t", rest) == std::string::npos ? kind : 0;
}

// Searches the part whose headers start at pos for a text part of the wanted subtype.
bool FindPart(const std::string& bytes, size_t pos, size_t end, const std::string& subtype, std::wstring& text,
              int depth)
{
    if (depth > 20)
        return false;
    std::map<std::string, std::string> headers;
    size_t body = ReadHeaders(bytes, pos, end, headers);
    std::string type = headers.count("content-type") ? headers["content-type"] : "";
    std::string mediaType = LowerA(TrimA(type.substr(0, type.find(';'))));
    // No type, or the bare type "text" without a subtype, is plain text.
    if (mediaType.empty() || mediaType == "text")
        mediaType = "text/plain";
    if (mediaType.rfind("multipart/", 0) == 0) {
        std::string boundary = Param(type, "boundary");
        if (boundary.empty())
            return false;
        std::vector<size_t> starts;
        size_t at = body;
        bool closed = false;
        while (at < end && !closed) {
            size_t next;
            std::string line = LineAt(bytes, at, end, next);
            int kind = DelimiterKind(line, boundary);
            if (kind != 0)
                starts.push_back(at);
            closed = kind == 2;
            at = next;
        }
        // A message cut short before its close delimiter still has its last part.
        if (!closed && !starts.empty())
            starts.push_back(end);
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            size_t partStart;
            LineAt(bytes, starts[i], end, partStart);
            if (FindPart(bytes, partStart, starts[i + 1], subtype, text, depth + 1))
                return true;
        }
        return false;
    }
    if (mediaType != "text/" + subtype)
        return false;
    std::string raw = bytes.substr(body, end > body ? end - body : 0);
    std::string encoding = LowerA(TrimA(headers["content-transfer-encoding"]));
    if (encoding == "quoted-printable")
        raw = DecodeQuotedPrintable(raw);
    else if (encoding == "base64")
        raw = DecodeBase64(raw);
    text = ToWide(raw, CodePageOfCharset(Param(type, "charset")));
    return true;
}

// One encoded word "=?charset?B|Q?text?=" at pos; false when there is none.
bool DecodeWord(const std::string& value, size_t pos, size_t& end, std::wstring& text)
{
    if (value.compare(pos, 2, "=?") != 0)
        return false;
    size_t q1 = value.find('?', pos + 2);
    if (q1 == std::string::npos || q1 + 2 >= value.size() || value[q1 + 2] != '?')
        return false;
    size_t close = value.find("?=", q1 + 3);
    if (close == std::string::npos)
        return false;
    std::string charset = value.substr(pos + 2, q1 - pos - 2);
    char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(value[q1 + 1])));
    std::string data = value.substr(q1 + 3, close - q1 - 3);
    if (encoding == 'B') {
        data = DecodeBase64(data);
    } else if (encoding == 'Q') {
        for (auto& c : data)
            if (c == '_')
                c = ' ';
        data = DecodeQuotedPrintable(data);
    } else {
        return false;
    }
    text = ToWide(data, CodePageOfCharset(charset.substr(0, charset.find('*'))));
    end = close + 2;
    return true;
}

// A header value with its encoded words decoded; blanks between two encoded words are dropped.
std::wstring DecodeHeaderValue(const std::string& value)
{
    std::wstring out;
    std::string plain;
    bool lastWasWord = false;
    size_t pos = 0;
    while (pos < value.size()) {
        size_t end = 0;
        std::wstring word;
        if (DecodeWord(value, pos, end, word)) {
            if (!(lastWasWord && plain.find_first_not_of(" \t") == std::string::npos))
                out += ToWide(plain, CP_UTF8);
            plain.clear();
            out += word;
            lastWasWord = true;
            pos = end;
        } else {
            plain += value[pos++];
        }
    }
    return out + ToWide(plain, CP_UTF8);
}

std::wstring EscapeHtml(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

ParsedMessage ParseMessage(const std::string& bytes)
{
    ParsedMessage message;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t next;
        std::string line = LineAt(bytes, pos, bytes.size(), next);
        if (IsHeaderLine(line))
            break;
        ++message.skippedLines;
        pos = next;
    }
    message.headerStart = pos;
    ReadHeaders(bytes, pos, bytes.size(), message.headers);
    return message;
}

std::wstring HeaderText(const ParsedMessage& message, const char* lowerName)
{
    auto it = message.headers.find(lowerName);
    return it == message.headers.end() ? L"" : DecodeHeaderValue(it->second);
}

bool FindHtmlPart(const std::string& bytes, const ParsedMessage& message, std::wstring& html)
{
    return FindPart(bytes, message.headerStart, bytes.size(), "html", html, 0);
}

bool FindPlainPart(const std::string& bytes, const ParsedMessage& message, std::wstring& text)
{
    return FindPart(bytes, message.headerStart, bytes.size(), "plain", text, 0);
}

std::wstring HtmlBodyOf(const std::string& bytes, const ParsedMessage& message)
{
    std::wstring text;
    if (FindHtmlPart(bytes, message, text))
        return text;
    if (FindPlainPart(bytes, message, text))
        return L"<pre>" + EscapeHtml(text) + L"</pre>";
    return L"";
}

} // namespace standin
