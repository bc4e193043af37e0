// Address lists: recipients split at separators outside quotes, comments and angle brackets, and groups.
#include "framework/Pch.h"
#include "mailbox/AddressList.h"

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The closing quote of the quoted string that opens at i, or -1 when it is never closed.
int QuotedEnd(const CString& text, int i)
{
    const int length = text.GetLength();
    for (int j = i + 1; j < length; ++j) {
        if (text[j] == L'\\')
            ++j;
        else if (text[j] == L'"')
            return j;
    }
    return -1;
}

// The parenthesis that closes the comment opening at i (nested comments counted), or the last character.
int CommentEnd(const CString& text, int i)
{
    const int length = text.GetLength();
    int depth = 0;
    for (int j = i; j < length; ++j) {
        if (text[j] == L'\\')
            ++j;
        else if (text[j] == L'(')
            ++depth;
        else if (text[j] == L')' && --depth == 0)
            return j;
    }
    return length - 1;
}

// The ">" that closes the angle address opening at i, or the last character.
int AngleEnd(const CString& text, int i)
{
    const int end = text.Find(L'>', i + 1);
    return end >= 0 ? end : text.GetLength() - 1;
}

// The text between two positions with its quoted-pair backslashes removed.
CString Unescaped(const CString& text, int first, int last)
{
    CString plain;
    for (int j = first; j <= last && j < text.GetLength(); ++j) {
        if (text[j] == L'\\' && j < last)
            ++j;
        plain += text[j];
    }
    return plain;
}

// Trimmed, with each run of blanks inside written as one space.
CString Tidied(const CString& text)
{
    CString tidy;
    bool blank = false;
    for (int j = 0; j < text.GetLength(); ++j) {
        if (IsBlank(text[j])) {
            blank = !tidy.IsEmpty();
            continue;
        }
        if (blank)
            tidy += L' ';
        blank = false;
        tidy += text[j];
    }
    return tidy;
}

// Collects the parts of one entry while the list is read.
class RecipientReader {
public:
    explicit RecipientReader(std::vector<MailRecipient>& list) : m_list(list) {}

    void Read(const CString& value)
    {
        const int length = value.GetLength();
        for (int i = 0; i < length; ++i) {
            const wchar_t c = value[i];
            if (c == L'"') {
                const int end = QuotedEnd(value, i);
                if (end < 0)
                    continue; // a quote never closed is left out
                StartPhraseText();
                m_phrase += Unescaped(value, i + 1, end - 1);
                i = end;
            } else if (c == L'(') {
                const int end = CommentEnd(value, i);
                if (m_comment.IsEmpty())
                    m_comment = Unescaped(value, i + 1, value[end] == L')' ? end - 1 : end);
                i = end;
            } else if (c == L'<') {
                if (m_hasAngle)
                    Finish();
                const int end = AngleEnd(value, i);
                m_address = value.Mid(i + 1, (value[end] == L'>' ? end : end + 1) - i - 1);
                m_hasAngle = true;
                i = end;
            } else if (c == L',') {
                Finish();
            } else if (c == L';') {
                Finish();
                EndGroup();
            } else if (c == L':' && !m_inGroup && !m_hasAngle) {
                m_groupName = Tidied(m_phrase);
                m_phrase.Empty();
                m_comment.Empty();
                m_inGroup = true;
                m_groupStart = m_list.size();
            } else {
                if (!IsBlank(c))
                    StartPhraseText();
                m_phrase += c;
            }
        }
        Finish();
        EndGroup();
    }

private:
    // Text after a finished angle address starts the next entry (a list written without separators).
    void StartPhraseText()
    {
        if (m_hasAngle)
            Finish();
    }

    void Finish()
    {
        MailRecipient recipient;
        if (m_hasAngle) {
            recipient.name = Tidied(m_phrase);
            recipient.address = m_address;
            recipient.address.Trim();
        } else {
            recipient.address = Tidied(m_phrase);
        }
        if (recipient.name.IsEmpty())
            recipient.name = Tidied(m_comment);
        if (!recipient.name.IsEmpty() || !recipient.address.IsEmpty())
            m_list.push_back(recipient);
        m_phrase.Empty();
        m_address.Empty();
        m_comment.Empty();
        m_hasAngle = false;
    }

    void EndGroup()
    {
        if (!m_inGroup)
            return;
        if (m_list.size() == m_groupStart && !m_groupName.IsEmpty())
            m_list.push_back(MailRecipient{m_groupName, CString()});
        m_inGroup = false;
        m_groupName.Empty();
    }

    std::vector<MailRecipient>& m_list;
    CString m_phrase;
    CString m_address;
    CString m_comment;
    CString m_groupName;
    bool m_hasAngle = false;
    bool m_inGroup = false;
    size_t m_groupStart = 0;
};

// Characters that a name needs its quotes for, to be read back as one name.
const wchar_t kQuotedSpecials[] = L",;:<>\"()\\";

} // namespace

std::vector<MailRecipient> ParseAddressList(const CString& value)
{
    std::vector<MailRecipient> list;
    RecipientReader(list).Read(value);
    return list;
}

CString NormaliseAddressList(const CString& value)
{
    CString kept;
    const int length = value.GetLength();
    for (int i = 0; i < length; ++i) {
        const wchar_t c = value[i];
        if (c == L'"') {
            const int end = QuotedEnd(value, i);
            if (end < 0)
                continue; // a quote never closed is dropped
            const CString inner = value.Mid(i + 1, end - i - 1);
            if (inner.FindOneOf(kQuotedSpecials) >= 0) {
                kept += value.Mid(i, end - i + 1);
                i = end;
                continue;
            }
            kept += inner;
            i = end;
            int next = i + 1;
            while (next < length && IsBlank(value[next]))
                ++next;
            if (next < length && value[next] == L'<')
                i = next - 1;
        } else if (c == L'(' || c == L'<') {
            const int end = c == L'(' ? CommentEnd(value, i) : AngleEnd(value, i);
            kept += value.Mid(i, end - i + 1);
            i = end;
        } else {
            kept += c;
        }
    }
    return kept;
}
