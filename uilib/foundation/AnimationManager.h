// CLxAnimationManager: animates one value through the Windows Animation Manager or a 10 ms timer fallback.
#pragma once
#include "framework/FrameworkCore.h"

#include <uianimation.h>

class CLxAnimationManager;

// The timer event handler given to the system animation timer; its owner deletes it.
class ILxAnimationTimerEventHandler : public IUIAnimationTimerEventHandler {
public:
    explicit ILxAnimationTimerEventHandler(CLxAnimationManager* owner) : m_owner(owner) {}
    virtual ~ILxAnimationTimerEventHandler() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE OnPreUpdate() override;
    HRESULT STDMETHODCALLTYPE OnPostUpdate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnRenderingTooSlow(UINT32) override { return E_NOTIMPL; }

private:
    CLxAnimationManager* m_owner;
    ULONG m_refs = 1;
};

class CLxAnimationManager {
public:
    CLxAnimationManager() = default;
    virtual ~CLxAnimationManager();
    CLxAnimationManager(const CLxAnimationManager&) = delete;
    CLxAnimationManager& operator=(const CLxAnimationManager&) = delete;

    virtual void OnAnimationValueChanged(double previous, double current);
    virtual void OnAnimationFinished() {}
    virtual void OnAnimationTick() {}

    // Type 0: ten timer steps 10 ms apart; 1 to 5: system transitions. params: four doubles or null.
    BOOL StartAnimation(double start, double finish, double duration, int type = 0, const double* params = nullptr,
                        double delay = 0.0);
    void StopAnimation(BOOL notify);
    BOOL CreateSystemAnimation();
    // Releases the system animation objects; the next start creates them again.
    void ReleaseSystemAnimation();
    void OnSystemTimerUpdate();
    void OnTimerTick();

    BOOL IsRunning() const { return m_running; }
    double GetCurrentValue() const { return m_current; }
    HRESULT GetLastResult() const { return m_lastResult; }

    // Process-wide: -1 not probed, 0 unavailable, 1 available.
    static int systemAvailability;

private:
    BOOL StartFallback(double delay);
    BOOL StartSystem(double start, double finish, double duration, int type, const double* params, double delay);
    void ReleaseSystemObjects();
    void SetFallbackTimer(UINT elapse);
    void KillFallbackTimer();

    BOOL m_running = FALSE;
    double m_finish = 0;
    double m_current = 0;
    double m_duration = 0;
    int m_type = 0;
    BOOL m_inTick = FALSE;
    BOOL m_delayPending = FALSE;
    HRESULT m_lastResult = S_OK;
    int m_systemState = -1;
    IUIAnimationManager* m_manager = nullptr;
    IUIAnimationTransitionLibrary* m_library = nullptr;
    ILxAnimationTimerEventHandler* m_eventHandler = nullptr;
    IUIAnimationVariable* m_variable = nullptr;
    IUIAnimationTimer* m_timer = nullptr;
    UINT_PTR m_timerId = 0;
    double m_step = 0;
};

BOOL IsSystemAnimationAvailable();
// The start velocity of a cubic or parabolic system transition: the given one (unless 0) or the distance times
// the factor per second, negated when the value rises.
double AnimationVelocity(double start, double finish, double duration, double given, double factor);
void CALLBACK AnimationTimerProc(HWND hwnd, UINT message, UINT_PTR timerId, DWORD time);
