// PlayMenuSound: menu sounds played on a thread of their own, so that the user interface never waits.
#pragma once
#include "framework/FrameworkCore.h"

// Requests: 1 "MenuCommand", 2 "MenuPopup", -1 end of the sound thread.
constexpr int MenuSoundCommand = 1;
constexpr int MenuSoundPopup = 2;
constexpr int MenuSoundEnd = -1;

// Asks for a sound or for the end of the thread; starts the thread on the first sound request.
// Never waits: once the thread runs a request is one store of the request word.
void PlayMenuSound(int request);

namespace LxMenuSound {

// The request word: -2 no thread yet, 0 idle, 1 or 2 a sound asked for, -1 the thread is to end.
int RequestWord();
// Menu sounds are played (TRUE unless switched off).
extern BOOL enabled;
// What plays one sound alias to its end; the system's PlaySound unless replaced (tests replace it).
using Player = void (*)(LPCWSTR alias);
void SetPlayer(Player player);
// The system call the default player makes; PlaySound unless replaced (tests read the flags it is given).
using SoundCall = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);
void SetSoundCall(SoundCall call);
// What starts the sound thread (suspended) and answers its handle, 0 on failure; the C run-time's
// thread start unless replaced (tests replace it).
using ThreadStarter = uintptr_t (*)(unsigned(__stdcall* procedure)(void*));
void SetThreadStarter(ThreadStarter starter);
// Ends the thread, waits for it and returns to "no thread yet" (tests, orderly shutdown).
void Shutdown();

} // namespace LxMenuSound
