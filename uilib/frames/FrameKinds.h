// The library's four frame kinds, for services that ask each kind alike.
#pragma once
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"

// Calls act with the frame as the library kind it is (MDI, single-document, in-place, document in-place) and answers
// what act answers; no frame, or a frame of no library kind, answers none.
template <class Result, class Act>
Result WithLibraryFrame(CWnd* frame, Result none, Act&& act)
{
    if (frame == nullptr)
        return none;
    if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
        return act(mdi);
    if (auto* single = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
        return act(single);
    if (auto* inPlace = DYNAMIC_DOWNCAST(CLxOleIPFrameWnd, frame))
        return act(inPlace);
    if (auto* docInPlace = DYNAMIC_DOWNCAST(CLxOleDocIPFrameWnd, frame))
        return act(docInPlace);
    return none;
}
