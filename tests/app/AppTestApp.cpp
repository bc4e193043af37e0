// The program tests' application object: message boxes are recorded, never shown.
#include "framework/Pch.h"
#include "tests/app/AppTestApp.h"

namespace {

CMessageRecordingApp theApp(L"AppTests");

} // namespace

CMessageRecordingApp& AppTestApp()
{
    return theApp;
}
