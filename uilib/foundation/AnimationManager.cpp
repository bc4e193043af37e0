// CLxAnimationManager and its system timer event handler.
#include "framework/Pch.h"
#include "uilib/foundation/AnimationManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "framework/ErrorReport.h"

#include <cmath>
#include <map>
#include <mutex>

// Moves one double from a start to a finish value, either with the COM objects of the Windows
// Animation Manager or in fixed steps from a thread timer. StartAnimation stops the running
// animation, then picks the path; type 0 or a failed CreateSystemAnimation leads to the timer. On
// the system path the animation timer reaches OnSystemTimerUpdate through the event handler's
// OnPreUpdate; on the other, AnimationTimerProc finds the object by timer id and calls
// OnTimerTick. Both paths report through the virtual OnAnimation methods. The static
// systemAvailability is shared, so one failed probe sends other objects straight to the timer.
int CLxAnimationManager::systemAvailability = -1;

namespace {

// Used when the caller passes null. Type 1 reads the first two as acceleration and deceleration
// ratios, types 2 and 5 read the third as velocity, and type 5 reads the fourth as acceleration; 0
// in the last two means "derive it".
constexpr double kDefaultParams[4] = {0.3, 0.7, 0.0, 0.0};

// Thread-timer id -> animating object; guarded although every timer runs on the UI thread.
std::mutex& TimerLock()
{
    static std::mutex lock;
    return lock;
}

std::map<UINT_PTR, CLxAnimationManager*>& TimerMap()
{
    static std::map<UINT_PTR, CLxAnimationManager*> map;
    return map;
}

template <class T>
void ReleaseInterface(T*& pointer)
{
    if (pointer)
        pointer->Release();
    // Nulling the pointer makes a second release harmless, and the null checks elsewhere depend on
    // it.
    pointer = nullptr;
}

} // namespace

double AnimationVelocity(double start, double finish, double duration, double given, double factor)
{
    // From 0 to 100 in 2 s with factor 0.7 this gives 35, returned as -35. A given velocity goes
    // through the same sign change. StartAnimation has already refused a duration of 0 or less, so
    // the division holds.
    double velocity = given != 0 ? given : std::fabs(finish - start) * factor / duration;
    return start < finish ? -velocity : velocity;
}

HRESULT ILxAnimationTimerEventHandler::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == __uuidof(IUIAnimationTimerEventHandler)) {
        *object = static_cast<IUIAnimationTimerEventHandler*>(this);
        // COM rule: an interface pointer handed out carries its own reference.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT ILxAnimationTimerEventHandler::OnPreUpdate()
{
    if (m_owner)
        m_owner->OnSystemTimerUpdate();
    return S_OK;
}

CLxAnimationManager::~CLxAnimationManager()
{
    // TimerMap holds a raw pointer to this object, so its entry has to go before the object does.
    KillFallbackTimer();
    ReleaseSystemAnimation();
}

void CLxAnimationManager::ReleaseSystemAnimation()
{
    if (m_systemState == 1 && m_manager)
        m_manager->FinishAllStoryboards(1.0);
    ReleaseInterface(m_variable);
    if (m_timer) {
        // The timer must let go of the event handler here, because ReleaseSystemObjects deletes
        // that handler outright.
        m_timer->Disable();
        m_timer->SetTimerEventHandler(nullptr);
        m_timer->SetTimerUpdateHandler(nullptr, UI_ANIMATION_IDLE_BEHAVIOR_DISABLE);
    }
    ReleaseSystemObjects();
    // With 0 here, CreateSystemAnimation would refuse this object from now on; -1 lets it try
    // again.
    m_systemState = -1;
}

void CLxAnimationManager::ReleaseSystemObjects()
{
    ReleaseInterface(m_timer);
    ReleaseInterface(m_library);
    ReleaseInterface(m_manager);
    // Release only counts down and does not free, so the handler is deleted directly, after the
    // timer that used it has been released.
    delete m_eventHandler;
    m_eventHandler = nullptr;
}

void CLxAnimationManager::OnAnimationValueChanged(double, double)
{
}

void CLxAnimationManager::SetFallbackTimer(UINT elapse)
{
    // Without a window, SetTimer ignores the id passed and returns a new one. The callback
    // receives only that id, which is why the map is needed to get back to the object.
    m_timerId = ::SetTimer(nullptr, 0, elapse, AnimationTimerProc);
    std::lock_guard<std::mutex> guard(TimerLock());
    TimerMap()[m_timerId] = this;
}

void CLxAnimationManager::KillFallbackTimer()
{
    if (!m_timerId)
        return;
    ::KillTimer(nullptr, m_timerId);
    {
        // KillTimer does not remove WM_TIMER messages already queued. With the entry erased, such
        // a late call finds no owner and does nothing.
        std::lock_guard<std::mutex> guard(TimerLock());
        TimerMap().erase(m_timerId);
    }
    m_timerId = 0;
}

BOOL CLxAnimationManager::StartAnimation(double start, double finish, double duration, int type,
                                         const double* params, double delay)
{
    // FALSE: an animation cut short by a new start does not report OnAnimationFinished.
    StopAnimation(FALSE);
    m_lastResult = S_OK;
    m_delayPending = FALSE;
    if (duration <= 0 || finish == start)
        return FALSE;
    m_finish = finish;
    m_current = start;
    m_duration = duration;
    m_type = type;
    if (type == 0 || !CreateSystemAnimation()) {
        // The fallback ignores the duration and divides the distance instead: 0 to 50 gives a step
        // of 5, 50 to 0 a step of -5.
        m_step = (finish - start) / 10;
        return StartFallback(delay);
    }
    return StartSystem(start, finish, duration, type, params, delay);
}

BOOL CLxAnimationManager::StartFallback(double delay)
{
    m_running = TRUE;
    m_delayPending = delay > 0;
    // The delay is in seconds, so 1.5 sets a first tick after 1500 ms; OnTimerTick then changes to
    // the 10 ms timer.
    SetFallbackTimer(delay > 0 ? static_cast<UINT>(delay * 1000) : 10);
    return TRUE;
}

BOOL CLxAnimationManager::StartSystem(double start, double finish, double duration, int type, const double* params,
                                      double delay)
{
    const double* p = params ? params : kDefaultParams;
    // StopAnimation released the previous variable, so each start gets a new one that begins at
    // the start value.
    if (!m_variable) {
        m_lastResult = m_manager->CreateAnimationVariable(start, &m_variable);
        if (FAILED(m_lastResult))
            return FALSE;
    }
    IUIAnimationStoryboard* storyboard = nullptr;
    IUIAnimationTransition* transition = nullptr;
    m_lastResult = m_manager->CreateStoryboard(&storyboard);
    if (SUCCEEDED(m_lastResult)) {
        double velocity = 0;
        switch (type) {
        case 1:
            m_lastResult = m_library->CreateAccelerateDecelerateTransition(duration, finish, p[0], p[1], &transition);
            break;
        case 2:
            velocity = AnimationVelocity(start, finish, duration, p[2], 1.44);
            m_lastResult = m_library->CreateCubicTransition(duration, finish, velocity, &transition);
            break;
        case 3:
            m_lastResult = m_library->CreateLinearTransition(duration, finish, &transition);
            break;
        case 4:
            m_lastResult = m_library->CreateSmoothStopTransition(duration, finish, &transition);
            break;
        case 5: {
            velocity = AnimationVelocity(start, finish, duration, p[2], 0.7);
            // With a distance of 100, a duration of 2 s and no given values, velocity is -35 and
            // acceleration 17.5 * 10 = 175. The transition takes no duration, which therefore acts
            // only through these derived values.
            double acceleration = p[3] != 0 ? p[3] : std::fabs(velocity / duration) * 10;
            m_lastResult = m_library->CreateParabolicTransitionFromAcceleration(finish, velocity, acceleration,
                                                                                &transition);
            break;
        }
        default:
            break;
        }
    }
    if (SUCCEEDED(m_lastResult) && storyboard) {
        // From here each step runs only if the one before succeeded, so m_lastResult keeps the
        // first failure for GetLastResult.
        m_lastResult = m_timer->Enable();
        if (SUCCEEDED(m_lastResult))
            m_lastResult = storyboard->AddTransition(m_variable, transition);
        UI_ANIMATION_SECONDS now = 0;
        if (SUCCEEDED(m_lastResult))
            m_lastResult = m_timer->GetTime(&now);
        // Storyboard times are on the timer's clock: with now at 12.0 and a delay of 0.5 it starts
        // at 12.5.
        if (SUCCEEDED(m_lastResult))
            m_lastResult = storyboard->Schedule(now + delay, nullptr);
    }
    ReleaseInterface(transition);
    ReleaseInterface(storyboard);
    if (FAILED(m_lastResult))
        return FALSE;
    m_running = TRUE;
    // The start value is reported at once, with previous equal to current; the fallback path
    // reports nothing until its first step.
    OnAnimationValueChanged(start, start);
    return TRUE;
}

// Ends either path and keeps the system objects for the next start. m_current stays at its last
// value and is not moved to m_finish. With notify set, OnAnimationFinished is called even if
// nothing was running.
void CLxAnimationManager::StopAnimation(BOOL notify)
{
    KillFallbackTimer();
    if (m_systemState == 1 && m_manager) {
        UI_ANIMATION_MANAGER_STATUS status;
        if (SUCCEEDED(m_manager->GetStatus(&status)))
            m_manager->FinishAllStoryboards(1.0);
        ReleaseInterface(m_variable);
        if (m_timer)
            m_timer->Disable();
    }
    m_running = FALSE;
    if (notify)
        OnAnimationFinished();
}

BOOL CLxAnimationManager::CreateSystemAnimation()
{
    if (systemAvailability == 0)
        return FALSE;
    if (m_systemState != -1)
        return m_systemState == 1;
    // The flag is shared, so COM is initialised here only if nobody has done so. A failure returns
    // before the states below change, leaving a later call free to try again.
    if (!g_globalUiData.taskbarList.comInitialized) {
        if (FAILED(::CoInitialize(nullptr)))
            return FALSE;
        g_globalUiData.taskbarList.comInitialized = TRUE;
    }
    // Both states are set to "unavailable" first, so a failure further down leaves them so; only
    // full success raises them to 1.
    systemAvailability = 0;
    m_systemState = 0;
    HRESULT hr = ::CoCreateInstance(CLSID_UIAnimationManager, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&m_manager));
    if (SUCCEEDED(hr))
        hr = ::CoCreateInstance(CLSID_UIAnimationTransitionLibrary, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&m_library));
    if (SUCCEEDED(hr))
        hr = ::CoCreateInstance(CLSID_UIAnimationTimer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_timer));
    IUIAnimationTimerUpdateHandler* updateHandler = nullptr;
    if (SUCCEEDED(hr))
        hr = m_manager->QueryInterface(IID_PPV_ARGS(&updateHandler));
    if (SUCCEEDED(hr))
        hr = m_timer->SetTimerUpdateHandler(updateHandler, UI_ANIMATION_IDLE_BEHAVIOR_DISABLE);
    ReleaseInterface(updateHandler);
    if (SUCCEEDED(hr)) {
        m_eventHandler = new ILxAnimationTimerEventHandler(this);
        hr = m_timer->SetTimerEventHandler(m_eventHandler);
    }
    if (FAILED(hr)) {
        ReleaseSystemObjects();
        return FALSE;
    }
    m_systemState = 1;
    systemAvailability = 1;
    return TRUE;
}

BOOL IsSystemAnimationAvailable()
{
    if (CLxAnimationManager::systemAvailability == -1) {
        // Creating the objects in a throwaway instance sets the static state as a side effect, and
        // its destructor releases them again.
        CLxAnimationManager probe;
        probe.CreateSystemAnimation();
    }
    return CLxAnimationManager::systemAvailability == 1;
}

void CLxAnimationManager::OnSystemTimerUpdate()
{
    if (!m_variable)
        return;
    UI_ANIMATION_SECONDS now = 0;
    double value = 0;
    // The order matters: Update must bring the variable up to the current time before GetValue
    // reads it. An unchanged value is not reported.
    if (SUCCEEDED(m_timer->GetTime(&now)) && SUCCEEDED(m_manager->Update(now, nullptr))
        && SUCCEEDED(m_variable->GetValue(&value)) && value != m_current) {
        double previous = m_current;
        m_current = value;
        OnAnimationValueChanged(previous, value);
    }
    UI_ANIMATION_MANAGER_STATUS status;
    if (FAILED(m_manager->GetStatus(&status)))
        return;
    if (status == UI_ANIMATION_MANAGER_IDLE) {
        m_running = FALSE;
        OnAnimationFinished();
    } else if (!m_inTick) {
        // OnAnimationTick may run a message loop; the flag keeps a nested update from entering it
        // again.
        m_inTick = TRUE;
        OnAnimationTick();
        m_inTick = FALSE;
    }
}

void CLxAnimationManager::OnTimerTick()
{
    if (!m_timerId)
        return;
    if (m_running && !m_inTick) {
        m_inTick = TRUE;
        OnAnimationTick();
        m_inTick = FALSE;
    }
    // The first tick after a delay only swaps the timer for the 10 ms one; the value does not move
    // yet.
    if (m_delayPending) {
        m_delayPending = FALSE;
        KillFallbackTimer();
        SetFallbackTimer(10);
        return;
    }
    double previous = m_current;
    m_current += m_step;
    // The sign of the step picks the comparison, so rising and falling runs both end once the
    // finish is reached or passed. The value is reported before StopAnimation, so the last change
    // precedes OnAnimationFinished.
    bool ended = m_step >= 0 ? m_finish <= m_current : m_finish >= m_current;
    OnAnimationValueChanged(previous, m_current);
    if (ended)
        StopAnimation(TRUE);
}

void CALLBACK AnimationTimerProc(HWND, UINT, UINT_PTR timerId, DWORD)
{
    // The pointer is copied under the lock and used after it is released: OnTimerTick can set or
    // kill timers, which takes the same non-recursive mutex and would deadlock.
    CLxAnimationManager* owner = nullptr;
    {
        std::lock_guard<std::mutex> guard(TimerLock());
        auto found = TimerMap().find(timerId);
        if (found != TimerMap().end())
            owner = found->second;
    }
    if (owner)
        AfxCatchAndReport("animation timer", [owner] { owner->OnTimerTick(); });
}
