// CLxControlsLayout, CLxStaticLayout: automatic placement of a dialog's controls when it is resized.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxControlsLayout : public CObject
{
    DECLARE_DYNAMIC(CLxControlsLayout)
public:
    CLxControlsLayout() = default;
    ~CLxControlsLayout() override = default;

    // Binds the layout to its host window; FALSE when it cannot.
    virtual BOOL Create(CWnd* host);
    virtual void AdjustLayout() {}
    void SetMinSize(const CSize& size) { m_minSize = size; }
    CSize GetMinSize() const { return m_minSize; }
    CWnd* GetHost() const { return m_host; }

protected:
    CWnd* m_host = nullptr;
    CSize m_minSize;
};

// The anchor layout: children keep their place (anchors are set by the host).
class CLxStaticLayout : public CLxControlsLayout
{
    DECLARE_DYNCREATE(CLxStaticLayout)
public:
    CLxStaticLayout() = default;
};
