// CLxAppointmentEdit: the edit control laid over an appointment to change its text in place.
#pragma once
#include "framework/Pch.h"

class CLxAppointment;

// Tab and Enter keep the text, Esc drops it, losing the focus keeps it; the appointment owns the editor.
class CLxAppointmentEdit : public CEdit {
    DECLARE_DYNAMIC(CLxAppointmentEdit)
public:
    explicit CLxAppointmentEdit(CLxAppointment* edited) : appointment(edited) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CLxAppointment* GetAppointment() const { return appointment; }

protected:
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    CLxAppointment* appointment = nullptr;
};
