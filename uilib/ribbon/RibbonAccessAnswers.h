// Answers of the ribbon's accessibility operations: an object or a child id as the VARIANT a client reads.
#pragma once

#include "uilib/foundation/AccessibleObject.h"

#include <oleacc.h>

namespace lxribbon {

// An accessible object as a dispatch variant (S_FALSE and an empty answer for none).
inline HRESULT AccAnswerObject(CLxBaseAccessibleObject* object, VARIANT* end)
{
    if (object == nullptr)
        return S_FALSE;
    IAccessible* accessible = object->GetAccessible();
    accessible->AddRef();
    end->vt = VT_DISPATCH;
    end->pdispVal = accessible;
    return S_OK;
}

inline HRESULT AccAnswerChild(long child, VARIANT* end)
{
    end->vt = VT_I4;
    end->lVal = child;
    return S_OK;
}

} // namespace lxribbon
