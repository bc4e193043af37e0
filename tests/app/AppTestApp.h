// The program tests' application object.
#pragma once
#include "tests/TestApp.h"

#include <gtest/gtest.h>

CMessageRecordingApp& AppTestApp();

// Tests of dialogs that need an owner: a hidden main window of the application while each test runs.
class OwnerWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CWnd m_main;
};
