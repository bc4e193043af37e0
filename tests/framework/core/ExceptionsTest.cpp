// Framework exceptions: thrown and caught by pointer, freed with Delete(), with the code they were raised with.
#include "framework/Pch.h"
#include <gtest/gtest.h>

TEST(Exceptions, CarryTheirCodesAndDeleteThemselves)
{
    try {
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"C:\\x.pst");
    } catch (CException* e) {
        // The handler catches the base class, and the downcast gives null if the object is of
        // another kind.
        auto* file = DYNAMIC_DOWNCAST(CFileException, e);
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(CFileException::accessDenied, file->m_cause);
        EXPECT_EQ(ERROR_ACCESS_DENIED, file->m_lOsError);
        EXPECT_STREQ(L"C:\\x.pst", file->m_strFileName);
        // An exception thrown by pointer from the heap has the auto-delete flag set, so Delete()
        // frees it. The fields must be read before that call.
        EXPECT_TRUE(e->m_bAutoDelete);
        e->Delete();
    }
    try {
        AfxThrowOleException(E_NOINTERFACE);
    } catch (COleException* e) {
        EXPECT_EQ(E_NOINTERFACE, e->m_sc);
        // Process turns the caught exception into its status code, here the one it was thrown
        // with.
        EXPECT_EQ(E_NOINTERFACE, COleException::Process(e));
        e->Delete();
    }
}

TEST(Exceptions, OsErrorMessageComesFromTheSystemTable)
{
    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND);
    wchar_t text[256] = L"";
    // The odd starting value shows that the call really writes the help context, which is 0 for a
    // file exception.
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(text, 256, &help));
    EXPECT_STREQ(AfxGetSystemErrorText(ERROR_FILE_NOT_FOUND), text);
    EXPECT_NE(L'\0', text[0]);
    // System messages normally end in a line break, which must not reach the caller.
    EXPECT_EQ(nullptr, wcschr(text, L'\n'));
    EXPECT_EQ(0u, help);

    // Five elements hold four characters and the terminator, so a longer message is cut to fit.
    wchar_t shortText[5] = L"";
    e.GetErrorMessage(shortText, 5);
    EXPECT_EQ(4u, wcslen(shortText));
}

TEST(Exceptions, DispatchExceptionReportsItsDescription)
{
    try {
        AfxThrowOleDispatchException(3, L"Logon failed", 12);
    } catch (COleDispatchException* e) {
        EXPECT_EQ(3, e->m_wCode);
        EXPECT_EQ(12u, e->m_dwHelpContext);
        EXPECT_STREQ(L"Logon failed", e->GetErrorText());
        e->Delete();
    }
}

TEST(Exceptions, ArchiveAndSimpleExceptionsHaveTexts)
{
    struct Case {
        CException* exception;
        bool hasText;
    };
    CArchiveException archive(CArchiveException::badSchema);
    // FALSE switches auto-delete off, because this object lives on the stack and must never be
    // freed.
    CMemoryException memory(FALSE);
    CUserException user;
    const Case cases[] = {{&archive, true}, {&memory, true}, {&user, false}};
    // The class name is printed on failure, since the cases share one check.
    for (const Case& c : cases)
        EXPECT_EQ(c.hasText, !c.exception->GetErrorText().IsEmpty()) << c.exception->GetRuntimeClass()->m_lpszClassName;
}

TEST(Exceptions, MemoryExceptionIsStaticAndSurvivesDelete)
{
    CException* caught = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        // The pointer is used after Delete(), which works only because the thrown object is static
        // and not auto-deleting. For a heap exception this would be a dangling pointer.
        caught = e;
        e->Delete();
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_FALSE(caught->m_bAutoDelete);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CException)));
}

TEST(Exceptions, OleExceptionTextComesFromTheSystemTable)
{
    // The last code has a text in no system's table.
    const SCODE codes[] = {REGDB_E_CLASSNOTREG, CO_E_CLASSSTRING, E_ACCESSDENIED, static_cast<SCODE>(0x8004FEDCL)};
    for (SCODE sc : codes) {
        COleException e(sc);
        // The old content must be overwritten even when there is no message, in which case the
        // buffer ends up empty.
        wchar_t text[500] = L"stale";
        const CString system = AfxGetSystemErrorText(DWORD(sc));
        // The wording depends on the system and its language, so the expected text is looked up at
        // run time. The return value is true exactly when a text exists.
        EXPECT_EQ(!system.IsEmpty(), !!e.GetErrorMessage(text, 500)) << std::hex << sc;
        EXPECT_STREQ(system.GetString(), text) << std::hex << sc;
    }
    COleException unknown(static_cast<SCODE>(0x8004FEDCL));
    EXPECT_TRUE(unknown.GetErrorText().IsEmpty());
}

TEST(Exceptions, DispatchExceptionTextIsItsDescriptionOnly)
{
    struct Case {
        const wchar_t* description;
        SCODE sc;
        const wchar_t* expected;
    };
    // An empty description stays empty even with a code such as E_ACCESSDENIED that has a system
    // text, and a given description is used unchanged whatever the code.
    const Case cases[] = {
        {L"", S_OK, L""},
        {L"", DISP_E_EXCEPTION, L""},
        {L"", E_ACCESSDENIED, L""},
        {L"", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L""},
        {L"Store not found.", E_ACCESSDENIED, L"Store not found."},
        {L"Store not found.", S_OK, L"Store not found."},
    };
    for (const Case& c : cases) {
        COleDispatchException e(c.description, 7, 0);
        // The constructor takes only the description, the help context and the code, so the status
        // is set afterwards.
        e.m_scError = c.sc;
        wchar_t text[500] = L"stale";
        UINT help = 0;
        EXPECT_EQ(*c.expected != L'\0', !!e.GetErrorMessage(text, 500, &help)) << std::hex << c.sc;
        EXPECT_STREQ(c.expected, text) << std::hex << c.sc;
        // The help context is filled in even when the call returns false for lack of a text.
        EXPECT_EQ(7u, help);
    }
}
