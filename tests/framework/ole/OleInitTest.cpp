// AfxOleInit and AfxOleTerm on threads of each apartment kind.
#include <gtest/gtest.h>

#include <thread>

#include "framework/OleInit.h"

namespace {

// The apartment of the calling thread as CoInitializeEx reports it to a second caller.
HRESULT ApartmentProbe()
{
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(hr))
        CoUninitialize();
    return hr;
}

} // namespace

TEST(OleInit, AfxOleInit_FreshThread_InitialisesAndTermUndoesIt)
{
    BOOL initialised = FALSE;
    HRESULT during = E_FAIL, after = E_FAIL;
    std::thread worker([&] {
        initialised = AfxOleInit();
        during = ApartmentProbe();
        AfxOleTerm();
        after = ApartmentProbe();
        AfxOleTerm(); // a second term does nothing
    });
    worker.join();
    EXPECT_TRUE(initialised);
    EXPECT_EQ(S_FALSE, during); // already initialised
    EXPECT_EQ(S_OK, after);     // uninitialised again
}

TEST(OleInit, AfxOleInit_MultithreadedApartment_ReturnsFalse)
{
    BOOL initialised = TRUE;
    std::thread worker([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        initialised = AfxOleInit();
        AfxOleTerm();
        CoUninitialize();
    });
    worker.join();
    EXPECT_FALSE(initialised);
}

TEST(OleInit, AfxOleIsReady_OnlyAfterAfxOleInitOnThatThread)
{
    // A thread in a single-threaded apartment through CoInitialize alone (as the library's own graphics and
    // animation managers make one) has not initialised OLE.
    BOOL comOnly = TRUE, afterInit = FALSE, afterTerm = TRUE, otherThread = TRUE;
    std::thread worker([&] {
        const HRESULT hr = CoInitialize(nullptr);
        comOnly = AfxOleIsReady();
        if (AfxOleInit()) {
            afterInit = AfxOleIsReady();
            std::thread([&] { otherThread = AfxOleIsReady(); }).join();
            AfxOleTerm();
        }
        afterTerm = AfxOleIsReady();
        if (SUCCEEDED(hr))
            CoUninitialize();
    });
    worker.join();
    EXPECT_FALSE(comOnly);
    EXPECT_TRUE(afterInit);
    EXPECT_FALSE(otherThread);
    EXPECT_FALSE(afterTerm);
}
