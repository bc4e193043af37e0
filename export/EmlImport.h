// Import of an .eml file as a message into the current folder of a CRdoCallBase.
#pragma once
#include "export/RdoCallBase.h"

// Imports one .eml file as a saved message into the current folder and deletes the file in every
// case. True only when the message was saved; failures leave their text in errorText: the library's,
// or a text of the import's own when the library gave none. Without a current folder a text already
// in errorText (the reason the folder is missing) is kept. The library's error code of the failure that
// errorText tells goes to *errorCode (S_OK when it gave none); a text whose code says the disk is full says so.
bool ImportEmlIntoFolder(CRdoCallBase& base, CString emlPath, CString& errorText, SCODE* errorCode = nullptr);

// Deletes a file when the path is not empty and the file exists; a failure is ignored.
void DeleteFileIfPresent(const CString& path);
