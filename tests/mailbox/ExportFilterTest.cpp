// Matching of subject, From and To values against the export filter.
#include "mailbox/ExportFilter.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// The list is emptied first, so that the result holds exactly the given words whatever was in it.
void SetList(CStringList& list, std::initializer_list<const wchar_t*> words)
{
    list.RemoveAll();
    for (const wchar_t* w : words)
        list.AddTail(w);
}

} // namespace

TEST(ExportFilter, MatchKeywordList)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> keywords;
        const wchar_t* text;
        bool match;
    };
    // An empty keyword list matches any text, even an empty one, and a keyword that is empty or
    // blank matches as well. Otherwise one keyword found anywhere in the text is enough. Case and
    // the blanks around a keyword do not count, so " INV " is found in "  invoice".
    const Case cases[] = {
        {{}, L"anything", true},
        {{}, L"", true},
        {{L"inv"}, L"", false},
        {{L"inv"}, L"Invoice 42", true},
        {{L" INV "}, L"  invoice", true},
        {{L"abc", L"xyz"}, L"the xyz file", true},
        {{L"abc"}, L"nothing", false},
        {{L""}, L"any text", true},
        {{L"   "}, L"any text", true},
    };
    for (const Case& c : cases) {
        CStringList list;
        SetList(list, c.keywords);
        EXPECT_EQ(MatchKeywordList(list, c.text), c.match) << static_cast<const wchar_t*>(c.text);
    }
}

TEST(ExportFilter, ApplyIncludeMode)
{
    struct Case
    {
        BYTE result;
        BYTE include;
        BYTE expected;
    };
    // The mode turns a match into a pass: include 1 keeps the result and include 0 reverses it.
    // Any nonzero result counts as a match and comes out as 1, as 5 does. An include value of 2 is
    // not taken as 1, so a match then gives 0.
    const Case cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 2, 0}, {5, 1, 1}};
    for (const Case& c : cases) {
        BYTE b = c.result;
        ApplyIncludeMode(b, c.include);
        EXPECT_EQ(b, c.expected) << int(c.result) << "/" << int(c.include);
    }
}

TEST(ExportFilter, SubjectCriterion)
{
    struct Case
    {
        BYTE active;
        BYTE include;
        std::initializer_list<const wchar_t*> keywords;
        const wchar_t* subject;
        bool pass;
    };
    // An inactive criterion passes everything. An empty keyword list counts as a match, so it
    // passes each subject when including and rejects each one when excluding. An active value of 2
    // fails even a subject that matches.
    const Case cases[] = {
        {0, 0, {L"x"}, L"x", true},        {1, 1, {}, L"any", true},          {1, 0, {}, L"any", false},
        {1, 1, {L"inv"}, L"Invoice", true}, {1, 0, {L"inv"}, L"Invoice", false}, {1, 0, {L"inv"}, L"Hello", true},
        {2, 1, {L"inv"}, L"Invoice", false},
    };
    for (const Case& c : cases) {
        CExportFilterCriteria criteria;
        criteria.m_bSubjectActive = c.active;
        criteria.m_bSubjectInclude = c.include;
        SetList(criteria.m_listSubject, c.keywords);
        EXPECT_EQ(MatchSubjectCriterion(criteria, c.subject), c.pass) << static_cast<const wchar_t*>(c.subject);
    }
}

TEST(ExportFilter, SplitNameAndAddress)
{
    struct Case
    {
        const wchar_t* value;
        const wchar_t* name;
        const wchar_t* address;
    };
    // The name is what stands before the angle bracket, with its trailing blank kept, while the
    // address loses its blanks and any extra closing brackets. A value that starts with the
    // bracket has nothing before it, so it comes back whole as the name with an empty address.
    const Case cases[] = {
        {L"Ann Example<ann@example.com>", L"Ann Example", L"ann@example.com"},
        {L"Ann < ann@x >>", L"Ann ", L"ann@x"},
        {L"<ann@x>", L"<ann@x>", L""},
        {L"plain@x", L"plain@x", L""},
    };
    for (const Case& c : cases) {
        CString name, address;
        SplitNameAndAddress(c.value, name, address);
        EXPECT_STREQ(name, c.name) << c.value;
        EXPECT_STREQ(address, c.address) << c.value;
    }
}

TEST(ExportFilter, FromCriterion)
{
    struct Case
    {
        BYTE include;
        std::initializer_list<const wchar_t*> keywords;
        const wchar_t* name;
        const wchar_t* address;
        bool pass;
    };
    // An address is tried only if it has an @: "annexample.com" cannot match, and "not-an-address"
    // cannot rescue a sender whose name is excluded. When name and address are both empty, the
    // criterion fails in either mode.
    const Case cases[] = {
        {1, {L"ann"}, L"Ann", L"", true},
        {1, {L"example.com"}, L"Ann", L"ann@example.com", true},
        {1, {L"example.com"}, L"Ann", L"annexample.com", false},
        // Exclude: the name and the address are tried one after the other, and either passing is enough.
        {0, {L"ann"}, L"Ann", L"bob@x", true},
        {0, {L"ann"}, L"Ann", L"ann@x", false},
        {0, {L"example.com"}, L"Ann", L"ann@example.com", true},
        {0, {L"zed"}, L"Ann", L"ann@example.com", true},
        {0, {L"ann"}, L"", L"bob@x", true},
        {0, {L"ann"}, L"", L"ann@x", false},
        {0, {L"ann"}, L"Ann", L"not-an-address", false},
        {1, {L"ann"}, L"", L"", false},
        {0, {L"ann"}, L"", L"", false},
    };
    for (const Case& c : cases) {
        CExportFilterCriteria criteria;
        criteria.m_bFromActive = 1;
        criteria.m_bFromInclude = c.include;
        SetList(criteria.m_listFrom, c.keywords);
        EXPECT_EQ(MatchFromCriterion(criteria, c.name, c.address, L"", L""), c.pass)
            << static_cast<const wchar_t*>(c.name) << " / " << static_cast<const wchar_t*>(c.address);
    }
    // Default criteria are inactive, so the same empty sender that fails above passes here.
    CExportFilterCriteria off;
    EXPECT_TRUE(MatchFromCriterion(off, L"", L"", L"", L""));
}

TEST(ExportFilter, SplitToList)
{
    struct Case
    {
        const wchar_t* value;
        std::initializer_list<const wchar_t*> entries;
    };
    // An entry is the recipient's name, or the address if there is no name. Splitting comes before
    // decoding, so the comma in Jane's encoded name does not make two entries. A bracket closes an
    // entry even with no comma after it.
    const Case cases[] = {
        {L"John <j@x>, Jane <k@y>", {L"John", L"Jane"}},
        {L"John <j@x> , Jane <k@y>", {L"John", L"Jane"}},
        {L"a@x, b@y", {L"a@x", L"b@y"}},
        {L"Bob<bob@example.com>, Cy<cy@example.com>", {L"Bob", L"Cy"}},
        {L"Bob<bob@example.com>Cy<cy@example.com>", {L"Bob", L"Cy"}},
        {L"<j@x>, <k@y>", {L"j@x", L"k@y"}},
        {L"\"Doe, John\" <j@x>, =?utf-8?B?SmFuZSwgRG9l?= <k@y>", {L"Doe, John", L"Jane, Doe"}},
        {L"", {}},
        // A named recipient is its name alone; its address is no entry.
        {L"John <j@x>, k@y", {L"John", L"k@y"}},
        {L"\"j@x\" <j@x>, <k@y>", {L"j@x", L"k@y"}},
    };
    for (const Case& c : cases) {
        CStringList list;
        SplitToList(c.value, list);
        // The count is checked first, because GetNext must not be called with the null position
        // that an emptier list would give.
        ASSERT_EQ(list.GetCount(), static_cast<INT_PTR>(c.entries.size())) << c.value;
        POSITION pos = list.GetHeadPosition();
        for (const wchar_t* expected : c.entries)
            EXPECT_STREQ(list.GetNext(pos), expected) << c.value;
    }
}

TEST(ExportFilter, ToCriterion)
{
    struct Case
    {
        BYTE include;
        std::initializer_list<const wchar_t*> keywords;
        std::initializer_list<const wchar_t*> entries;
        bool pass;
    };
    // An empty keyword list passes in both modes, unlike for the subject, where excluding with no
    // keywords rejects everything. With include 0, one entry that does not match is enough: John
    // passes the pair although Jane is excluded, and Jane alone fails. Keywords with no entries to
    // test fail when including.
    const Case cases[] = {
        {1, {}, {}, true},
        {0, {}, {L"x"}, true},
        {1, {L"jane"}, {}, false},
        {1, {L"jane"}, {L"John ", L"Jane "}, true},
        {0, {L"jane"}, {L"John ", L"Jane "}, true},
        {0, {L"jane"}, {L"Jane "}, false},
        {1, {L"bob"}, {L"John ", L"Jane "}, false},
    };
    for (const Case& c : cases) {
        CExportFilterCriteria criteria;
        criteria.m_bToActive = 1;
        criteria.m_bToInclude = c.include;
        SetList(criteria.m_listTo, c.keywords);
        // The entries are set directly, without SplitToList, so these cases depend on the matching
        // alone.
        CStringList entries;
        SetList(entries, c.entries);
        EXPECT_EQ(MatchToCriterion(criteria, entries), c.pass);
    }
}
