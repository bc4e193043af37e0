// CLxEditDropDownList: the completion list that a library edit opens under itself.
#pragma once
#include "uilib/controls/DropDownList.h"

class CLxEdit;

class CLxEditDropDownList : public CLxDropDownList {
    DECLARE_DYNAMIC(CLxEditDropDownList)
public:
    explicit CLxEditDropDownList(CLxEdit* edit);

    // Puts the chosen item's text into the edit, caret at its end, without reopening the list.
    void OnChooseItem(int command) override;
    // Whether the list holds exactly these entries in this order (case counts).
    virtual BOOL HasSameItems(const CStringList& entries) const;

    // Tells the edit its list is gone, then deletes the list.
    void OnPopupDestroyed() override;

protected:
    CLxEdit* ownerEdit;
};
