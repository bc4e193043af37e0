// The planner control's accessibility through the real IAccessible of its window: the control's own name, value,
// role, state and location by view type, and the answers for its first selected appointment.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

using namespace plannertest;

namespace {

// Builds a planner in a real window with one appointment and asks it through the accessibility
// interface that Windows returns for that window. The global accessibility switch is on only while
// a test runs.
class PlannerAccessFixture : public PlannerFixture<NotifyOwner> {
protected:
    void SetUp() override
    {
        savedEnabled = g_globalUiData.accessibilityEnabled;
        // Switched on before the planner window exists, and the old value is kept so that TearDown
        // can put it back for other tests.
        g_globalUiData.accessibilityEnabled = TRUE;
        ASSERT_TRUE(CreateOwner(CRect(60, 50, 760, 610), TRUE));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"Standup"), FALSE, FALSE);
        ASSERT_TRUE(CreatePlanner(CRect(10, 20, 610, 520)));
        // The day shown must be that of the appointment, or Standup would not be among the
        // appointments the planner has queried.
        planner.SetDate(Date(2024, 1, 10), FALSE);
        // Windows asks the planner window for its client object here. The pointer comes with a
        // reference that TearDown has to release.
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(planner.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&acc)));
        ASSERT_NE(acc, nullptr);
    }
    void TearDown() override
    {
        // SetUp may have stopped at an assertion before the interface was fetched, so the pointer
        // can still be null. It is released before the fixture's base tears the windows down.
        if (acc)
            acc->Release();
        PlannerFixture::TearDown();
        g_globalUiData.accessibilityEnabled = savedEnabled;
    }
    // The text answer for a child: "S_FALSE" for none, else the text.
    std::wstring Name(LONG child) { return TextOf(&IAccessible::get_accName, child); }
    std::wstring Value(LONG child) { return TextOf(&IAccessible::get_accValue, child); }
    std::wstring Description(LONG child) { return TextOf(&IAccessible::get_accDescription, child); }
    // The three text getters share one signature, so a member pointer picks the one to call and
    // this helper turns each outcome into a comparable string.
    std::wstring TextOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), LONG child)
    {
        BSTR text = nullptr;
        const HRESULT hr = (acc->*get)(LongVariant(child), &text);
        // S_FALSE has to come with a null string; one that is set anyway gives a text no test
        // expects.
        if (hr == S_FALSE)
            return text ? L"unexpected text" : L"S_FALSE";
        if (hr != S_OK || !text)
            return L"error";
        // Copied first, because the BSTR belongs to the caller and is freed on the next line.
        std::wstring result(text);
        ::SysFreeString(text);
        return result;
    }
    CLxAppointment* Standup() { return FindShown(planner.GetQueryedAppointments(), L"Standup"); }

    BOOL savedEnabled = FALSE;
    IAccessible* acc = nullptr;
};

} // namespace

TEST_F(PlannerAccessFixture, TheControlIsNamedAfterItsView)
{
    struct XCase {
        int type;
        const wchar_t* name;
    };
    // The same control is switched through three views, so a name fixed at creation would fail
    // from the second case on.
    const XCase cases[] = {
        {PlannerViewType::Day, L"Calendar - Day View"},
        {PlannerViewType::WorkWeek, L"Calendar - Work Week View"},
        {PlannerViewType::Week, L"Calendar - Week View"},
    };
    for (const XCase& c : cases) {
        planner.SetType(c.type, FALSE);
        EXPECT_EQ(Name(CHILDID_SELF), c.name);
        // The value describes the view's selected interval.
        const std::wstring value = Value(CHILDID_SELF);
        EXPECT_EQ(value, std::wstring(planner.GetView()->GetSelectionDescription())) << c.type;
        // Rules out that the comparison above passed on the marker for a missing text.
        EXPECT_NE(value, L"S_FALSE") << c.type;
        EXPECT_EQ(Description(CHILDID_SELF), L"S_FALSE") << c.type;
    }
}

TEST_F(PlannerAccessFixture, RoleStateLocationAndHitTestOfTheControl)
{
    VARIANT out;
    ::VariantInit(&out);
    ASSERT_EQ(acc->get_accRole(LongVariant(CHILDID_SELF), &out), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_STATICTEXT);
    ASSERT_EQ(acc->get_accState(LongVariant(CHILDID_SELF), &out), S_OK);
    EXPECT_EQ(out.lVal, STATE_SYSTEM_FOCUSED | STATE_SYSTEM_READONLY);
    // The same for the appointment part; a child that is not a number is refused.
    ASSERT_EQ(acc->get_accRole(LongVariant(1), &out), S_OK);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_STATICTEXT);
    VARIANT text;
    ::VariantInit(&text);
    // An empty variant carries no child number, unlike the VT_I4 values used elsewhere.
    text.vt = VT_EMPTY;
    EXPECT_EQ(acc->get_accRole(text, &out), E_INVALIDARG);
    EXPECT_EQ(acc->get_accState(text, &out), E_INVALIDARG);
    EXPECT_EQ(acc->get_accRole(LongVariant(CHILDID_SELF), nullptr), E_INVALIDARG);

    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(acc->accLocation(&left, &top, &width, &height, LongVariant(CHILDID_SELF)), S_OK);
    CRect window;
    planner.GetWindowRect(window);
    // The interface reports width and height, so right and bottom have to be added up before the
    // comparison with the window's screen rectangle.
    EXPECT_EQ(CRect(left, top, left + width, top + height), window);
    // Without a selected appointment the appointment part has no place and every point is the control.
    ASSERT_EQ(acc->accLocation(&left, &top, &width, &height, LongVariant(1)), S_OK);
    // The variables still held the control's rectangle from the call before, so the zeros show
    // that this call wrote them.
    EXPECT_EQ(left + top + width + height, 0);
    ASSERT_EQ(acc->accHitTest(window.left + 30, window.top + 40, &out), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, CHILDID_SELF);

    VARIANT end;
    ::VariantInit(&end);
    EXPECT_EQ(acc->accNavigate(NAVDIR_NEXT, LongVariant(CHILDID_SELF), &end), S_FALSE);
    BSTR help = nullptr;
    long topic = 0;
    EXPECT_EQ(acc->get_accHelpTopic(&help, LongVariant(CHILDID_SELF), &topic), S_FALSE);
    // The child asked for is the window's standard object.
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(acc->get_accChild(LongVariant(1), &dispatch), S_OK);
    ASSERT_NE(dispatch, nullptr);
    // The child comes with its own reference, which the caller must give back.
    dispatch->Release();
    EXPECT_EQ(acc->get_accChild(LongVariant(1), nullptr), E_INVALIDARG);
}

TEST_F(PlannerAccessFixture, OtherChildrenAnswerForTheFirstSelectedAppointment)
{
    // Nothing is selected yet, so child 1 has neither name nor value; the same calls give texts
    // after the selection below.
    EXPECT_EQ(Name(1), L"S_FALSE");
    EXPECT_EQ(Value(1), L"S_FALSE");
    CLxAppointment* standup = Standup();
    ASSERT_NE(standup, nullptr);
    planner.SelectAppointment(standup, TRUE, FALSE);
    EXPECT_EQ(Name(1), L"Appointment");
    EXPECT_EQ(Value(1), std::wstring(standup->GetAccDescription()));
    EXPECT_NE(Value(1).find(L"Subject Standup."), std::wstring::npos);
    EXPECT_EQ(Description(1), L"S_FALSE");
    // The control's own name does not change.
    EXPECT_EQ(Name(CHILDID_SELF), L"Calendar - Day View");

    long left = 1, top = 1, width = 1, height = 1;
    // With an appointment selected the location is refused, whereas without one the call succeeds
    // with zeros.
    EXPECT_EQ(acc->accLocation(&left, &top, &width, &height, LongVariant(1)), E_NOTIMPL);
    VARIANT out;
    ::VariantInit(&out);
    ASSERT_EQ(acc->accHitTest(300, 200, &out), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    // The answer is the point itself packed into one number, x in the low word and y in the high
    // word: 200 * 65536 + 300 = 13107500.
    EXPECT_EQ(out.lVal, static_cast<LONG>(MAKELONG(300, 200)));
    EXPECT_EQ(acc->get_accName(LongVariant(1), nullptr), E_INVALIDARG);
}
