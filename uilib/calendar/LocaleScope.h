// CLxLocaleScope: the user's locale as the run-time library's locale for the life of the object.
#pragma once
#include "framework/FrameworkCore.h"

class CLxLocaleScope {
public:
    // With keepRuntimeLocale the run-time locale is left alone; otherwise it is switched to the user's locale
    // ("<language>_<country>" in English) until the object ends.
    explicit CLxLocaleScope(BOOL keepRuntimeLocale = FALSE);
    // Puts back the locale that was in force at construction, also after a switch the run-time refused.
    ~CLxLocaleScope();
    CLxLocaleScope(const CLxLocaleScope&) = delete;
    CLxLocaleScope& operator=(const CLxLocaleScope&) = delete;

    // The locale the date controls read their names, separators and orders from (LOCALE_USER_DEFAULT unless
    // a test or a host chose another); the previous one is returned.
    static LCID SetUserLocale(LCID locale);
    static LCID GetUserLocale();
    // One locale text of the user's locale; empty when the locale has none.
    static CString GetLocaleText(LCTYPE type);
    // The run-time locale name the scope switches to: "<English language>_<English country>".
    static CString GetRuntimeLocaleName();

private:
    CString m_savedLocale;
};
