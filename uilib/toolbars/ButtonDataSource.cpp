// CLxButtonDataSource: format lookup over the framework's cached data.
#include "framework/Pch.h"
#include "uilib/toolbars/ButtonDataSource.h"

BOOL CLxButtonDataSource::HasFormat(CLIPFORMAT format) const
{
    FORMATETC query = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return QueryFormat(&query) == S_OK ? TRUE : FALSE;
}
