// Declares the export filter record and its matching of subject, From and To values.
#pragma once
#include "framework/FrameworkCore.h"

// The export filter: keywords of each criterion, include or exclude, on or off.
struct CExportFilterCriteria
{
    CExportFilterCriteria();
    // Back to no criterion: lists emptied, every criterion off.
    void Reset();

    CStringList m_listSubject;
    BYTE m_bSubjectInclude;
    BYTE m_bSubjectActive;
    CStringList m_listFrom;
    BYTE m_bFromInclude;
    BYTE m_bFromActive;
    CStringList m_listTo;
    BYTE m_bToInclude;
    BYTE m_bToActive;
};

// True when the list is empty or the text contains one of its keywords (case-insensitive).
bool MatchKeywordList(const CStringList& list, const CString& strText);
// Include flag 1 keeps the result, 0 inverts it, any other value gives 0.
void ApplyIncludeMode(BYTE& bResult, BYTE bInclude);
bool MatchSubjectCriterion(const CExportFilterCriteria& criteria, const CString& strSubject);
void SplitNameAndAddress(const CString& strValue, CString& strName, CString& strAddress);
// The name, then the address (one with "@" after its first character), each tested on its own: the sender passes
// when either passes, so exclude keeps a sender whose name holds no keyword. Without a sender it fails in both modes.
bool MatchFromCriterion(const CExportFilterCriteria& criteria, const CString& strName, const CString& strAddress,
                        const CString& strName2, const CString& strAddress2);
// The recipients of a To value, each by its display name (encoded words decoded) or, without one, its address;
// every member of a group, and the name of a group without members.
void SplitToList(const CString& strValue, CStringList& listEntries);
bool MatchToCriterion(const CExportFilterCriteria& criteria, const CStringList& listEntries);
