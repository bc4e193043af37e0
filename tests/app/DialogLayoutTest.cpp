// The layout of the program's dialogs and wizard pages at the default font and at a larger one, and the
// faults of their layout driven with the mouse.
#include "framework/Pch.h"
#include "app/About.h"
#include "app/AddMboxSheet.h"
#include "app/AddWizardResource.h"
#include "app/DlgAddFileError.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "app/Resource.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace apptest;

namespace {

void PumpDialogMessages()
{
    for (int round = 0; round < 3; ++round)
        PumpAppMessages(10);
}

// The point sizes the dialogs are checked at: the templates' own, and 10 points (8 points at 120 DPI).
const WORD kPointSizes[] = {0, 10};

std::string FontName(WORD points)
{
    return points == 0 ? std::string("default font") : std::to_string(points) + " pt";
}

// The picture's name for a point size: the default font's has no suffix.
std::string PictureName(const std::string& name, WORD points)
{
    return points == 0 ? name : name + "_" + std::to_string(points) + "pt";
}

// What the window's client area shows on the screen, written as a picture.
void SavePicture(HWND window, const std::string& name)
{
    CRect client;
    ::GetClientRect(window, client);
    TestSurface surface(client.Width(), client.Height());
    CopyClientPixels(window, surface.Dc().GetSafeHdc());
    EXPECT_TRUE(surface.SavePng(name)) << name;
}

// Two listed files on the wizard's file page, as Add leaves them.
void ListTwoFiles(CAddMboxFilePage& page)
{
    for (const wchar_t* path : {L"C:\\Users\\me\\Mail\\Inbox.mbox", L"C:\\Users\\me\\Mail\\Sent.mbox"}) {
        CLxGridRow* row = page.m_wndFileGrid.CreateRow(page.m_wndFileGrid.GetColumnCount());
        if (CLxGridItem* item = row->GetItem(0))
            item->SetValue(COleVariant(path), FALSE);
        page.m_wndFileGrid.AddRow(row, TRUE);
    }
    // Files mode again, which enables Remove and Remove All for the rows.
    page.GetDlgItem(IDC_ADD_FILES_MODE)->SendMessage(BM_CLICK);
}

// The screen point near the end of a control's text: a click there lands only on a control as wide as its text.
CPoint EndOfText(HWND control)
{
    wchar_t text[128] = {};
    ::GetWindowTextW(control, text, 128);
    HDC dc = ::GetDC(control);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    return CPoint(rect.left + ::GetSystemMetrics(SM_CXMENUCHECK) + 4 + size.cx - 3, (rect.top + rect.bottom) / 2);
}

class DialogLayoutTest : public OwnerWindowTest {
protected:
    // The larger font while the returned object lives (nothing for the default font).
    static std::unique_ptr<LargeDialogFont> UseFont(WORD points)
    {
        if (points == 0)
            return nullptr;
        auto font = std::make_unique<LargeDialogFont>(points);
        EXPECT_TRUE(font->Active());
        EXPECT_EQ(points, DialogTemplatePointSize(IDD_ADD_MBOX_TYPE));
        return font;
    }
};

// The point size the sheet's own template is given before it is created (0: its own), and the framework's
// callback that then goes on with the creation.
WORD g_sheetPointSize = 0;
PFNPROPSHEETCALLBACK g_frameworkSheetCallback = nullptr;

int CALLBACK SheetAtPointSize(HWND window, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE && lParam != 0 && g_sheetPointSize != 0) {
        EXPECT_TRUE(SetDialogTemplatePointSize(reinterpret_cast<void*>(lParam), 4096, g_sheetPointSize));
    }
    return g_frameworkSheetCallback(window, message, lParam);
}

// The height of a window's font in pixels.
LONG FontHeight(HWND window)
{
    LOGFONTW font = {};
    ::GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

// Each page of the wizard in turn, at the templates' font and with the pages and the sheet around them at a
// larger one (the sheet sizes itself from its pages in its own font's units, as a 120 DPI screen scales both).
TEST_F(DialogLayoutTest, AddWizardPagesFit)
{
    for (WORD points : kPointSizes) {
        std::unique_ptr<LargeDialogFont> font = UseFont(points);
        CAddMboxSheet sheet(&m_main);
        g_frameworkSheetCallback = sheet.m_psh.pfnCallback;
        ASSERT_NE(nullptr, g_frameworkSheetCallback);
        sheet.m_psh.pfnCallback = &SheetAtPointSize;
        g_sheetPointSize = points;
        const BOOL created = sheet.Create(&m_main);
        g_sheetPointSize = 0;
        ASSERT_TRUE(created);
        sheet.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        PumpDialogMessages();
        HWND next = ::GetDlgItem(sheet.GetSafeHwnd(), ID_WIZNEXT);
        ASSERT_NE(nullptr, next);
        EXPECT_EQ(FontHeight(sheet.m_pTypePage->GetSafeHwnd()), FontHeight(next)) << FontName(points);
        EXPECT_EQ("", FaultText(LayoutFaults(sheet.GetSafeHwnd()))) << "client page, " << FontName(points);
        SavePicture(sheet.GetSafeHwnd(), PictureName("add_wizard_client_page", points));
        sheet.PressButton(PSBTN_NEXT);
        PumpDialogMessages();
        ASSERT_EQ(sheet.m_pFilePage, sheet.GetActivePage());
        EXPECT_EQ("", FaultText(LayoutFaults(sheet.GetSafeHwnd()))) << "file page, " << FontName(points);
        ListTwoFiles(*sheet.m_pFilePage);
        PumpDialogMessages();
        EXPECT_EQ("", FaultText(LayoutFaults(sheet.GetSafeHwnd()))) << "file page with files, " << FontName(points);
        SavePicture(sheet.GetSafeHwnd(), PictureName("add_wizard_file_page", points));
        sheet.SetActivePage(sheet.m_pStatusPage);
        PumpDialogMessages();
        ASSERT_EQ(sheet.m_pStatusPage, sheet.GetActivePage());
        EXPECT_EQ("", FaultText(LayoutFaults(sheet.GetSafeHwnd()))) << "status page, " << FontName(points);
        sheet.DestroyWindow();
    }
}

TEST_F(DialogLayoutTest, AppleMailIsChosenByAClickOnItsLabel)
{
    CAddMboxSheet sheet(&m_main);
    ASSERT_TRUE(sheet.Create(&m_main));
    sheet.SetForegroundWindow();
    PumpDialogMessages();
    HWND page = sheet.m_pTypePage->GetSafeHwnd();
    HWND apple = ::GetDlgItem(page, IDC_ADD_CLIENT_FIRST);
    HWND claws = ::GetDlgItem(page, IDC_ADD_CLIENT_FIRST + 1);
    ClickAt(EndOfText(claws));
    ASSERT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page, IDC_ADD_CLIENT_FIRST + 1));
    ClickAt(EndOfText(apple));
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page, IDC_ADD_CLIENT_FIRST)) << "the click on \"Apple Mail\" missed it";
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(page, IDC_ADD_CLIENT_FIRST + 1));
    // Its label is not cut: the button is as wide as the others of its column.
    CRect appleRect;
    CRect clawsRect;
    ::GetWindowRect(apple, appleRect);
    ::GetWindowRect(claws, clawsRect);
    EXPECT_EQ(clawsRect.left, appleRect.left);
    EXPECT_EQ(clawsRect.Width(), appleRect.Width());
    EXPECT_EQ(clawsRect.Height(), appleRect.Height());
    sheet.DestroyWindow();
}

// The failed-file dialog with two failures, run modally; the script runs once it shows.
class ScriptedFileErrorDialog : public CDlgAddFileError {
public:
    using CDlgAddFileError::CDlgAddFileError;
    std::function<void(ScriptedFileErrorDialog&)> script;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgAddFileError::OnInitDialog();
        PostMessage(WM_APP + 98);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 98) {
            if (script)
                script(*this);
            return 0;
        }
        return CDlgAddFileError::WindowProc(message, wParam, lParam);
    }
};

TEST_F(DialogLayoutTest, FailedFileListLeavesItsLabelAndButtonsFreeAndOkCloses)
{
    CFailedEntryList failures;
    ST_FAILED_ADD_MBOX_FILE_INFO first;
    first.m_strPath = L"C:\\mail\\broken.mbox";
    first.m_strError = L"Not a mailbox file";
    ST_FAILED_ADD_MBOX_FILE_INFO second;
    second.m_strPath = L"C:\\mail\\gone.mbox";
    second.m_strError = L"The file cannot be read";
    failures.AddTail(&first);
    failures.AddTail(&second);
    CFailedEntryList* list = &failures;
    for (WORD points : kPointSizes) {
        std::unique_ptr<LargeDialogFont> font = UseFont(points);
        ScriptedFileErrorDialog dialog(&m_main);
        dialog.m_ppFailedList = &list;
        std::string faults;
        dialog.script = [&](ScriptedFileErrorDialog& d) {
            d.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
            d.SetForegroundWindow();
            PumpDialogMessages();
            faults = FaultText(LayoutFaults(d.GetSafeHwnd()));
            SavePicture(d.GetSafeHwnd(), PictureName("failed_files", points));
            EXPECT_EQ(2, d.m_wndGrid.GetRowCount());
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            if (::IsWindow(d.GetSafeHwnd()) && d.IsWindowVisible())
                d.EndDialog(IDCANCEL);
        };
        EXPECT_EQ(IDOK, dialog.DoModal()) << "OK closes the dialog, " << FontName(points);
        EXPECT_EQ("", faults) << FontName(points);
    }
}

TEST_F(DialogLayoutTest, AboutBoxLinksAreWholeAndDark)
{
    for (WORD points : kPointSizes) {
        std::unique_ptr<LargeDialogFont> font = UseFont(points);
        CDlgAbout about(&m_main);
        ASSERT_TRUE(about.Create(IDD_ABOUT, &m_main));
        about.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        PumpDialogMessages();
        EXPECT_EQ("", FaultText(LayoutFaults(about.GetSafeHwnd()))) << FontName(points);
        CRect client;
        about.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        CopyClientPixels(about.GetSafeHwnd(), surface.Dc().GetSafeHdc());
        if (points == 0)
            surface.SavePng("about_box");
        for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_SUPPORT, IDC_ABOUT_SALES}) {
            CRect link;
            about.GetDlgItem(id)->GetWindowRect(link);
            about.ScreenToClient(link);
            EXPECT_GT(surface.CountColor(link, kAboutLinkColor), 10)
                << id << " drawn in dark blue, " << FontName(points);
        }
        about.DestroyWindow();
    }
}

// The About box run modally; what has the keyboard focus once it shows is recorded and the box closed.
class FocusRecordingAbout : public CDlgAbout {
public:
    using CDlgAbout::CDlgAbout;
    int focusId = 0;
    int defaultId = 0;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgAbout::OnInitDialog();
        PostMessage(WM_APP + 97);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 97) {
            PumpDialogMessages();
            HWND focus = ::GetFocus();
            focusId = focus != nullptr && ::IsChild(GetSafeHwnd(), focus) ? ::GetDlgCtrlID(focus) : 0;
            defaultId = LOWORD(SendMessage(DM_GETDEFID));
            EndDialog(IDOK);
            return 0;
        }
        return CDlgAbout::WindowProc(message, wParam, lParam);
    }
};

TEST_F(DialogLayoutTest, AboutBoxOpensWithTheFocusOnTheFirstLinkInTheTabOrder)
{
    FocusRecordingAbout about(&m_main);
    about.DoModal();
    EXPECT_EQ(IDOK, about.defaultId);
    EXPECT_EQ(IDC_ABOUT_WEB, about.focusId) << "the initialisation leaves the focus to the dialog manager";
}

TEST_F(DialogLayoutTest, ProgressDialogsFit)
{
    for (WORD points : kPointSizes) {
        std::unique_ptr<LargeDialogFont> font = UseFont(points);
        const struct {
            UINT id;
            const char* name;
            int pathId;
            int progressId;
        } dialogs[] = {{IDD_ADD_MBOX_PROGRESS, "add_progress", IDC_SCAN_STATUS, IDC_SCAN_PROGRESS},
                       {IDD_ITEM_PROGRESS, "item_progress", IDC_ITEM_PATH, IDC_ITEM_PROGRESS},
                       {IDD_BANNER, nullptr, 0, 0}};
        for (const auto& shown : dialogs) {
            CDialog dialog;
            ASSERT_TRUE(dialog.Create(shown.id, &m_main)) << shown.id;
            dialog.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
            if (shown.pathId != 0) {
                dialog.SetDlgItemText(shown.pathId, L"C:\\Users\\me\\Mail\\Archive\\2019\\Inbox.mbox");
                dialog.SendDlgItemMessage(shown.progressId, PBM_SETPOS, 40, 0);
            }
            if (shown.id == IDD_ITEM_PROGRESS)
                dialog.SetDlgItemText(IDC_ITEM_COUNT, L"20");
            PumpDialogMessages();
            EXPECT_EQ("", FaultText(LayoutFaults(dialog.GetSafeHwnd()))) << shown.id << ", " << FontName(points);
            if (shown.name != nullptr)
                SavePicture(dialog.GetSafeHwnd(), PictureName(shown.name, points));
            dialog.DestroyWindow();
        }
    }
}

} // namespace
