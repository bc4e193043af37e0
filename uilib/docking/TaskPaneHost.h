// CLxTaskPaneHost: what a task-pane mini frame reads of, and asks of, the tasks pane it holds.
#pragma once
#include "framework/FrameworkCore.h"

class CLxCaptionMenuButton;
class CWnd;

// Implemented by the tasks pane beside its docking-pane base; the mini frame finds it on its first bar.
class CLxTaskPaneHost {
public:
    virtual ~CLxTaskPaneHost() = default;

    virtual int GetPageCount() const = 0;
    // The pane's option that keeps the page navigation out of a floating caption.
    virtual BOOL HidesCaptionNavigation() const = 0;
    // The current position in the page history and the history's length.
    virtual int GetHistoryPosition() const = 0;
    virtual int GetHistoryLength() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    // Shows the menu of the other pages for the caption's menu button of the frame.
    virtual void OnPageMenuCommand(CLxCaptionMenuButton* button, CWnd* frame) = 0;
};
