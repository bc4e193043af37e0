// The program tests' application object.
#pragma once
#include "tests/TestApp.h"

#include <gtest/gtest.h>

#include <string>

class CLxGridRow;

CMessageRecordingApp& AppTestApp();

// Tests of dialogs that need an owner: a hidden main window of the application while each test runs.
class OwnerWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CWnd m_main;
};

// The text of one message-list cell, empty for a cell with no value.
std::wstring MessageCellText(const CLxGridRow* row, int column);
