// CMainFrame: listing the chosen mailbox's messages and previewing the chosen message.
#include "framework/Pch.h"
#include "app/MainFrm.h"

#include "app/AddMboxSheet.h"
#include "app/DlgItemProgress.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "app/PreviewFiles.h"
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

namespace {

const COleVariant& MessageCell(const CLxGridRow* row, int column)
{
    static const COleVariant empty;
    const CLxGridItem* item = row->GetItem(column);
    return item != nullptr ? item->GetValue() : empty;
}

CString MessageCellText(const CLxGridRow* row, int column)
{
    const COleVariant& value = MessageCell(row, column);
    return value.vt == VT_EMPTY ? CString() : VariantToText(value);
}

LONGLONG MessageCellOffset(const CLxGridRow* row, int column)
{
    const COleVariant& value = MessageCell(row, column);
    if (value.vt == VT_I8)
        return value.llVal;
    COleVariant offset;
    if (FAILED(::VariantChangeType(&offset, const_cast<COleVariant*>(&value), 0, VT_I8)))
        return 0;
    return offset.llVal;
}

bool PreviewFileExists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

void CMainFrame::ResetMessageList()
{
    if (m_pItemView != nullptr) {
        m_pItemView->GetList().RemoveAll();
        // A new row may come at a removed row's address: nothing counts as previewed any more.
        m_pItemView->GetList().m_pLastNotifiedRow = nullptr;
    }
    if (m_pPreviewView != nullptr) {
        m_pPreviewView->ClearPreview();
        m_pPreviewView->Navigate(CString());
    }
}

void CMainFrame::OnFolderSelected(HTREEITEM item, const CString& text)
{
    if (m_folderLoad.running) {
        // Chosen while another mailbox is being listed (the listing pumps messages): that one stops first.
        StopFolderLoad();
        m_folderLoad.next = item;
        return;
    }
    ResetMessageList();
    m_pCurrentReader = nullptr;
    m_pCurrentReader = FindReader(item);
    if (m_pItemView == nullptr)
        return;
    CTreeCtrl* tree = GetFolderTree();
    const CString name = tree != nullptr ? tree->GetItemText(item) : text;
    // A node without a mailbox lists nothing. The list was emptied above: an unchanged caption would name the
    // last mailbox and count rows the list no longer shows, so the caption names the node with its count of 0.
    if (m_pCurrentReader == nullptr) {
        m_pItemView->SetCaption(name);
        return;
    }
    CSCItemList& list = m_pItemView->GetList();
    CString memoryNote;
    if (!RunFolderLoad(m_pCurrentReader, &list, &memoryNote))
        return;
    m_pItemView->SetCaption(name);
    // The listing only added rows to the emptied list: those its dialog laid out are not walked again.
    list.AdjustLayoutForAddedRows();
    if (!memoryNote.IsEmpty())
        AfxMessageBox(memoryNote, MB_OK | MB_ICONWARNING);
    const CString unread = m_pCurrentReader->GetReadFailurePath();
    // A message file of an Apple Mail folder is one message: the folder's other files are still read.
    if (!unread.IsEmpty() && IsEmlxFileName(unread))
        AfxMessageBox(L"The message file \"" + unread + L"\" could not be read: " + m_pCurrentReader->GetErrorText() +
                          L"\nThe folder's other messages are listed.",
                      MB_OK | MB_ICONWARNING);
    else if (!unread.IsEmpty())
        AfxMessageBox(L"The mailbox file \"" + unread + L"\" could not be read to its end: " +
                          m_pCurrentReader->GetErrorText() + L"\nOnly the messages read before that are listed.",
                      MB_OK | MB_ICONWARNING);
}

void CMainFrame::RunItemProgress(MboxReader* reader, CLxGridCtrl* list)
{
    CDlgItemProgress dlg(this);
    dlg.m_pReaderToLoad = reader;
    dlg.m_pListToFill = list;
    dlg.DoModal();
    m_folderLoad.memoryNote = dlg.MemoryNote();
}

void CMainFrame::OnItemSelected(CLxGridRow* row)
{
    if (m_pCurrentReader == nullptr || m_pPreviewView == nullptr)
        return;
    if (row == nullptr) {
        m_pPreviewView->ClearPreview();
        m_pPreviewView->Navigate(CString());
        return;
    }
    const CString eml = MakePreviewPath(FALSE) + L"\\" + MakeGuidText() + L".eml";
    const CString emlxPath = MessageCellText(row, kMsgColEmlxPath);
    // A failed extraction writes no .eml; the conversion then fails and the browser reports the missing file.
    if (!emlxPath.IsEmpty())
        m_pCurrentReader->ExtractEmlxFile(emlxPath, eml);
    else
        m_pCurrentReader->ExtractMessageRange(MessageCellOffset(row, kMsgColStartOffset),
                                              MessageCellOffset(row, kMsgColEndOffset), eml);
    CStringList names(10);
    SplitAttachmentNames(MessageCellText(row, kMsgColAttachments), names);
    m_pPreviewView->SetHeaderFields(MessageCellText(row, kMsgColSubject), MessageCellText(row, kMsgColFrom),
                                    MessageCellText(row, kMsgColTo), MessageCellText(row, kMsgColDate), names);
    m_pPreviewView->Navigate(MakeMessagePage(eml));
}

CString CMainFrame::MakeMessagePage(const CString& eml)
{
    const CString html = eml + L".html";
    CString error;
    if (m_tempStore.ConvertEmlToHtmlFile(eml, html, error)) {
        ::DeleteFileW(eml);
        return html;
    }
    // Nothing was extracted: the browser reports the missing file.
    if (!PreviewFileExists(eml))
        return eml;
    // The raw message is mail, not a page of ours: it is shown as text, never as HTML.
    const bool written = WriteRawMessagePage(eml, html);
    ::DeleteFileW(eml);
    return written ? html : CString();
}
