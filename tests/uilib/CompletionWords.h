// The answer of a test owner to an edit's completion request: its words that begin with the typed text.
#pragma once
#include "framework/Pch.h"

inline void AddCompletionWords(const CString& typed, const CStringArray& words, CStringList& list)
{
    for (INT_PTR i = 0; i < words.GetSize(); ++i) {
        if (words[i].Left(typed.GetLength()).CompareNoCase(typed) == 0)
            list.AddTail(words[i]);
    }
}
