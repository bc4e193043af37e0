// Declares the reading of address lists (the To header): the recipients with their names and addresses.
#pragma once
#include "framework/FrameworkCore.h"

#include <vector>

// One recipient of an address list.
struct MailRecipient {
    // The display name without its quotes, blanks run together, encoded words as written; empty when none.
    CString name;
    // The address in angle brackets, or the whole entry when it has no angle brackets.
    CString address;
};

// The recipients of an address list as a header writes it or as the reader keeps it. Entries are separated by
// commas or semicolons outside quoted names, comments and angle brackets; a group ("Team: a@x, b@x;") gives its
// members, an empty group one entry named like the group. A comment names an entry that has no other name.
std::vector<MailRecipient> ParseAddressList(const CString& value);

// The address list as the reader keeps it: the quotes around a name that reads back the same without them are
// dropped, with the blanks between that name and its "<"; quotes that hold a comma, a semicolon or another
// special character stay, and separators, comments and groups stay as written.
CString NormaliseAddressList(const CString& value);
