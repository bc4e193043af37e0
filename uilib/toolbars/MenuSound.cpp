// The menu sound thread and its request word.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuSound.h"

#include <atomic>
#include <mmsystem.h>
#include <process.h>

// Plays menu sounds on one background thread that polls an atomic request word, so a caller only
// stores a number and goes on. The first sound request creates the thread under a lock; later ones
// overwrite the word, and the thread sets it back to idle after each sound. An end request makes
// the thread leave its loop, but only Shutdown waits for it and restores kNoThread, the state from
// which a new thread can start.
BOOL LxMenuSound::enabled = TRUE;

namespace {

constexpr int kNoThread = -2;
constexpr int kIdle = 0;

std::atomic<LxMenuSound::SoundCall> soundCall{::PlaySoundW};

void PlaySystemSound(LPCWSTR alias)
{
    // Without SND_ASYNC the call returns when the sound is over, which is why it runs on the sound
    // thread. SND_NODEFAULT keeps a missing alias silent.
    soundCall.load()(alias, nullptr, SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
}

uintptr_t StartSuspended(unsigned(__stdcall* procedure)(void*))
{
    unsigned id = 0;
    return _beginthreadex(nullptr, 0, procedure, nullptr, CREATE_SUSPENDED, &id);
}

std::atomic<int> requestWord{kNoThread};
LxMenuSound::ThreadStarter threadStarter = StartSuspended;
std::atomic<LxMenuSound::Player> player{PlaySystemSound};
// The running thread's handle (a pointer-sized handle, never narrowed to 32 bits); after an end request
// it moves to endingThread, which Shutdown waits for.
HANDLE threadHandle = nullptr;
HANDLE endingThread = nullptr;

// Held only while the thread is started, so that two first requests start one thread.
class StartLock
{
public:
    StartLock() { ::InitializeCriticalSection(&m_section); }
    ~StartLock() { ::DeleteCriticalSection(&m_section); }
    void Enter() { ::EnterCriticalSection(&m_section); }
    void Leave() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

StartLock& TheStartLock()
{
    static StartLock lock;
    return lock;
}

// Back to idle after a sound, unless an end request arrived meanwhile: that one must not be lost.
void ReturnToIdle()
{
    // A sound asked for while another plays is dropped: if 2 arrives during 1, the load gives 2
    // and the exchange makes it 0. If -1 arrives between load and exchange, the exchange fails,
    // reloads current as -1 and the loop stops.
    int current = requestWord.load();
    while (current != MenuSoundEnd && !requestWord.compare_exchange_weak(current, kIdle)) {
    }
}

unsigned __stdcall SoundThread(void*)
{
    for (;;) {
        // Read once per round, so that the tests and the choice of alias see the same request.
        const int request = requestWord.load();
        if (request == MenuSoundEnd)
            break;
        if (request == MenuSoundCommand || request == MenuSoundPopup) {
            player.load()(request == MenuSoundCommand ? L"MenuCommand" : L"MenuPopup");
            ReturnToIdle();
        }
        ::Sleep(5);
    }
    ::PlaySoundW(nullptr, nullptr, SND_PURGE);
    return 0;
}

void StartThread(int request)
{
    StartLock& lock = TheStartLock();
    lock.Enter();
    // Tested again under the lock: a caller that lost the race finds the thread started and only
    // stores its request. If the start fails the word stays kNoThread, and the next sound request
    // tries again.
    if (requestWord.load() == kNoThread) {
        const uintptr_t started = threadStarter(SoundThread);
        if (started != 0) {
            threadHandle = reinterpret_cast<HANDLE>(started);
            ::SetThreadPriority(threadHandle, THREAD_PRIORITY_BELOW_NORMAL);
            requestWord.store(request);
            ::ResumeThread(threadHandle);
        }
    } else {
        requestWord.store(request);
    }
    lock.Leave();
}

} // namespace

void PlayMenuSound(int request)
{
    if (!LxMenuSound::enabled)
        return;
    if (requestWord.load() != kNoThread) {
        requestWord.store(request);
        if (request == MenuSoundEnd && threadHandle != nullptr) {
            if (endingThread != nullptr)
                ::CloseHandle(endingThread);
            endingThread = threadHandle;
            threadHandle = nullptr;
        }
        return;
    }
    // With no thread there is nothing to end, and an end request must not start one.
    if (request == MenuSoundEnd)
        return;
    StartThread(request);
}

int LxMenuSound::RequestWord()
{
    return requestWord.load();
}

void LxMenuSound::SetPlayer(Player newPlayer)
{
    player.store(newPlayer != nullptr ? newPlayer : PlaySystemSound);
}

void LxMenuSound::SetSoundCall(SoundCall call)
{
    soundCall.store(call != nullptr ? call : ::PlaySoundW);
}

void LxMenuSound::SetThreadStarter(ThreadStarter starter)
{
    threadStarter = starter != nullptr ? starter : StartSuspended;
}

void LxMenuSound::Shutdown()
{
    StartLock& lock = TheStartLock();
    lock.Enter();
    // The sound thread never takes the start lock, so waiting while holding it cannot deadlock.
    // The wait lasts until a sound being played is over and the thread reads the end request.
    if (requestWord.load() != kNoThread)
        requestWord.store(MenuSoundEnd);
    for (HANDLE* handle : {&threadHandle, &endingThread}) {
        if (*handle == nullptr)
            continue;
        ::WaitForSingleObject(*handle, INFINITE);
        ::CloseHandle(*handle);
        *handle = nullptr;
    }
    // Only after the waits: stored earlier, it could overwrite the end request before the thread
    // had read it.
    requestWord.store(kNoThread);
    lock.Leave();
}
