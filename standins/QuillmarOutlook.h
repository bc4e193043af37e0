// Interface of the companion library QuillmarOutlookDll.dll: is Outlook usable, and if not, why.
#pragma once
#include <wchar.h>

/*
  Both exports are looked up by name with GetProcAddress and use one calling convention: __cdecl
  (undecorated names, the caller cleans the stack).

  String rule: GetError takes the address of a caller-owned QuillmarErrorText record and fills it
  with a zero-terminated UTF-16 text of at most QUILLMAR_ERROR_CCH - 1 characters (longer reasons
  are cut). No memory is allocated or freed across the module boundary.
*/

#define QUILLMAR_OUTLOOK_DLL_NAME L"QuillmarOutlookDll.dll"
#define QUILLMAR_ERROR_CCH 512

// Environment variable that makes CheckOutlook answer "not usable" with its value as the reason.
#define QUILLMAR_UNUSABLE_ENV L"LX_OUTLOOK_UNUSABLE"

struct QuillmarErrorText
{
    wchar_t text[QUILLMAR_ERROR_CCH];
};

#ifdef __cplusplus
extern "C" {
#endif

// Non-zero when Outlook (the automation library) is usable.
typedef unsigned char(__cdecl* QuillmarCheckOutlookFn)(void);
// Fills the record with the reason of the last "not usable" answer (empty when none).
typedef void(__cdecl* QuillmarGetErrorFn)(struct QuillmarErrorText* error);

#ifdef QUILLMAR_OUTLOOK_BUILD
__declspec(dllexport) unsigned char __cdecl CheckOutlook(void);
__declspec(dllexport) void __cdecl GetError(struct QuillmarErrorText* error);
#endif

#ifdef __cplusplus
}
#endif
