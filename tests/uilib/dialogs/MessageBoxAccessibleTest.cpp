// The themed message box answers accessibility queries for its message text and instruction.
#include "DialogsTestSupport.h"
#include "tests/TestApp.h"
#include "uilib/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include <oleacc.h>

namespace {

// The number of children the standard window object reports for the box.
long StandardChildCount(HWND box)
{
    IAccessible* standard = nullptr;
    // Stays -1 if the standard object cannot be created, so a failure differs from a box with no
    // children.
    long count = -1;
    if (SUCCEEDED(::CreateStdAccessibleObject(box, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard)))) {
        standard->get_accChildCount(&count);
        // The object came with a reference of its own, which is given back here; the count has
        // already been copied.
        standard->Release();
    }
    return count;
}

} // namespace

// The message text adds one child to the standard ones and an instruction adds a second, so the
// two cases expect 2 and 1 extra children.
TEST(MessageBoxAccessible, TextAndInstructionAreReadOnlyStaticChildren)
{
    struct Case {
        LPCTSTR instruction;
        long extraChildren;
    } cases[] = {{L"Export finished", 2}, {nullptr, 1}};
    for (const Case& c : cases) {
        DIRU_MSGBOXPARAMS params;
        params.lpszText = L"Three folders were exported.";
        params.lpszCaption = L"Export";
        params.dwStyle = MB_OK;
        params.instruction = c.instruction;
        ScriptedBox box(params);
        box.closeAfterScript = TRUE;
        // The script runs inside DoModal, while the window exists. It may capture the loop
        // variable by reference because DoModal returns before the next round begins.
        box.script = [&](ScriptedBox& b) {
            IAccessible* access = nullptr;
            // Asks the window itself for its object through WM_GETOBJECT, so the answers below are
            // the box's own and not those of the standard object.
            ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(b.m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                                               IID_IAccessible, reinterpret_cast<void**>(&access))));
            const long own = StandardChildCount(b.m_hWnd);
            long count = 0;
            EXPECT_EQ(S_OK, access->get_accChildCount(&count));
            EXPECT_EQ(own + c.extraChildren, count);
            // The box's own ids follow the standard children: with one standard child the text is
            // 2 and the instruction 3.
            const long textId = own + 1;

            BSTR name = nullptr;
            // The caller owns the returned string and frees it after the comparison.
            EXPECT_EQ(S_OK, access->get_accName(LongVariant(textId), &name));
            EXPECT_STREQ(L"Three folders were exported.", name);
            ::SysFreeString(name);
            if (c.instruction != nullptr) {
                EXPECT_EQ(S_OK, access->get_accName(LongVariant(own + 2), &name));
                EXPECT_STREQ(c.instruction, name);
                ::SysFreeString(name);
            }

            // GetTextRect is in client coordinates and accLocation answers in screen coordinates,
            // so the rectangle is converted before the two are compared.
            CRect text = b.GetTextRect();
            b.ClientToScreen(&text);
            long left = 0, top = 0, width = 0, height = 0;
            EXPECT_EQ(S_OK, access->accLocation(&left, &top, &width, &height, LongVariant(textId)));
            // accLocation gives a width and a height, not a right and a bottom edge, so the
            // rectangle is put together first.
            EXPECT_EQ(CRect(left, top, left + width, top + height), text);
            VARIANT hit;
            ::VariantInit(&hit);
            // The reverse question: the middle of the text must lead back to the same child id.
            EXPECT_EQ(S_OK, access->accHitTest(text.CenterPoint().x, text.CenterPoint().y, &hit));
            EXPECT_EQ(VT_I4, hit.vt);
            EXPECT_EQ(textId, hit.lVal);

            VARIANT role, state;
            ::VariantInit(&role);
            ::VariantInit(&state);
            EXPECT_EQ(S_OK, access->get_accRole(LongVariant(textId), &role));
            EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, role.lVal);
            EXPECT_EQ(S_OK, access->get_accState(LongVariant(textId), &state));
            EXPECT_EQ(STATE_SYSTEM_READONLY, state.lVal);
            BSTR action = nullptr;
            EXPECT_EQ(S_FALSE, access->get_accDefaultAction(LongVariant(textId), &action));
            IDispatch* dispatch = reinterpret_cast<IDispatch*>(1);
            // S_FALSE says that the child is a simple element without an object of its own; it is
            // reached through its parent and the id.
            EXPECT_EQ(S_FALSE, access->get_accChild(LongVariant(textId), &dispatch));
            // A missing output pointer must be answered with an error and not be written through.
            EXPECT_EQ(E_INVALIDARG, access->accLocation(nullptr, &top, &width, &height, LongVariant(textId)));
            access->Release();
        };
        EXPECT_EQ(IDOK, box.DoModal());
    }
}

// An empty text keeps its place in the numbering. With one standard child the count is still 3 and
// the instruction still has id 3, not 2.
TEST(MessageBoxAccessible, AnInstructionWithoutTextIsStillAReadOnlyStaticChild)
{
    DIRU_MSGBOXPARAMS params;
    params.lpszText = L"";
    params.lpszCaption = L"Export";
    params.dwStyle = MB_OK;
    params.instruction = L"Export finished";
    ScriptedBox box(params);
    box.closeAfterScript = TRUE;
    box.script = [&](ScriptedBox& b) {
        // These two checks make sure that the box really is in the state under test: no room for a
        // text, but room for an instruction.
        ASSERT_TRUE(b.GetTextRect().IsRectEmpty());
        ASSERT_FALSE(b.GetInstructionRect().IsRectEmpty());
        IAccessible* access = nullptr;
        ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(b.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                           reinterpret_cast<void**>(&access))));
        const long own = StandardChildCount(b.m_hWnd);
        long count = 0;
        EXPECT_EQ(S_OK, access->get_accChildCount(&count));
        EXPECT_EQ(own + 2, count);
        const long instructionId = own + 2;
        BSTR name = nullptr;
        EXPECT_EQ(S_OK, access->get_accName(LongVariant(instructionId), &name));
        EXPECT_STREQ(L"Export finished", name);
        ::SysFreeString(name);
        VARIANT role, state;
        ::VariantInit(&role);
        ::VariantInit(&state);
        EXPECT_EQ(S_OK, access->get_accRole(LongVariant(instructionId), &role));
        EXPECT_EQ(VT_I4, role.vt);
        EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, role.lVal);
        EXPECT_EQ(S_OK, access->get_accState(LongVariant(instructionId), &state));
        EXPECT_EQ(VT_I4, state.vt);
        EXPECT_EQ(STATE_SYSTEM_READONLY, state.lVal);
        BSTR text = nullptr;
        // Default action, value and description do not apply to a static text, so each of them
        // answers S_FALSE.
        EXPECT_EQ(S_FALSE, access->get_accDefaultAction(LongVariant(instructionId), &text));
        EXPECT_EQ(S_FALSE, access->get_accValue(LongVariant(instructionId), &text));
        EXPECT_EQ(S_FALSE, access->get_accDescription(LongVariant(instructionId), &text));
        access->Release();
    };
    EXPECT_EQ(IDOK, box.DoModal());
}
