// Header-line parsing: fields, joined lines, addresses, dates and attachment names.
#include "tests/mailbox/MailboxTestSupport.h"
#include "mailbox/EncodedWords.h"
#include "tests/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cwchar>

using namespace mbtest;

namespace {

std::vector<Collected> HeaderFixture()
{
    return ExportFile(lxtest::DataPath("mailbox/header-fields.mbox"));
}

// Wraps the lines into one message: a separator line before them, a blank line and a body after
// them. headerLines must end with LF, otherwise the added LF only ends the last field and "body"
// follows it without a blank line. The lines may hold a blank line of their own, which puts the
// rest of them into the body.
std::vector<Collected> ExportMessage(const std::string& name, const std::string& headerLines)
{
    std::wstring path = ScratchFile(name);
    WriteBytes(path, "From x Mon Jan  1 10:00:00 2001\n" + headerLines + "\nbody\n");
    return ExportFile(path);
}

} // namespace

TEST(MboxHeaders, FirstOccurrenceWinsAndFoldedRestContinuesIt)
{
    auto messages = HeaderFixture();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].subject, L"Hello folded rest");
    EXPECT_EQ(messages[0].messageId, L"<m1@example.com>");
}

TEST(MboxHeaders, FoldedFieldReadsAsItsUnfoldedLine)
{
    struct Case {
        const char* folded;
        const char* oneLine;
    };
    // The last three pairs fix what a folded line belongs to: the rest of a repeated Subject is
    // dropped along with it, a line after a comma and a line without one both continue the field,
    // and an indented "Subject:" stays part of the unknown field above it. The checks after the
    // loop pick entries 1 and 4 by index, so a pair inserted before them shifts those.
    const Case cases[] = {
        {"Subject: Monthly statement and\n invoice\n", "Subject: Monthly statement and invoice\n"},
        {"Subject: =?UTF-8?Q?caf=C3=A9_au?=\n =?UTF-8?Q?_lait?=\n",
         "Subject: =?UTF-8?Q?caf=C3=A9_au?= =?UTF-8?Q?_lait?=\n"},
        {"From: \"A long display name\"\n <ann@example.com>\n", "From: \"A long display name\" <ann@example.com>\n"},
        {"Sender: Helper\n <helper@example.com>\n", "Sender: Helper <helper@example.com>\n"},
        {"Date: Mon, 1 Jan 2001\n 10:00:00 +0100\n", "Date: Mon, 1 Jan 2001 10:00:00 +0100\n"},
        {"Subject: s\nMessage-ID: <first-part\n .second@example.com>\n",
         "Subject: s\nMessage-ID: <first-part .second@example.com>\n"},
        {"Subject: first\n more\nSubject: second\n again\n", "Subject: first more\n"},
        {"Subject: a,\n b\n c\nTo: x@example.com\n", "Subject: a, b c\nTo: x@example.com\n"},
        {"X-Long: a\n Subject: not a field\nSubject: kept\n", "Subject: kept\n"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "folded-" + std::to_string(i++);
        auto folded = ExportMessage(name + "-a.mbox", c.folded);
        auto oneLine = ExportMessage(name + "-b.mbox", c.oneLine);
        ASSERT_EQ(folded.size(), 1u) << c.folded;
        ASSERT_EQ(oneLine.size(), 1u) << c.oneLine;
        // The one-line form supplies the expected value. This proves only that both forms read
        // alike, so a field that both failed to read would pass; the checks below the loop pin
        // real values.
        EXPECT_EQ(folded[0].subject, oneLine[0].subject) << c.folded;
        EXPECT_EQ(folded[0].from, oneLine[0].from) << c.folded;
        EXPECT_EQ(folded[0].to, oneLine[0].to) << c.folded;
        EXPECT_EQ(folded[0].date, oneLine[0].date) << c.folded;
        EXPECT_EQ(folded[0].bDateValid, oneLine[0].bDateValid) << c.folded;
        EXPECT_EQ(folded[0].messageId, oneLine[0].messageId) << c.folded;
    }
    // The encoded words of a folded subject read as one text.
    auto encoded = ExportMessage("folded-encoded.mbox", cases[1].folded);
    ASSERT_EQ(encoded.size(), 1u);
    // The blank that unfolding leaves between two encoded words vanishes in decoding. The space
    // before "lait" comes from the underscore inside the second word.
    EXPECT_STREQ(DecodeEncodedWords(encoded[0].subject.c_str()), L"caf\u00e9 au lait");
    auto date = ExportMessage("folded-date.mbox", cases[4].folded);
    ASSERT_EQ(date.size(), 1u);
    // Equal flags in the loop could also mean two invalid dates; this one has to be read.
    EXPECT_TRUE(date[0].bDateValid);
}

TEST(MboxHeaders, CommaEndedLinesAreJoinedAndAddressesNormalised)
{
    auto messages = HeaderFixture();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].from, L"Ann Example<ann@example.com>");
    EXPECT_EQ(messages[0].to, L"Bob<bob@example.com>, Cy<cy@example.com>");
}

TEST(MboxHeaders, SenderFillsFromAndAttachmentsAreCollected)
{
    auto messages = HeaderFixture();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].from, L"helper@example.com");
    // Names of several attachments are joined with blank, comma, blank, and a quoted name keeps
    // its quotes.
    EXPECT_EQ(messages[1].attachments, L"\"report.pdf\" , \"b.txt\"");
    EXPECT_EQ(messages[1].subject, L"Second");
}

// The blank line does not end the search for fields: To is still empty and takes the body line,
// while Subject already has a value and ignores the second one.
TEST(MboxHeaders, BodyLinesFillOnlyEmptyFields)
{
    auto messages = ExportMessage("body-fills.mbox", "Subject: s\n\nTo: late@example.com\nSubject: other\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"s");
    EXPECT_EQ(messages[0].to, L"late@example.com");
}

TEST(MboxHeaders, UnencodedUtf8FieldsReadAsUtf8_OtherBytesThroughTheAnsiCodePage)
{
    struct Case {
        const char* line;
        const wchar_t* subject;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* attachments;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: the b of
    // "bersicht" right after \xBC would become part of the escape. In the last case C3 opens a
    // two-byte sequence that the line end cuts off, so the field is no UTF-8. The last two results
    // need an ANSI code page that maps FC, DF and C3 as Latin-1 does.
    const Case cases[] = {
        {"Subject: \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xF0\x9F\x93\xA7\n",
         L"\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\U0001F4E7", L"", L"", L""},
        {"From: \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD <ivan@example.ru>\n", L"",
         L"\u0418\u0432\u0430\u043d <ivan@example.ru>", L"", L""},
        {"To: J\xC3\xB6rg <j@example.de>\n", L"", L"", L"J\u00f6rg <j@example.de>", L""},
        {"Content-Disposition: attachment; filename=\"\xC3\xBC"
         "bersicht.png\"\n",
         L"", L"", L"", L"\"\u00fcbersicht.png\""},
        // Latin-1 bytes are no UTF-8: the ANSI code page reads them.
        {"Subject: Gr\xFC\xDF"
         "e\n",
         L"Gr\u00fc\u00dfe", L"", L"", L""},
        {"Subject: caf\xC3\n", L"caf\u00c3", L"", L"", L""},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto messages = ExportMessage("utf8-" + std::to_string(i++) + ".mbox", c.line);
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_EQ(messages[0].subject, c.subject) << c.line;
        EXPECT_EQ(messages[0].from, c.from) << c.line;
        EXPECT_EQ(messages[0].to, c.to) << c.line;
        EXPECT_EQ(messages[0].attachments, c.attachments) << c.line;
    }
}

TEST(MboxHeaders, PrefixNeedsColonAndBlank)
{
    struct Case
    {
        const char* line;
        const wchar_t* subject;
        const wchar_t* from;
    };
    // A name matches in either case, but only at the start of the line and with colon and blank
    // after it. Sender and From fill the same field, so the earlier line wins: Sender s@x stays
    // although From f@x follows. A Sender line with "from: " further along fills nothing.
    const Case cases[] = {
        {"Subject:NoBlank\nDate: x\n", L"", L""},
        {"SUBJECT: Upper\n", L"Upper", L""},
        {"Sender: s@x\nFrom: f@x\n", L"", L"s@x"},
        {"Sender: s@x from: f@x\nDate: d\n", L"", L""},
        {"X-Original-From: o@x\nDate: d\n", L"", L""},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto messages = ExportMessage("prefix-" + std::to_string(i++) + ".mbox", c.line);
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_EQ(messages[0].subject, c.subject) << c.line;
        EXPECT_EQ(messages[0].from, c.from) << c.line;
    }
}

TEST(MboxHeaders, NormaliseAddressText)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    // A quoted name loses its quotes and the blank before the address. The comma and blanks
    // between an address in angle brackets and a following quoted name go too, so two such entries
    // run together. Text without quotes stays as it is, commas included.
    const Case cases[] = {
        {L"\"Ann\" <a@x>", L"Ann<a@x>"},
        {L"\"Ann\"<a@x>", L"Ann<a@x>"},
        {L"\"A\" <a@x>, \"B\" <b@x>", L"A<a@x>B<b@x>"},
        {L"\"A\" <a@x> , \"B\" <b@x>", L"A<a@x>B<b@x>"},
        {L"a@x, b@x", L"a@x, b@x"},
        {L"Ann <a@x>", L"Ann <a@x>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MboxReader::NormaliseAddressText(c.in), c.out) << c.in;
}

// The function gets the digits after the sign and returns minutes: 0530 gives 5 * 60 + 30 = 330,
// and text after the digits is ignored. Two digits are hours alone, a third counts as single
// minutes (053 is 300 + 3), and a lone digit, letters or the out-of-range 2460 give 0.
TEST(MboxHeaders, ZoneOffsetToSpan)
{
    struct Case
    {
        const wchar_t* zone;
        int minutes;
    };
    const Case cases[] = {
        {L"0100", 60}, {L"0530 (IST)", 330}, {L"2460", 0}, {L"0000", 0},
        {L"1", 0},     {L"05", 300},         {L"053", 303}, {L"ab", 0},
    };
    for (const Case& c : cases) {
        COleDateTimeSpan span;
        EXPECT_EQ(MboxReader::ZoneOffsetToSpan(c.zone, span), c.minutes) << c.zone;
    }
}

namespace {

// A date header's kept text and whether it counts as a date. A valid date's text is given for UTC: the header is read
// into the machine's zone.
void ExpectParsedDate(const wchar_t* value, const wchar_t* text, int valid = 1)
{
    // Calls the date parser directly on a fresh record, with no file opened, so the result depends
    // on the header value and the machine's zone alone.
    MboxReader reader;
    reader.m_record.Reset();
    reader.ParseDateHeader(value);
    EXPECT_STREQ(reader.m_record.m_strDate, valid ? lxtest::LocalDateText(text).c_str() : text) << value;
    EXPECT_EQ(reader.m_record.m_bDateValid, valid) << value;
}

// text is the UTC form of the date when valid is 1 and the unchanged header value when it is 0, as
// ExpectParsedDate takes them.
struct DateCase {
    const wchar_t* value;
    const wchar_t* text;
    int valid;
};

} // namespace

TEST(MboxHeaders, DateHeaderWithZoneIsReadAsItsInstant_AnOutOfRangeZoneIsIgnored)
{
    struct Case
    {
        const wchar_t* value;
        const wchar_t* text;
    };
    // The offset is subtracted to get UTC: 10:00 at +0100 is 09:00, and 10:00 at -0500 is 15:00.
    // With +2460 the date still counts and its clock time is taken as UTC. An accepted date is
    // rewritten, with a two-digit day and no blank after the comma.
    const Case cases[] = {
        {L"Mon, 1 Jan 2001 10:00:00 +0100", L"Mon,01 Jan 2001 09:00:00"},
        {L"Mon, 1 Jan 2001 10:00:00 -0500", L"Mon,01 Jan 2001 15:00:00"},
        {L"Mon, 1 Jan 2001 10:00:00 +2460", L"Mon,01 Jan 2001 10:00:00"},
        {L"Mon, 1 Jan 2001 10:00:00 +0000", L"Mon,01 Jan 2001 10:00:00"},
    };
    for (const Case& c : cases)
        ExpectParsedDate(c.value, c.text);
}

TEST(MboxHeaders, DateThatIsNotADateKeepsRawTextAndStaysInvalid)
{
    // These include a zone behind a word that is no date, and a time with no date at all.
    const wchar_t* values[] = {L"garbage", L"tomorrow +0100", L"Mon, 45 Foo 2001", L"12:00:00"};
    for (const wchar_t* value : values) {
        MboxReader reader;
        reader.m_record.Reset();
        // Kept to show that a failed parse leaves m_date as Reset set it, not half filled.
        COleDateTime before = reader.m_record.m_date;
        reader.ParseDateHeader(value);
        EXPECT_STREQ(reader.m_record.m_strDate, value) << value;
        EXPECT_EQ(reader.m_record.m_bDateValid, 0) << value;
        EXPECT_TRUE(reader.m_record.m_date == before) << value;
    }
}

TEST(MboxHeaders, DateThatTheZoneMovesOutOfRangeKeepsRawTextAndStaysInvalid)
{
    // A zone 23 hours west of the last second moves it past 31 December 9999 in every machine zone.
    ExpectParsedDate(L"Fri, 31 Dec 9999 23:59:59 -2300", L"Fri, 31 Dec 9999 23:59:59 -2300", 0);
    // The zone moves this one to 23:15 on 1 January 10000 in UTC, which is still past the limit on
    // a machine twelve hours west.
    ExpectParsedDate(L"Fri, 31 Dec 9999 23:30:00 -2345", L"Fri, 31 Dec 9999 23:30:00 -2345", 0);
    // The header that gives the machine's last second of 9999 still counts, a minute more does not. The clock time
    // is read as UTC before the zone is applied, so east of Greenwich the header's clock time stays behind.
    const int ahead = lxtest::LocalZoneMinutes();
    // clock is one minute more than the time printed. On a machine 60 minutes ahead it is 1380, so
    // the header says 22:59:59 with -0000, which is 23:59:59 there. On one 300 minutes behind, the
    // header says 23:59:59 with -0500 and gives the same local second. In both, extra = 1 adds a
    // minute to the zone and passes the end of 9999.
    const int clock = 24 * 60 - std::max(ahead, 0);
    const int west = std::max(-ahead, 0);
    for (int extra : {0, 1}) {
        wchar_t value[64] = {};
        swprintf(value, 64, L"Fri, 31 Dec 9999 %02d:%02d:59 -%02d%02d", (clock - 1) / 60, (clock - 1) % 60,
                 (west + extra) / 60, (west + extra) % 60);
        MboxReader reader;
        reader.m_record.Reset();
        reader.ParseDateHeader(value);
        // The expected text is already in the machine's zone, so it does not go through
        // LocalDateText as in the other tests.
        EXPECT_STREQ(reader.m_record.m_strDate, extra == 0 ? L"Fri,31 Dec 9999 23:59:59" : value) << value;
        EXPECT_EQ(reader.m_record.m_bDateValid, extra == 0 ? 1 : 0) << value;
    }
}

TEST(MboxHeaders, PlatformDateIsNeverAcceptedWhenItDisagreesWithText)
{
    // Forms the platform parser may not read; either read right or kept as written.
    struct Case
    {
        const wchar_t* value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"1 Jan 2001 10:00:00 +0000", L"Mon,01 Jan 2001 10:00:00"},
        {L"Tue, 02 Mar 2010 07:08", L"Tue,02 Mar 2010 07:08:00"},
        {L"Mon, 1 Jan 01 10:00:00 +0000", L"Mon,01 Jan 2001 10:00:00"},
        {L"Mon, 1 Jan 2001 10:00:00 GMT", L"Mon,01 Jan 2001 10:00:00"},
        {L"Mon Jan  1 10:00:00 2001", L"Mon,01 Jan 2001 10:00:00"},
    };
    for (const Case& c : cases) {
        MboxReader reader;
        reader.m_record.Reset();
        reader.ParseDateHeader(c.value);
        // Both outcomes pass, so a header left unread is no failure here; only a wrong date is.
        // The form without a zone is expected as UTC when it is accepted.
        if (reader.m_record.m_bDateValid)
            EXPECT_STREQ(reader.m_record.m_strDate, lxtest::LocalDateText(c.text).c_str()) << c.value;
        else
            EXPECT_STREQ(reader.m_record.m_strDate, c.value) << c.value;
    }
}

TEST(MboxHeaders, ShortYearsAreReadAsObsoleteSyntaxSays)
{
    struct Case
    {
        const wchar_t* value;
        const wchar_t* text;
    };
    // Two digits from 00 to 49 mean 2000 to 2049 and from 50 to 99 mean 1950 to 1999. Three digits
    // are added to 1900, so 101 is 2001 and 092 is 1992. The first case also applies its zone:
    // 10:00 at -0400 is 14:00 UTC.
    const Case cases[] = {
        {L"Fri, 25 Sep 92 10:00:00 -0400", L"Fri,25 Sep 1992 14:00:00"},
        {L"Sat, 1 Jan 00 10:00:00 +0000", L"Sat,01 Jan 2000 10:00:00"},
        {L"Fri, 31 Dec 49 23:59:59 +0000", L"Fri,31 Dec 2049 23:59:59"},
        {L"Sun, 1 Jan 50 00:00:00 +0000", L"Sun,01 Jan 1950 00:00:00"},
        {L"Fri, 31 Dec 99 12:00:00 +0000", L"Fri,31 Dec 1999 12:00:00"},
        {L"Mon, 1 Jan 101 10:00:00 +0000", L"Mon,01 Jan 2001 10:00:00"},
        {L"Fri, 25 Sep 092 10:00:00 +0000", L"Fri,25 Sep 1992 10:00:00"},
    };
    for (const Case& c : cases)
        ExpectParsedDate(c.value, c.text);
}

TEST(MboxHeaders, DateWithoutFullTimeOrYear_NeverTakesTheClock)
{
    // A date alone is midnight; a cut time or a one-digit year keeps the raw text, invalid.
    const DateCase cases[] = {
        {L"Mon, 1 Jan 2001", L"Mon,01 Jan 2001 00:00:00", 1},
        {L"Mon, 1 Jan 2001 +0100", L"Sun,31 Dec 2000 23:00:00", 1},
        {L"Mon, 1 Jan 2001 10:00 +0000", L"Mon,01 Jan 2001 10:00:00", 1},
        {L"Mon, 1 Jan 2001 10", L"Mon, 1 Jan 2001 10", 0},
        {L"Mon, 1 Jan 2001 10 +0000", L"Mon, 1 Jan 2001 10 +0000", 0},
        {L"Mon, 1 Jan 2001 10:", L"Mon, 1 Jan 2001 10:", 0},
        {L"Mon, 1 Jan 2001 10:0", L"Mon, 1 Jan 2001 10:0", 0},
        {L"Mon, 1 Jan 2001 10:00:", L"Mon, 1 Jan 2001 10:00:", 0},
        {L"Mon, 1 Jan 1 10:00:00 +0000", L"Mon, 1 Jan 1 10:00:00 +0000", 0},
        {L"Mon, 1 Jan 7", L"Mon, 1 Jan 7", 0},
    };
    // A zone also applies to a date without a time: midnight on 1 January at +0100 is 23:00 UTC on
    // 31 December 2000. Hours and minutes are enough for a time, with the seconds then 0.
    for (const DateCase& c : cases)
        ExpectParsedDate(c.value, c.text, c.valid);
}

// An unreadable first Date still takes the field with its raw text, so the valid second one is not
// used.
TEST(MboxHeaders, FirstDateWins)
{
    auto messages = ExportMessage("two-dates.mbox", "Date: nonsense\nDate: Mon, 1 Jan 2001 10:00:00 +0000\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].date, L"nonsense");
    EXPECT_FALSE(messages[0].bDateValid);
}

TEST(MboxHeaders, AttachmentNames)
{
    struct Case
    {
        const char* lines;
        const wchar_t* attachments;
    };
    // A plain name appears as written, with quotes only if it had them, while a name from an
    // extended or numbered parameter is put in quotes. An extended name wins over a plain one in
    // either order, but an empty one does not replace it. A semicolon inside quotes does not end
    // the name.
    const Case cases[] = {
        {"Content-Disposition: attachment; filename=\"a.pdf\"; size=100;\n", L"\"a.pdf\""},
        {"Content-Disposition: attachment;\n filename=\"a.pdf\"\n", L"\"a.pdf\""},
        {"Content-Disposition: attachment;\n\n filename=b.doc;\n", L"b.doc"},
        {"Content-Disposition: attachment; filename*=utf-8''x.txt\nSubject: s\n", L"\"x.txt\""},
        // Names of the parameter form for other characters: charset, language, percent-escaped bytes.
        {"Content-Disposition: attachment; filename*=UTF-8''%C3%BC"
         "bersicht%20Q1.png\n",
         L"\"\u00fcbersicht Q1.png\""},
        {"Content-Disposition: attachment; filename*=iso-8859-1'de'Gr%FC%DF"
         "e.txt; size=4\n",
         L"\"Gr\u00fc\u00dfe.txt\""},
        {"Content-Disposition: attachment;\n filename*0*=UTF-8''%D0%9F%D0%BB%D0%B0%D0%BD; filename*1=.doc\n",
         L"\"\u041f\u043b\u0430\u043d.doc\""},
        // Numbered parts on folded lines of their own, after a name-less line or the disposition's own line.
        {"Content-Disposition: attachment;\n filename*0*=UTF-8''long%20name%20;\n filename*1=part2.pdf\n",
         L"\"long name part2.pdf\""},
        {"Content-Disposition: attachment; filename*0=\"a \";\n\tfilename*1=b;\n filename*2=c.txt\nSubject: s\n",
         L"\"a bc.txt\""},
        {"content-disposition: attachment; FILENAME=up.txt\n", L"up.txt"},
        // A plain name beside an extended one: the extended name, each ending where its own parameter ends.
        {"Content-Disposition: attachment; filename=\"a.pdf\"; filename*=UTF-8''%C3%A4.pdf\n", L"\"\u00e4.pdf\""},
        {"Content-Disposition: attachment; filename*=UTF-8''%C3%A4.pdf; filename=\"a.pdf\"\n", L"\"\u00e4.pdf\""},
        {"Content-Disposition: attachment; filename=\"a.pdf\"; filename*0*=UTF-8''%C3%A4; filename*1=.pdf\n",
         L"\"\u00e4.pdf\""},
        {"Content-Disposition: attachment; filename=a.pdf;\n filename*0*=UTF-8''%C3%A4; filename*1=\"b;c.pdf\"\n",
         L"\"\u00e4b;c.pdf\""},
        {"Content-Disposition: attachment; filename=\"a;b.pdf\"; creation-date=\"Mon, 1 Jan 2001\"\n", L"\"a;b.pdf\""},
        {"Content-Disposition: attachment; filename=plain.txt; modification-date=x\n", L"plain.txt"},
        {"Content-Disposition: attachment; filename=\"a.pdf\"; filename*=\n", L"\"a.pdf\""},
        {"Content-Disposition: a; filename=one\nContent-Disposition: a; filename=two\n", L"one , two"},
        // A name left empty on the disposition's line is looked for on the next line, or the one after it.
        {"Content-Disposition: attachment; filename=\nfilename=\"c.pdf\"\n", L"\"c.pdf\""},
        {"Content-Disposition: attachment; filename=;\n\nfilename=b.doc\n", L"b.doc"},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto messages = ExportMessage("attach-" + std::to_string(i++) + ".mbox", "Subject: s\n" + std::string(c.lines));
        ASSERT_EQ(messages.size(), 1u) << c.lines;
        EXPECT_EQ(messages[0].attachments, c.attachments) << c.lines;
    }
}

// Left out are U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069 and the zero character.
// They go both when written as raw UTF-8 and when percent-escaped, so the names have to be
// filtered after decoding, in the numbered parts as well.
TEST(MboxHeaders, AttachmentNamesLeaveOutBidirectionalControlsAndNul)
{
    struct Case {
        const char* lines;
        const wchar_t* attachments;
    };
    // "invoice" U+202E "fdp.exe" would show as "invoiceexe.pdf", "photo" U+202E "gpj.exe" as "photoexe.jpg".
    const Case cases[] = {
        {"Content-Disposition: attachment; filename=\"photo\xE2\x80\xAEgpj.exe\"\n", L"\"photogpj.exe\""},
        {"Content-Disposition: attachment; filename*=UTF-8''invoice%E2%80%AEfdp.exe\n", L"\"invoicefdp.exe\""},
        {"Content-Disposition: attachment; filename*=UTF-8''a%E2%80%8Eb%E2%80%8Fc%D8%9C.txt\n", L"\"abc.txt\""},
        {"Content-Disposition: attachment; filename*=UTF-8''%E2%80%AAa%E2%80%ABb%E2%80%ACc%E2%80%ADd.txt\n",
         L"\"abcd.txt\""},
        {"Content-Disposition: attachment; filename*=UTF-8''%E2%81%A6a%E2%81%A7b%E2%81%A8c%E2%81%A9.txt\n",
         L"\"abc.txt\""},
        {"Content-Disposition: attachment; filename*=UTF-8''a%00b.txt\n", L"\"ab.txt\""},
        {"Content-Disposition: attachment;\n filename*0*=UTF-8''x%00;\n filename*1*=%E2%80%AEy.txt\n", L"\"xy.txt\""},
        // A name of nothing but such characters is no name; the other names stay.
        {"Content-Disposition: a; filename*=UTF-8''%E2%80%AE\nContent-Disposition: a; filename=two\n", L"two"},
        // Characters beside those ranges stay: U+200D (joiner), U+2060 (word joiner).
        {"Content-Disposition: attachment; filename*=UTF-8''a%E2%80%8Db%E2%81%A0c.txt\n", L"\"a\u200Db\u2060c.txt\""},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto messages = ExportMessage("hidden-" + std::to_string(i++) + ".mbox", "Subject: s\n" + std::string(c.lines));
        ASSERT_EQ(messages.size(), 1u) << c.lines;
        // The name that becomes empty leaves no separator behind either: the result is "two"
        // alone, not " , two".
        EXPECT_EQ(messages[0].attachments, c.attachments) << c.lines;
    }
}

TEST(MboxHeaders, NumberedNamePartsJoinByTheirNumbers)
{
    struct Case {
        const char* lines;
        const wchar_t* attachments;
    };
    // The numbers are compared as numbers: 10 comes after 9, where a comparison as text would put
    // it first. The charset stands in part 0 and applies to escaped parts written before it, so
    // decoding has to wait until the parts are in order. 4294967297 is 2^32 + 1 and would pass for
    // part 1 if it wrapped in 32 bits; standing alone, it leaves the message without a name.
    const Case cases[] = {
        // Parts written in another order than their numbers, on folded lines or the disposition's own line.
        {"Content-Disposition: attachment;\n filename*1*=%20Q1.pdf;\n filename*0*=UTF-8''Bericht\n",
         L"\"Bericht Q1.pdf\""},
        {"Content-Disposition: attachment; filename*1=.txt;\n filename*0*=utf-8''%C3%A4\nSubject: s\n",
         L"\"\u00e4.txt\""},
        {"Content-Disposition: attachment; filename*2=c.txt; filename*0=a; filename*1=b\n", L"\"abc.txt\""},
        {"Content-Disposition: attachment;\n filename*10=k;\n filename*9=j; filename*0=a\n", L"\"ajk\""},
        // A number given twice keeps its first part; a missing number leaves no hole.
        {"Content-Disposition: attachment; filename*0=a; filename*0=z; filename*1=b\n", L"\"ab\""},
        {"Content-Disposition: attachment; filename*0=a;\n filename*2=c\n", L"\"ac\""},
        // A number too long to be a part number is no part.
        {"Content-Disposition: attachment; filename*99999999999=x; filename*0=a\n", L"\"a\""},
        {"Content-Disposition: attachment; filename*4294967297=x\n", L""},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto messages = ExportMessage("parts-" + std::to_string(i++) + ".mbox", "Subject: s\n" + std::string(c.lines));
        ASSERT_EQ(messages.size(), 1u) << c.lines;
        EXPECT_EQ(messages[0].attachments, c.attachments) << c.lines;
    }
}

TEST(MboxHeaders, NumberedNamePartsBeyondTheCapKeepTheLowestNumbers)
{
    // 120 parts written from the last to the first: the name keeps its start, parts 0 to 99.
    std::string line = "Content-Disposition: attachment";
    // Writing the highest number first separates the two ways to apply a cap: keeping the first
    // 100 parts read would leave 119 down to 20 and lose the start of the name.
    for (int n = 119; n >= 0; --n)
        line += "; filename*" + std::to_string(n) + "=" + std::string(1, static_cast<char>('a' + n % 26));
    std::wstring expected = L"\"";
    // Each part is one letter that tells its number modulo 26: part 0 is a, part 25 is z, part 26
    // is a again, and part 99, the last one kept, is v (99 % 26 = 21).
    for (int n = 0; n < 100; ++n)
        expected += static_cast<wchar_t>(L'a' + n % 26);
    expected += L"\"";
    auto messages = ExportMessage("parts-reversed.mbox", "Subject: s\n" + line + "\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].attachments, expected);
}

// A disposition line without a file name takes the next two lines in search of one. The Subject
// line is the second of them and is therefore not read as a field; the To line is the third and is
// read normally.
TEST(MboxHeaders, InlineDispositionConsumesTwoLines)
{
    auto messages = ExportMessage("inline.mbox", "Content-Disposition: inline\nX-Other: 1\nSubject: eaten\nTo: t@x\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"");
    EXPECT_EQ(messages[0].to, L"t@x");
}

TEST(MboxHeaders, SeparatorEndsAttachmentContinuation)
{
    // A "From " line right after a name-less disposition line, or one line later, starts a message.
    const char* const between[] = {"", "\n", "X-Other: 1\n", " filename=\"a.txt\"\n", "Content-Type: text/plain\r\n"};
    int i = 0;
    for (const char* lines : between) {
        std::string bytes = std::string("From a\nSubject: 1\nContent-Disposition: inline\n") + lines +
                            "From b\nSubject: 2\nbody\n";
        std::wstring path = ScratchFile("disposition-before-separator-" + std::to_string(i++) + ".mbox");
        WriteBytes(path, bytes);
        auto messages = ExportFile(path);
        ASSERT_EQ(messages.size(), 2u) << lines;
        EXPECT_EQ(messages[0].subject, L"1") << lines;
        // find returns the separator itself, as no text before it contains "From b".
        EXPECT_EQ(messages[1].nStart, static_cast<LONGLONG>(bytes.find("From b"))) << lines;
        EXPECT_EQ(messages[1].subject, L"2") << lines;
    }
}

TEST(MboxHeaders, TextOfLineEndsAtZeroByte)
{
    // The zero bytes are appended one by one, since a literal holding one would be cut there on
    // conversion to std::string.
    std::string lines = "Subject: abc";
    lines += '\0';
    lines += "def\nTo: a@x,";
    lines += '\0';
    // The text of the To line ends in the comma before its zero byte, so "tail" is lost and the
    // folded line still joins on as "a@x, b@x".
    lines += "tail\n b@x\n";
    auto messages = ExportMessage("zero-byte.mbox", lines);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"abc");
    EXPECT_EQ(messages[0].to, L"a@x, b@x");
}

TEST(MboxHeaders, ZeroByteCutsItsLineWhereverItFallsInTheScan)
{
    // Lines are scanned many bytes at a time: a zero byte or line end at any place of a step counts.
    for (int pad = 0; pad < 40; ++pad) {
        const std::string subject(pad, 'a');
        std::string lines = "Subject: " + subject;
        lines += '\0';
        // pad % 7 varies the distance from the zero byte to the line end between 0 and 6 bytes; at
        // 0, 7, 14 and so on the two are neighbours. The To line has no zero byte and must come
        // out whole after the cut line.
        lines += std::string(pad % 7, 'z') + "\nTo: " + std::string(pad, 'b') + "@x\nX: ";
        lines += '\0';
        lines += "\n";
        auto messages = ExportMessage("zero-byte-" + std::to_string(pad) + ".mbox", lines);
        ASSERT_EQ(messages.size(), 1u) << pad;
        EXPECT_EQ(messages[0].subject, std::wstring(subject.begin(), subject.end())) << pad;
        EXPECT_EQ(messages[0].to, std::wstring(pad, L'b') + L"@x") << pad;
    }
}

TEST(MboxHeaders, ZeroByteInALaterBlockCutsItsLine)
{
    // Blocks without a zero byte are cut by their line ends alone: a zero byte in a later block still counts,
    // at either side of a block boundary.
    for (int shift : {0, 1, 5, 17, 40}) {
        std::string bytes = "From a\nSubject: first\nTo: a@x\n\n";
        // Lines of 45 bytes are added to the first 31 until the target is reached, so the text can
        // end past it. Shift 0 stops at 65551, which puts both zero bytes into the second block.
        // Shift 40 stops at 65506, and the zero bytes then lie at 65525 and 65538, on either side
        // of the block end.
        while (bytes.size() < 65536 - 9 - static_cast<size_t>(shift))
            bytes += "plain body line without any zero byte at all\n";
        bytes += "From b\nSubject: abc";
        bytes += '\0';
        bytes += "def\nTo: b@x,";
        bytes += '\0';
        bytes += "tail\n c@x\n\nbody\n";
        std::wstring path = ScratchFile("zero-byte-later-block-" + std::to_string(shift) + ".mbox");
        WriteBytes(path, bytes);
        auto messages = ExportFile(path);
        ASSERT_EQ(messages.size(), 2u) << shift;
        EXPECT_EQ(messages[0].subject, L"first") << shift;
        EXPECT_EQ(messages[1].subject, L"abc") << shift;
        EXPECT_EQ(messages[1].to, L"b@x, c@x") << shift;
    }
}

TEST(MboxHeaders, FieldLineInTheBodyCountsOnlyForAFieldStillEmpty)
{
    struct Case {
        const char* header;
        const char* body;
        const wchar_t* subject;
        const wchar_t* to;
    };
    // The first header fills all five fields, so both body lines are ignored. The second lacks
    // only Subject and the third lacks To, and each takes just that one from the body, in the
    // third case from a lower-case "to:".
    const Case cases[] = {
        {"From: f@x\nDate: Mon, 1 Jan 2001 10:00:00 +0000\nTo: t@x\nSubject: head\nMessage-ID: <1@x>\n",
         "Subject: body\nTo: other@x\n", L"head", L"t@x"},
        {"From: f@x\nDate: Mon, 1 Jan 2001 10:00:00 +0000\nTo: t@x\nMessage-ID: <1@x>\n", "Subject: body\n", L"body",
         L"t@x"},
        {"From: f@x\nSubject: head\nMessage-ID: <1@x>\n", "Subject: body\nto: other@x\n", L"head", L"other@x"},
    };
    int i = 0;
    for (const Case& c : cases) {
        std::wstring path = ScratchFile("body-field-" + std::to_string(i++) + ".mbox");
        // Ordinary text stands before and after the field lines, so they are found in the middle
        // of the body and not just right after the blank line.
        WriteBytes(path, std::string("From x\n") + c.header + "\nsome text\n" + c.body + "more text\n");
        auto messages = ExportFile(path);
        ASSERT_EQ(messages.size(), 1u) << c.header;
        EXPECT_EQ(messages[0].subject, c.subject) << c.header;
        EXPECT_EQ(messages[0].to, c.to) << c.header;
    }
}

TEST(MboxHeaders, ScanLineEnd)
{
    struct Case
    {
        const char* bytes;
        int index;
        int eol;
    };
    // The result is the index where the line's text ends, and eol is the length of the line end
    // there: 2 for CR LF, 1 for LF. A CR without LF is part of the text, so "a\rb\n" ends at 3.
    // Without any line end the index is the length given and eol is 0.
    const Case cases[] = {{"abc\r\nx", 3, 2}, {"abc\nx", 3, 1}, {"a\rb\n", 3, 1}, {"abc", 3, 0}, {"\n", 0, 1}};
    for (const Case& c : cases) {
        // Preset to a value that is no valid result, so the case with eol 0 shows that the
        // function really sets it.
        int eol = -1;
        int n = static_cast<int>(std::strlen(c.bytes));
        EXPECT_EQ(MboxReader::ScanLineEnd(reinterpret_cast<const BYTE*>(c.bytes), n, eol), c.index) << c.bytes;
        EXPECT_EQ(eol, c.eol) << c.bytes;
    }
}
