#include "uilib/dialogs/FrameCaptionButton.h"

IMPLEMENT_DYNAMIC(CLxCaptionButton, CObject)
IMPLEMENT_DYNAMIC(CLxFrameCaptionButton, CLxCaptionButton)
