// LxStoreStateBytes, LxLoadStateBytes: a user-interface state kept as bytes through an archive.
#pragma once
#include <functional>
#include <vector>

class CArchive;

// The bytes an archive holds after store wrote into it. An error thrown meanwhile ends here, reported under where:
// the answer is FALSE and bytes are left empty.
BOOL LxStoreStateBytes(const std::function<void(CArchive&)>& store, std::vector<BYTE>& bytes, const char* where);
// Reads the bytes through load from an archive over them. An error thrown meanwhile (a value that ends early, a
// damaged record) ends here, reported under where, the archive abandoned: the answer is FALSE, and what load had
// applied before stays applied.
BOOL LxLoadStateBytes(const BYTE* data, UINT length, const std::function<void(CArchive&)>& load, const char* where);
