// The program tests' application object: message boxes are recorded, never shown.
#include "framework/Pch.h"
#include "tests/app/AppTestApp.h"
#include "app/AddMboxSheet.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "tests/HostWindow.h"

namespace {

// Holds the application object whose main window and recorded messages each dialog test starts
// afresh.
CMessageRecordingApp theApp(L"AppTests");

} // namespace

CMessageRecordingApp& AppTestApp()
{
    return theApp;
}

void OwnerWindowTest::SetUp()
{
    ASSERT_TRUE(CreatePopupOwner(m_main, CRect(0, 0, 200, 200), 0, L"main"));
    AppTestApp().m_pMainWnd = &m_main;
    AppTestApp().m_messages.clear();
}

void OwnerWindowTest::TearDown()
{
    // Cleared before the window is destroyed: MFC ends the message loop with WM_QUIT when the
    // window in m_pMainWnd goes, which would reach the loops of later tests.
    AppTestApp().m_pMainWnd = nullptr;
    m_main.DestroyWindow();
}

std::wstring MessageCellText(const CLxGridRow* row, int column)
{
    const COleVariant& value = row->GetItem(column)->GetValue();
    return value.vt == VT_EMPTY ? std::wstring() : std::wstring(VariantToText(value).GetString());
}
