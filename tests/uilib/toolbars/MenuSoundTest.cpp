// The menu sound thread: it starts on the first request, plays one sound at a time, drops requests that
// arrive while a sound plays, never keeps the caller waiting, and ends on request.
#include "ToolbarFixture.h"

#include "uilib/toolbars/MenuSound.h"

#include <atomic>
#include <mmsystem.h>
#include <string>
#include <vector>

namespace {

// A player that records what it plays and can hold a sound until released.
struct Recorder
{
    HANDLE started = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
    std::atomic<int> plays{0};
    std::vector<std::wstring> aliases;
    std::atomic<DWORD> threadId{0};
    CRITICAL_SECTION lock;

    Recorder() { ::InitializeCriticalSection(&lock); }
    ~Recorder()
    {
        ::CloseHandle(started);
        ::CloseHandle(release);
        ::DeleteCriticalSection(&lock);
    }
};

Recorder* recorder = nullptr;

void RecordingPlayer(LPCWSTR alias)
{
    ::EnterCriticalSection(&recorder->lock);
    recorder->aliases.emplace_back(alias);
    ::LeaveCriticalSection(&recorder->lock);
    recorder->threadId = ::GetCurrentThreadId();
    ++recorder->plays;
    ::SetEvent(recorder->started);
    ::WaitForSingleObject(recorder->release, INFINITE);
}

// Waits (generously: this is synchronisation, not a timing test) until the request word has the value.
bool WaitForWord(int value)
{
    for (int i = 0; i < 2000; ++i) {
        if (LxMenuSound::RequestWord() == value)
            return true;
        ::Sleep(5);
    }
    return false;
}

class MenuSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LxMenuSound::Shutdown();
        recorder = &record;
        LxMenuSound::SetPlayer(RecordingPlayer);
    }
    void TearDown() override
    {
        ::SetEvent(record.release);
        LxMenuSound::Shutdown();
        LxMenuSound::SetPlayer(nullptr);
        LxMenuSound::enabled = TRUE;
        recorder = nullptr;
    }

    Recorder record;
};

} // namespace

TEST_F(MenuSoundTest, EndRequestBeforeAnySoundStartsNoThread)
{
    PlayMenuSound(MenuSoundEnd);
    EXPECT_EQ(-2, LxMenuSound::RequestWord());
}

TEST_F(MenuSoundTest, FirstRequestStartsTheThreadAndPlaysOnIt)
{
    PlayMenuSound(MenuSoundPopup);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.started, 10000));
    ASSERT_TRUE(WaitForWord(0));
    ASSERT_EQ(1u, record.aliases.size());
    EXPECT_EQ(L"MenuPopup", record.aliases[0]);
    EXPECT_NE(::GetCurrentThreadId(), record.threadId.load());
    PlayMenuSound(MenuSoundCommand);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.started, 10000));
    ASSERT_TRUE(WaitForWord(0));
    EXPECT_EQ(L"MenuCommand", record.aliases[1]);
}

TEST_F(MenuSoundTest, RequestDuringASoundIsDroppedAndTheCallerNeverWaits)
{
    ::ResetEvent(record.release);
    PlayMenuSound(MenuSoundCommand);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.started, 10000));
    // The sound is still playing (held by the player), yet the request comes back at once.
    PlayMenuSound(MenuSoundPopup);
    EXPECT_EQ(MenuSoundPopup, LxMenuSound::RequestWord());
    EXPECT_EQ(1, record.plays.load());
    ::SetEvent(record.release);
    ASSERT_TRUE(WaitForWord(0));
    EXPECT_EQ(1, record.plays.load());
}

TEST_F(MenuSoundTest, EndRequestDuringASoundStillEndsTheThread)
{
    ::ResetEvent(record.release);
    PlayMenuSound(MenuSoundCommand);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.started, 10000));
    HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, record.threadId.load());
    ASSERT_NE(nullptr, thread);
    PlayMenuSound(MenuSoundEnd);
    ::SetEvent(record.release);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 10000));
    ::CloseHandle(thread);
    EXPECT_EQ(MenuSoundEnd, LxMenuSound::RequestWord());
}

TEST_F(MenuSoundTest, SwitchedOffNothingHappens)
{
    LxMenuSound::enabled = FALSE;
    PlayMenuSound(MenuSoundPopup);
    EXPECT_EQ(-2, LxMenuSound::RequestWord());
    EXPECT_EQ(0, record.plays.load());
}

namespace {

// What the system's player was last asked to play, and with which flags.
std::wstring systemAlias;
DWORD systemFlags = 0;

BOOL WINAPI RecordingSoundCall(LPCWSTR sound, HMODULE module, DWORD flags)
{
    systemAlias = sound != nullptr ? sound : L"";
    systemFlags = flags;
    return ::PlaySoundW(sound, module, flags);
}

} // namespace

// The system's player asks for the alias only: one the system does not define plays no default sound instead.
TEST_F(MenuSoundTest, UndefinedSystemSoundPlaysNothingAndReturns)
{
    systemAlias.clear();
    systemFlags = 0;
    LxMenuSound::SetSoundCall(RecordingSoundCall);
    LxMenuSound::SetPlayer(nullptr);
    PlayMenuSound(MenuSoundPopup);
    EXPECT_TRUE(WaitForWord(0));
    LxMenuSound::Shutdown();
    LxMenuSound::SetSoundCall(nullptr);
    EXPECT_EQ(L"MenuPopup", systemAlias);
    EXPECT_EQ(static_cast<DWORD>(SND_ALIAS | SND_NOWAIT | SND_NODEFAULT), systemFlags);
}

TEST_F(MenuSoundTest, ThreadThatCannotStartIsTriedAgainAndPlaysNothing)
{
    static int attempts = 0;
    attempts = 0;
    LxMenuSound::SetThreadStarter([](unsigned(__stdcall*)(void*)) -> uintptr_t {
        ++attempts;
        return 0;
    });
    PlayMenuSound(MenuSoundPopup);
    PlayMenuSound(MenuSoundCommand);
    LxMenuSound::SetThreadStarter(nullptr);
    EXPECT_EQ(2, attempts);
    EXPECT_EQ(-2, LxMenuSound::RequestWord());
    EXPECT_EQ(0, record.plays.load());
    PlayMenuSound(MenuSoundCommand);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.started, 10000));
    EXPECT_EQ(1, record.plays.load());
}
