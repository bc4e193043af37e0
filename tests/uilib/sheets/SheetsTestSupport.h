// Shared helpers of the sheet and alert tests: template ids, message pumping and waiting for a state.
#pragma once
#include "framework/Pch.h"

#include <gtest/gtest.h>

#include <functional>

// Template ids of SheetsTest.rc.
constexpr UINT kSheetPageFirst = 7001;
constexpr UINT kSheetPageSecond = 7002;
constexpr UINT kSheetPageThird = 7003;
constexpr UINT kAlertDialog = 7010;

// Runs the pending messages through the framework's pre-translation, for at most the given time.
void PumpSheetMessages(DWORD milliseconds = 0);
// Pumps messages until the condition holds or the timeout passes; the condition's last answer.
bool WaitForState(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A visible main window the sheets run under, as in the application.
class SheetHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CWnd m_main;
};
