// CLxLocaleScope: saving, switching and restoring the run-time library's locale.
#include "framework/Pch.h"
#include "uilib/calendar/LocaleScope.h"

#include <clocale>

namespace {

LCID g_calendarUserLocale = LOCALE_USER_DEFAULT;

} // namespace

LCID CLxLocaleScope::SetUserLocale(LCID locale)
{
    const LCID previous = g_calendarUserLocale;
    g_calendarUserLocale = locale;
    return previous;
}

LCID CLxLocaleScope::GetUserLocale()
{
    return g_calendarUserLocale;
}

CString CLxLocaleScope::GetLocaleText(LCTYPE type)
{
    const int length = ::GetLocaleInfoW(g_calendarUserLocale, type, nullptr, 0);
    if (length <= 0)
        return CString();
    CString text;
    const int copied = ::GetLocaleInfoW(g_calendarUserLocale, type, text.GetBuffer(length), length);
    text.ReleaseBuffer(copied > 0 ? copied - 1 : 0);
    return text;
}

CString CLxLocaleScope::GetRuntimeLocaleName()
{
    return GetLocaleText(LOCALE_SENGLANGUAGE) + L"_" + GetLocaleText(LOCALE_SENGCOUNTRY);
}

CLxLocaleScope::CLxLocaleScope(BOOL keepRuntimeLocale)
{
    if (keepRuntimeLocale)
        return;
    // The run-time hands out its own buffer, which the next _wsetlocale overwrites: copy it first.
    const wchar_t* current = ::_wsetlocale(LC_ALL, nullptr);
    if (current == nullptr)
        return;
    m_savedLocale = current;
    // A name the run-time does not know leaves its locale unchanged; the destructor restores it all the same.
    ::_wsetlocale(LC_ALL, GetRuntimeLocaleName());
}

CLxLocaleScope::~CLxLocaleScope()
{
    if (!m_savedLocale.IsEmpty())
        ::_wsetlocale(LC_ALL, m_savedLocale);
}
