/*
 * Tests a mail's subject, sender and recipients against the keywords of an export filter, ignoring
 * letter case. The split helpers cut From and To values into the names and addresses that the
 * match functions take. Those functions rest on one keyword search, whose result the include flag
 * keeps or inverts. The criteria are only read while matching, so no state carries over from one
 * call to the next.
 */
#include "mailbox/ExportFilter.h"

#include "mailbox/AddressList.h"
#include "mailbox/EncodedWords.h"

CExportFilterCriteria::CExportFilterCriteria()
    : m_bSubjectInclude(1), m_bSubjectActive(0), m_bFromInclude(1), m_bFromActive(0), m_bToInclude(1),
      m_bToActive(0)
{
}

void CExportFilterCriteria::Reset()
{
    m_listSubject.RemoveAll();
    m_listFrom.RemoveAll();
    m_listTo.RemoveAll();
    m_bSubjectInclude = m_bFromInclude = m_bToInclude = 1;
    m_bSubjectActive = m_bFromActive = m_bToActive = 0;
}

bool MatchKeywordList(const CStringList& list, const CString& strTextIn)
{
    if (list.IsEmpty())
        return true;
    // An empty text fails here even if the list holds only blank keywords; in exclude mode that
    // failure becomes a pass.
    if (strTextIn.IsEmpty())
        return false;
    CString strText = strTextIn;
    strText.Trim();
    strText.MakeLower();
    bool bResult = true;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CString strKeyword = list.GetNext(pos);
        strKeyword.Trim();
        strKeyword.MakeLower();
        // The result stays true only while the keywords seen are blank, so a list of nothing but
        // blanks restricts no more than an empty one.
        if (!strKeyword.IsEmpty())
            bResult = false;
        if (strText.Find(strKeyword) >= 0)
            return true;
    }
    return bResult;
}

void ApplyIncludeMode(BYTE& bResult, BYTE bInclude)
{
    if (bInclude == 1)
        bResult = bResult ? 1 : 0;
    else if (bInclude == 0)
        bResult = bResult ? 0 : 1;
    else
        bResult = 0;
}

namespace {

// An empty list counts as a match, so it passes every text in include mode and none in exclude
// mode.
bool PassesList(const CStringList& list, BYTE bInclude, const CString& strText)
{
    bool bMatch = MatchKeywordList(list, strText);
    return (bInclude == 1 && bMatch) || (bInclude == 0 && !bMatch);
}

} // namespace

bool MatchSubjectCriterion(const CExportFilterCriteria& c, const CString& strSubject)
{
    if (c.m_bSubjectActive == 0)
        return true;
    if (c.m_bSubjectActive != 1)
        return false;
    return PassesList(c.m_listSubject, c.m_bSubjectInclude, strSubject);
}

void SplitNameAndAddress(const CString& strValue, CString& strName, CString& strAddress)
{
    int iAngle = strValue.Find(L'<');
    if (iAngle > 0) {
        strName = strValue.Left(iAngle);
        strAddress = strValue.Mid(iAngle + 1);
        strAddress.Trim();
        strAddress.TrimRight(L'>');
        strAddress.TrimLeft(L'<');
        strAddress.Trim();
    } else {
        strName = strValue;
        strAddress.Empty();
    }
}

bool MatchFromCriterion(const CExportFilterCriteria& c, const CString& strName, const CString& strAddress,
                        const CString& strName2, const CString& strAddress2)
{
    if (c.m_bFromActive == 0)
        return true;
    const CString* names[2] = {&strName, &strName2};
    const CString* addresses[2] = {&strAddress, &strAddress2};
    for (int i = 0; i < 2; ++i) {
        // The name and the address are tried one after the other: either passing makes the sender pass.
        if (!names[i]->IsEmpty() && PassesList(c.m_listFrom, c.m_bFromInclude, *names[i]))
            return true;
        // Empty parts are skipped, since in exclude mode an empty text would pass as holding no
        // keyword.
        if (!addresses[i]->IsEmpty() && addresses[i]->Find(L'@') > 0) {
            BYTE bResult = MatchKeywordList(c.m_listFrom, *addresses[i]) ? 1 : 0;
            ApplyIncludeMode(bResult, c.m_bFromInclude);
            if (bResult == 1)
                return true;
        }
    }
    return false;
}

void SplitToList(const CString& strValue, CStringList& listEntries)
{
    for (const MailRecipient& recipient : ParseAddressList(strValue)) {
        CString strEntry = DecodeEncodedWords(recipient.name);
        strEntry.Trim();
        if (strEntry.IsEmpty())
            strEntry = recipient.address;
        // Entries are appended; what the caller's list already held stays.
        if (!strEntry.IsEmpty())
            listEntries.AddTail(strEntry);
    }
}

bool MatchToCriterion(const CExportFilterCriteria& c, const CStringList& listEntries)
{
    if (c.m_listTo.IsEmpty())
        return true;
    if (listEntries.IsEmpty())
        return false;
    // One passing entry is enough in exclude mode too: with "bob" excluded, the entries Bob and
    // Ann pass through Ann.
    for (POSITION pos = listEntries.GetHeadPosition(); pos != nullptr;) {
        const CString& strEntry = listEntries.GetNext(pos);
        if (!strEntry.IsEmpty() && PassesList(c.m_listTo, c.m_bToInclude, strEntry))
            return true;
    }
    return false;
}
