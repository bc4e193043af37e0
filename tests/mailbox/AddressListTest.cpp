// Address lists: recipients read from To values, the To text the reader keeps, and the recipients the export
// filter tests, from header lines as a mailbox holds them.
#include "mailbox/AddressList.h"
#include "mailbox/ExportFilter.h"
#include "tests/mailbox/MailboxTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace mbtest;

namespace {

// Each wide character is cut to one char, which is enough for the ASCII inputs that label a failed
// case.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Copies the split recipients into a vector, so that a whole list can be compared with one
// EXPECT_EQ and is printed in full on a mismatch. GetNext moves pos on, which is why the loop has
// no step of its own.
std::vector<std::wstring> Entries(const CString& to)
{
    CStringList list;
    SplitToList(to, list);
    std::vector<std::wstring> entries;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        entries.emplace_back(static_cast<const wchar_t*>(list.GetNext(pos)));
    return entries;
}

} // namespace

TEST(AddressList, ParseAddressListGivesNamesAndAddresses)
{
    struct Case {
        const wchar_t* value;
        std::vector<std::pair<std::wstring, std::wstring>> recipients; // name, address
    };
    // A comma or semicolon inside quotes does not split, and neither is needed after a closing
    // angle bracket. Members of a group come out singly without the group's name, but an empty
    // group gives one recipient with that name and no address. A comment in brackets serves as the
    // name when there is no other: "ann@x (Ann  Bee)" gives Ann Bee, while "Ann (home) <ann@x>"
    // stays Ann. Runs of blanks shrink to one, empty entries are skipped, and an unclosed quote is
    // ignored.
    const Case cases[] = {
        {L"", {}},
        {L"\"Ann Bee\" <ann@x>, Cy <cy@x>", {{L"Ann Bee", L"ann@x"}, {L"Cy", L"cy@x"}}},
        {L"\"Bee, Ann\" <ann@x>,\"Dee; Cy\"<cy@x>", {{L"Bee, Ann", L"ann@x"}, {L"Dee; Cy", L"cy@x"}}},
        {L"ann@x, cy@x", {{L"", L"ann@x"}, {L"", L"cy@x"}}},
        {L"Ann <ann@x>; Cy <cy@x>", {{L"Ann", L"ann@x"}, {L"Cy", L"cy@x"}}},
        {L"Team: ann@x, Cy <cy@x>;, dee@x", {{L"", L"ann@x"}, {L"Cy", L"cy@x"}, {L"", L"dee@x"}}},
        {L"undisclosed-recipients:;", {{L"undisclosed-recipients", L""}}},
        {L"ann@x (Ann  Bee)", {{L"Ann Bee", L"ann@x"}}},
        {L"Ann (home) <ann@x>", {{L"Ann", L"ann@x"}}},
        {L"\"Ann \\\"A\\\" Bee\" <ann@x>", {{L"Ann \"A\" Bee", L"ann@x"}}},
        {L"Ann\t \r\n Bee <ann@x>", {{L"Ann Bee", L"ann@x"}}},
        {L"Ann<ann@x>Cy<cy@x>", {{L"Ann", L"ann@x"}, {L"Cy", L"cy@x"}}},
        {L"<ann@x>, <cy@x>", {{L"", L"ann@x"}, {L"", L"cy@x"}}},
        {L",, ann@x ,", {{L"", L"ann@x"}}},
        {L"\"Ann <ann@x>", {{L"Ann", L"ann@x"}}},
    };
    for (const Case& c : cases) {
        const std::vector<MailRecipient> list = ParseAddressList(c.value);
        std::vector<std::pair<std::wstring, std::wstring>> got;
        for (const MailRecipient& r : list)
            got.emplace_back(static_cast<const wchar_t*>(r.name), static_cast<const wchar_t*>(r.address));
        // The input is the label, since the cases carry no name of their own.
        EXPECT_EQ(c.recipients, got) << Narrow(c.value);
    }
}

TEST(AddressList, NormaliseKeepsSeparatorsAndQuotesThatAreNeeded)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    // Quotes go together with the blanks before the angle bracket, so "Ann" <a@x> becomes
    // Ann<a@x>, but a name with a comma keeps both, because without quotes it would read as two
    // recipients. Text between entries stays as written, including " , ", and so does an unquoted
    // name with its blank. Quotes inside a comment are left alone. An unclosed quote is removed
    // but the blank after the name stays.
    const Case cases[] = {
        {L"\"Ann\" <a@x>", L"Ann<a@x>"},
        {L"\"A\" <a@x>, \"B\" <b@x>", L"A<a@x>, B<b@x>"},
        {L"\"A\" <a@x> , \"B\"<b@x>,\"C\" <c@x>", L"A<a@x> , B<b@x>,C<c@x>"},
        {L"\"Bee, Ann\" <a@x>, \"B\" <b@x>", L"\"Bee, Ann\" <a@x>, B<b@x>"},
        {L"a@x, b@x", L"a@x, b@x"},
        {L"Ann <a@x>", L"Ann <a@x>"},
        {L"Team: \"A\" <a@x>, b@x;", L"Team: A<a@x>, b@x;"},
        {L"a@x (\"quoted\" comment)", L"a@x (\"quoted\" comment)"},
        {L"\"Ann <a@x>", L"Ann <a@x>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.out, NormaliseAddressList(c.in)) << Narrow(c.in);
}

// To header lines as a mailbox holds them: the To text the list shows and the recipients the filter tests.
TEST(AddressList, ToHeadersKeepEveryRecipientForTheListAndTheFilter)
{
    struct Case {
        const char* name;
        std::string header; // the To line and its folded lines
        std::wstring kept;
        // Holds the name of each recipient, or the address where there is no name.
        std::vector<std::wstring> recipients;
    };
    const Case cases[] = {
        {"quoted names",
         "To: \"Alice Brown\" <alice@x.com>, \"Peggy Sue\" <peggy@x.com>, Olivia <olivia@x.com>\n",
         L"Alice Brown<alice@x.com>, Peggy Sue<peggy@x.com>, Olivia <olivia@x.com>",
         {L"Alice Brown", L"Peggy Sue", L"Olivia"}},
        {"quoted names with commas",
         "To: \"Brown, Alice\" <alice@x.com>, \"Sue, Peggy\" <peggy@x.com>\n",
         L"\"Brown, Alice\" <alice@x.com>, \"Sue, Peggy\" <peggy@x.com>",
         {L"Brown, Alice", L"Sue, Peggy"}},
        {"a group and a recipient after it",
         "To: Team: alice@x.com, \"Bob\" <bob@x.com>;, carol@x.com\n",
         L"Team: alice@x.com, Bob<bob@x.com>;, carol@x.com",
         {L"alice@x.com", L"Bob", L"carol@x.com"}},
        {"an empty group", "To: undisclosed-recipients:;\n", L"undisclosed-recipients:;", {L"undisclosed-recipients"}},
        {"encoded names",
         "To: =?UTF-8?Q?Brown=2C_Alice?= <alice@x.com>, \"=?ISO-8859-1?Q?Ren=E9?=\" <rene@x.com>\n",
         L"=?UTF-8?Q?Brown=2C_Alice?= <alice@x.com>, =?ISO-8859-1?Q?Ren=E9?=<rene@x.com>",
         {L"Brown, Alice", L"Ren\u00e9"}},
        {"lines folded inside entries",
         "To: \"Alice Brown\"\n <alice@x.com>, Olivia\n\t<olivia@x.com>\n",
         L"Alice Brown<alice@x.com>, Olivia\t<olivia@x.com>",
         {L"Alice Brown", L"Olivia"}},
        {"lines folded after commas",
         "To: alice@x.com,\n bob@x.com,\n\t\"Carol\" <carol@x.com>\n",
         L"alice@x.com, bob@x.com,\tCarol<carol@x.com>",
         {L"alice@x.com", L"bob@x.com", L"Carol"}},
        {"a fold after a comma-joined line",
         "To: alice@x.com,\n \"Brown,\n Bob\" <bob@x.com>\n",
         L"alice@x.com, \"Brown, Bob\" <bob@x.com>",
         {L"alice@x.com", L"Brown, Bob"}},
        {"semicolons",
         "To: Alice <alice@x.com>; Bob <bob@x.com>\n",
         L"Alice <alice@x.com>; Bob <bob@x.com>",
         {L"Alice", L"Bob"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring path = ScratchFile("to-" + std::to_string(index++) + ".mbox");
        // A Subject line follows the To value at once, so a reader that took one line too many
        // while unfolding would lose the subject checked below.
        WriteBytes(path,
                   "From x Mon Jan  1 10:00:00 2001\nFrom: a@x.com\n" + c.header + "Subject: after the To\n\nbody\n");
        const std::vector<Collected> messages = ExportFile(path);
        ASSERT_EQ(1u, messages.size()) << c.name;
        EXPECT_EQ(c.kept, messages[0].to) << c.name;
        EXPECT_EQ(L"after the To", messages[0].subject) << c.name << ": the line after the To value";
        // The split starts from the text the reader kept, not from the header, so this also shows
        // that normalising lost no recipient.
        EXPECT_EQ(c.recipients, Entries(messages[0].to.c_str())) << c.name;
    }
}

TEST(AddressList, AFoldedToValueThatEndsTheMessageIsKept)
{
    const std::wstring path = ScratchFile("to-at-end.mbox");
    // The first To value is ended by the next message's From line and the second by the end of the
    // file. No other header or blank line follows either, so the reader has to store a value it is
    // still collecting. The comma after Carol stays because nothing is folded onto it.
    WriteBytes(path, "From x Mon Jan  1 10:00:00 2001\nSubject: one\nTo: Alice <alice@x.com>,\n Bob\n <bob@x.com>\n"
                     "From y Mon Jan  1 10:00:00 2001\nSubject: two\nTo: Carol <carol@x.com>,\n");
    const std::vector<Collected> messages = ExportFile(path);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(L"Alice <alice@x.com>, Bob <bob@x.com>", messages[0].to);
    EXPECT_EQ(L"Carol <carol@x.com>,", messages[1].to);
    EXPECT_EQ(L"two", messages[1].subject);
}

TEST(AddressList, ToCriterionTestsEveryRecipient)
{
    struct Case {
        BYTE include;
        std::initializer_list<const wchar_t*> keywords;
        const wchar_t* to;
        bool pass;
    };
    // With include 1, one recipient that holds one of the keywords is enough. With include 0, one
    // recipient without a keyword is enough: excluding alice still passes "Alice, Peggy" because
    // of Peggy, and excluding both names leaves nobody to pass it.
    const Case cases[] = {
        {1, {L"alice", L"olivia"}, L"Peggy<p@x>, Olivia Hart<o@x>", true},
        {1, {L"alice", L"olivia"}, L"\"Hart, Peggy\" <p@x>, \"Brown, Alice\" <a@x>", true},
        {1, {L"alice", L"olivia"}, L"Team: Peggy<p@x>, Alice<a@x>;", true},
        {1, {L"alice", L"olivia"}, L"Peggy<p@x>, Bob<b@x>", false},
        {0, {L"alice"}, L"Alice<a@x>, Peggy<p@x>", true},
        {0, {L"alice", L"peggy"}, L"Alice<a@x>, Peggy<p@x>", false},
    };
    for (const Case& c : cases) {
        CExportFilterCriteria criteria;
        criteria.m_bToActive = 1;
        criteria.m_bToInclude = c.include;
        for (const wchar_t* keyword : c.keywords)
            criteria.m_listTo.AddTail(keyword);
        // The value goes through the same split as in an export, so quoted commas and groups are
        // tested along with the matching.
        CStringList entries;
        SplitToList(c.to, entries);
        EXPECT_EQ(c.pass, MatchToCriterion(criteria, entries)) << Narrow(c.to);
    }
}
