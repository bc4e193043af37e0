// The editable list's caption strip and its list in a frame that gives no font: the caption and the first item
// never overlap and the caption's text stays inside the strip, in both drawing modes and with a larger own font.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "ControlsDialog.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"
#include "uilib/controls/EditListBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LookModeWnd.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

TEST(EditListLayoutTest, CaptionAndFirstItemDoNotOverlap)
{
    const COLORREF background = RGB(0, 255, 0);
    for (BOOL lookMode : {FALSE, TRUE}) {
        for (int points : {0, 140}) {
            SCOPED_TRACE("look mode " + std::to_string(lookMode) + " font " + std::to_string(points));
            auto frame = std::make_unique<CTestHostFrame>();
            ASSERT_TRUE(frame->CreateHost(L"EditList", CRect(10, 10, 410, 310)));
            frame->ShowWindow(SW_SHOWNORMAL);
            CFont font;
            CLxEditListBox list;
            ASSERT_TRUE(list.Create(L"Folders", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 160), frame.get(), 300));
            if (lookMode)
                list.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
            if (points != 0) {
                ASSERT_TRUE(font.CreatePointFont(points, L"Tahoma"));
                list.SetFont(&font);
            }
            ASSERT_TRUE(list.SetStandardButtons());
            for (const wchar_t* text : {L"Inbox", L"Sent", L"Archive"})
                list.AddItem(text, 0);
            const CRect caption = list.GetCaptionRect();
            CRect item;
            ASSERT_TRUE(ListView_GetItemRect(list.GetListHwnd(), 0, &item, LVIR_BOUNDS));
            ::MapWindowPoints(list.GetListHwnd(), list.GetSafeHwnd(), reinterpret_cast<POINT*>(&item), 2);
            CRect meet;
            EXPECT_FALSE(meet.IntersectRect(&caption, &item));
            EXPECT_GE(item.top, caption.bottom);
            // The caption's text is drawn inside the strip, and nothing below it.
            CRect client;
            list.GetClientRect(client);
            TestSurface surface(client.Width(), client.Height(), background);
            list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
            const COLORREF text = lookMode ? g_globalUiData.barTextColor : g_globalUiData.btnTextColor;
            EXPECT_GT(surface.CountColor(caption, text), 5);
            const CRect below(client.left, caption.bottom, client.right, client.bottom);
            EXPECT_EQ(0, surface.CountOtherThan(below, background));
            list.DestroyWindow();
            frame->DestroyWindow();
        }
    }
}
