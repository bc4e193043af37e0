// A 400 x 300 grid window in a popup owner, painted in the look a parameterised test names.
#pragma once
#include "GridFixture.h"

#include "uilib/grid/GridLayer.h"
#include "uilib/visual/VisualManager.h"

class GridInLook : public GridTest {
protected:
    // Sets the look (null: the default one) and opens the windows; a failure stops the test.
    void OpenInLook(CRuntimeClass* look)
    {
        m_look = look;
        CLxVisualManager::SetDefaultManager(look);
        GridTest::SetUp();
        LxRegisterGridLayer();
        ASSERT_TRUE(owner.CreateEx(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, 420, 320), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 100));
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        if (m_look != nullptr)
            CLxVisualManager::SetDefaultManager(nullptr);
        GridTest::TearDown();
    }

    CWnd owner;

private:
    CRuntimeClass* m_look = nullptr;
};
