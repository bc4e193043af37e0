// A generated mailbox of realistic messages, and the small helpers the benchmarks share.
#pragma once
#include "framework/FrameworkCore.h"

// Writes a mailbox of at least size bytes; answers the bytes written (-1 when the file cannot be made)
// and the number of messages. Every run writes the same mailbox. With repeatedSubjects the subjects repeat
// as in a user's mailbox: about one message in four starts a new subject, the others answer or forward an
// earlier one ("Re:", "RE:", "Fwd:" or the same subject again).
LONGLONG GenerateMailbox(const CString& path, LONGLONG size, long& messages, bool repeatedSubjects = false);
// A size in bytes, or with a K, M or G suffix.
LONGLONG ParseSize(const char* text);
// Seconds between two performance-counter readings.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to);
