// CRdoCallBase: the current target folder and its item collection.
#include "export/RdoCallBase.h"

CRdoCallBase::~CRdoCallBase()
{
    ClearCurrentFolder();
}

void CRdoCallBase::ClearCurrentFolder()
{
    rdo::ReleaseDispatchQuietly(m_currentFolder);
    rdo::ReleaseDispatchQuietly(m_currentItems);
}
