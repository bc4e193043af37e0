// The font combo button with a real default printer, the PDF print queue: it lists the printer's own faces, and
// a line in one of them prints on the printer's page.
#include "tests/PrintQueue.h"
#include "tests/TestApp.h"

#include "uilib/controls/FontComboBox.h"
#include "uilib/toolbars/ToolbarFontCombo.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const UINT kPrinterFontCommand = 0x7303;

struct FaceQuery {
    std::set<std::wstring> faces;
    bool deviceOnly;
};

int CALLBACK CollectFaceOfType(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lParam)
{
    auto* query = reinterpret_cast<FaceQuery*>(lParam);
    if (!query->deviceOnly || (type & DEVICE_FONTTYPE) != 0)
        query->faces.insert(font->lfFaceName);
    return 1;
}

std::set<std::wstring> Faces(HDC dc, bool deviceOnly)
{
    FaceQuery query{{}, deviceOnly};
    LOGFONTW font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(dc, &font, CollectFaceOfType, reinterpret_cast<LPARAM>(&query), 0);
    return query.faces;
}

// The faces the printer has of its own and the screen lacks.
std::set<std::wstring> PrinterOnlyFaces(HDC printer)
{
    HDC screen = ::GetDC(nullptr);
    const std::set<std::wstring> screenFaces = Faces(screen, false);
    ::ReleaseDC(nullptr, screen);
    std::set<std::wstring> faces;
    for (const std::wstring& face : Faces(printer, true)) {
        if (screenFaces.count(face) == 0)
            faces.insert(face);
    }
    return faces;
}

class ToolbarFontComboPrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
    }

    lxtest::PrintQueueState queue;
    CMessageRecordingApp app{L"LxFontComboPrintQueueTest"};
};

} // namespace

// A button of printer fonts lists the faces the default printer has of its own and the screen lacks (a face the
// screen has keeps the screen's type); a line in one of them prints.
TEST_F(ToolbarFontComboPrintQueue, ListsTheDefaultPrintersOwnFacesAndOnePrints)
{
    CDC printer;
    ASSERT_TRUE(app.CreatePrinterDC(printer));
    const std::set<std::wstring> expected = PrinterOnlyFaces(printer.GetSafeHdc());
    ASSERT_FALSE(expected.empty());

    std::set<std::wstring> listed;
    std::wstring face;
    {
        CLxToolbarFontCombo button(kPrinterFontCommand, -1, DEVICE_FONTTYPE);
        for (int index = 0; index < button.GetCount(); ++index)
            listed.insert(button.GetItem(index));
        ASSERT_GT(button.GetCount(), 0);
        face = button.GetItem(0);
    }
    EXPECT_EQ(listed, expected);

    DOCINFOW doc = {sizeof(doc), L"Printer faces"};
    ASSERT_GT(::StartDocW(printer.GetSafeHdc(), &doc), 0);
    ::StartPage(printer.GetSafeHdc());
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(240, face.c_str(), &printer));
    CFont* old = printer.SelectObject(&font);
    printer.TextOut(300, 300, CString(L"Printer face line"));
    printer.SelectObject(old);
    ::EndPage(printer.GetSafeHdc());
    ::EndDoc(printer.GetSafeHdc());
    printer.DeleteDC();
    std::vector<lxtest::PrintedPdf> pdfs;
    std::string error;
    ASSERT_TRUE(lxtest::WaitForPdfs(1, pdfs, error)) << error;
    const lxtest::PrintedPdf& pdf = pdfs[0];
    EXPECT_EQ(pdf.pages, 1) << pdf.name;
    const SIZE paper = lxtest::PrinterPagePoints(queue.printer);
    EXPECT_NEAR(pdf.width, paper.cx, 1.0);
    EXPECT_NEAR(pdf.height, paper.cy, 1.0);
    EXPECT_TRUE(pdf.Has("Printer face line")) << pdf.text;
}

// The library font combo box lists the faces the default printer has of its own too.
TEST_F(ToolbarFontComboPrintQueue, LibraryFontComboBoxListsThePrintersOwnFaces)
{
    CDC printer;
    ASSERT_TRUE(app.CreatePrinterDC(printer));
    const std::set<std::wstring> expected = PrinterOnlyFaces(printer.GetSafeHdc());
    printer.DeleteDC();
    ASSERT_FALSE(expected.empty());
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CLxFontComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                             CRect(10, 10, 200, 180), &host, 100));
    for (const std::wstring& face : expected) {
        const int index = combo.FindStringExact(-1, face.c_str());
        ASSERT_NE(CB_ERR, index) << "the printer's face " << CStringA(face.c_str()).GetString();
        const CLxFontDesc* desc = combo.GetFontDesc(index);
        ASSERT_NE(nullptr, desc);
        EXPECT_EQ(0, desc->GetImageIndex()) << "with the printer mark";
    }
    combo.DestroyWindow();
    host.DestroyWindow();
}
