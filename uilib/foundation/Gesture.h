// Touch gestures: CLxGestureConfig, the run-time bound CLxGestureManager and the window part CLxGestureBase.
#pragma once
#include "framework/FrameworkCore.h"

// The gestures a window wants and refuses, one entry per gesture id 3-7 (zoom to press-and-tap).
class CLxGestureConfig : public CObject
{
public:
    CLxGestureConfig();
    ~CLxGestureConfig() override;
    CLxGestureConfig(const CLxGestureConfig&) = delete;
    CLxGestureConfig& operator=(const CLxGestureConfig&) = delete;

    // Adds want and block bits of a gesture; FALSE when the id is not in the set.
    BOOL Modify(DWORD id, DWORD want, DWORD block);
    void EnableRotate(BOOL enable);
    void EnablePan(BOOL enable, DWORD options);

    int GetCount() const { return m_count; }
    GESTURECONFIG* GetEntries() const { return m_entries; }
    const GESTURECONFIG* Find(DWORD id) const;

private:
    int m_count = 5;
    GESTURECONFIG* m_entries = nullptr;
};

// Binds the gesture and panning-feedback entry points; the single instance is g_gestureManager.
class CLxGestureManager
{
public:
    using GetGestureInfoFn = BOOL(WINAPI*)(HGESTUREINFO, PGESTUREINFO);
    using CloseGestureInfoHandleFn = BOOL(WINAPI*)(HGESTUREINFO);
    using SetGestureConfigFn = BOOL(WINAPI*)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
    using BeginPanningFeedbackFn = BOOL(WINAPI*)(HWND);
    using EndPanningFeedbackFn = BOOL(WINAPI*)(HWND, BOOL);
    using UpdatePanningFeedbackFn = BOOL(WINAPI*)(HWND, LONG, LONG, BOOL);

    CLxGestureManager();
    virtual ~CLxGestureManager() = default;

    void BindGestureApi();
    void BindPanningFeedbackApi();

    // Applies a configuration and marks the window legacy or not; FALSE when unbound or refused.
    BOOL SetGestureConfig(HWND hwnd, CLxGestureConfig& config, BOOL legacy = FALSE);
    BOOL IsLegacyGestureWindow(HWND hwnd) const;

    BOOL GetGestureInfo(HGESTUREINFO handle, PGESTUREINFO info);
    BOOL CloseGestureInfoHandle(HGESTUREINFO handle);
    BOOL BeginPanningFeedback(HWND hwnd);
    BOOL EndPanningFeedback(HWND hwnd, BOOL animateBack);
    BOOL UpdatePanningFeedback(HWND hwnd, LONG overpanX, LONG overpanY, BOOL inInertia);

    HMODULE user32Module = nullptr;
    HMODULE uxThemeModule = nullptr;
    GetGestureInfoFn getGestureInfo = nullptr;
    CloseGestureInfoHandleFn closeGestureInfoHandle = nullptr;
    SetGestureConfigFn setGestureConfig = nullptr;
    BeginPanningFeedbackFn beginPanningFeedback = nullptr;
    EndPanningFeedbackFn endPanningFeedback = nullptr;
    UpdatePanningFeedbackFn updatePanningFeedback = nullptr;
};

extern CLxGestureManager g_gestureManager;

// The gesture part of a library window: decodes WM_GESTURE into the virtual handlers below.
class CLxGestureBase
{
public:
    CLxGestureBase() = default;
    virtual ~CLxGestureBase();
    CLxGestureBase(const CLxGestureBase&) = delete;
    CLxGestureBase& operator=(const CLxGestureBase&) = delete;

    virtual void OnGestureBegin() {}
    virtual void OnGestureEnd() {}
    virtual BOOL OnGestureZoom(CPoint center, double factor) { return FALSE; }
    virtual BOOL OnGesturePan(CPoint previous, CPoint current, CSize& overpan) { return FALSE; }
    virtual BOOL OnGestureRotate(CPoint center, double angle) { return FALSE; }
    virtual BOOL OnGestureTwoFingerTap(CPoint point) { return FALSE; }
    virtual BOOL OnGesturePressAndTap(CPoint point, long argument) { return FALSE; }

    // TRUE when WM_GESTURE must go on to default processing.
    BOOL ProcessGesture(HWND hwnd, WPARAM wParam, LPARAM lParam);

protected:
    GESTUREINFO* m_gestureInfo = nullptr;
    CPoint m_lastPoint = CPoint(-1, -1);
    ULONGLONG m_previousArgument = 0;
};
