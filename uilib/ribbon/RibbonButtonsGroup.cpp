// CLxRibbonButtonsGroup: members, size, layout, drawing, image strips and copies.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Makes a row of ribbon elements act as one element. The group owns its members, lays them out
// from left to right inside its own rectangle, draws them and forwards most operations to them;
// searches return the first member answer that is not null. Layout must run before drawing or hit
// testing, because both read the member rectangles it sets, and an empty rectangle marks a member
// that is not shown. The group also carries normal, hot and disabled image strips, from which it
// can draw an element's image.
IMPLEMENT_DYNCREATE(CLxRibbonButtonsGroup, CLxBaseRibbonElement)

namespace {

// The first member's answer that is not null.
template <typename Ask>
CLxBaseRibbonElement* FirstMemberAnswer(const CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*>& members, Ask ask)
{
    for (INT_PTR i = 0; i < members.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = ask(members[i]))
            return found;
    }
    return nullptr;
}

} // namespace

CLxRibbonButtonsGroup::CLxRibbonButtonsGroup() = default;

CLxRibbonButtonsGroup::~CLxRibbonButtonsGroup()
{
    RemoveAll();
}

// Takes ownership: RemoveAll deletes the element later, so it must come from new and be added only
// once.
void CLxRibbonButtonsGroup::AddElement(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return;
    element->SetParentCategory(parentCategory);
    element->parentGroup = this;
    // A mask with all bits set counts as not chosen by the element, which then takes the group's
    // mask. An element with a narrower mask keeps it.
    if (element->visibilityMask == 0xFFFFFFFF)
        element->SetVisibilityMask(visibilityMask, TRUE);
    // SetDefaultCommandMode reaches only the members present at the time, so one that joins later
    // is switched here.
    if (IsDefaultCommandMode())
        element->SetDefaultCommandMode();
    elements.Add(element);
}

void CLxRibbonButtonsGroup::RemoveAll()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        delete elements[i];
    elements.RemoveAll();
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetElement(int index) const
{
    // An index outside the array gives null, so callers may probe without checking the count
    // first.
    return index >= 0 && index < elements.GetSize() ? elements[index] : nullptr;
}

HICON CLxRibbonButtonsGroup::GetImageIcon(int index)
{
    if (index < 0 || index >= images.GetCount())
        return nullptr;
    return images.ExtractIcon(index);
}

CSize CLxRibbonButtonsGroup::GetGroupImageSize() const
{
    return images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
}

int CLxRibbonButtonsGroup::IndexOf(CLxBaseRibbonElement* element) const
{
    // The null test sits in the loop condition, so a null element gives -1 without a search.
    for (INT_PTR i = 0; element != nullptr && i < elements.GetSize(); i++) {
        if (elements[i] == element)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- Size and layout ----

CSize CLxRibbonButtonsGroup::GetRegularSize(CDC* pDC)
{
    const BOOL qat = IsQuickAccessToolbar();
    const CSize margin = g_globalUtils.ScaleSizeByDPI(CLxVisualManager::GetInstance()->GetRibbonButtonsGroupMargin());
    // Widths add up and the tallest member sets the height. Members of 22x22 and 30x24 give 52x24;
    // on the quick access toolbar a margin of 1x2 is added to each, giving 54x26.
    CSize total(0, 0);
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        // The mode is set and the text measured before the size is asked for; keep this order.
        element->SetInitialMode(TRUE);
        element->CalcTextSize(pDC);
        CSize size = element->GetSize(pDC);
        if (qat)
            size += margin;
        total.cx += size.cx;
        total.cy = std::max<int>(total.cy, size.cy);
    }
    if (onStatusBar)
        total.cx += g_globalUtils.ScaleByDPI(2);
    // Room for both sides, matching the DeflateRect in OnBeforeLayout that takes the same margin
    // off left and right.
    if (InPanel())
        total.cx += 2 * CLxVisualManager::GetInstance()->GetRibbonPanelExtraMargin();
    return total;
}

void CLxRibbonButtonsGroup::OnBeforeLayout(CDC* pDC)
{
    const BOOL qat = IsQuickAccessToolbar();
    const CSize margin = g_globalUtils.ScaleSizeByDPI(CLxVisualManager::GetInstance()->GetRibbonButtonsGroupMargin());
    // The quick access toolbar keeps 2 pixels at its top unless the bar draws its frame's caption on glass.
    const CLxRibbonBar* bar = qat ? DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd()) : nullptr;
    const BOOL inCaption = bar != nullptr && bar->captionOnGlass && bar->captionShown;
    // With a height of 26, a quick access toolbar outside a glass caption leaves 26 - 2 - 1 = 23
    // for its members, a status bar group 24, and other groups the full 26.
    const int topInset = qat && !inCaption ? 2 : (onStatusBar ? 1 : 0);
    const int bottomInset = qat || onStatusBar ? 1 : 0;
    const int innerHeight = rect.Height() - topInset - bottomInset;
    CRect area = rect;
    if (InPanel())
        area.DeflateRect(CLxVisualManager::GetInstance()->GetRibbonPanelExtraMargin(), 0);
    int x = qat ? area.left + 2 : area.left;
    const int count = static_cast<int>(elements.GetSize());
    int reserved = -1;
    if (qat && count > 0) {
        // The last member of the quick access toolbar gets its width set aside first, so it stays
        // visible when others do not fit. With a right edge of 100 and a last member 14 wide, the
        // others must end by 86.
        reserved = count - 1;
        area.right -= elements[reserved]->GetSize(pDC).cx;
    }
    BOOL overflow = FALSE;
    BOOL first = TRUE;
    for (int i = 0; i < count; i++) {
        CLxBaseRibbonElement* element = elements[i];
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, element->parentWnd);
        // Only a ribbon bar can veto a member; under any other parent window the member counts as
        // shown.
        element->shownInGroup = bar == nullptr || bar->ShowsMembersInGroup(this);
        // An empty group rectangle hides all members, yet each still gets its OnBeforeLayout call.
        if (rect.IsRectEmpty()) {
            element->rect.SetRectEmpty();
            element->OnBeforeLayout(pDC);
            continue;
        }
        const BOOL isLast = i == count - 1;
        // The quick access toolbar has no category of its own. Its copies of menu items have no original to take
        // their images from and draw them from the category they were copied with, so they keep it.
        if (!qat)
            element->SetParentCategory(parentCategory);
        const CSize size = element->GetSize(pDC);
        int height = innerHeight - (i == reserved ? 1 : 0) - (qat ? margin.cy : 0);
        // The reserved member starts at the very top, without the inset, and is one pixel shorter
        // than the others.
        const int top = i == reserved ? area.top : area.top + topInset;
        element->rect = CRect(x, top, x + size.cx, top + height);
        // A member that does not fit leaves x where it was, so a narrower one after it may still
        // take the space. Separators are dropped once anything has overflowed, as they might have
        // nothing left to divide. The reserved member is exempt, its width having been taken off
        // area.right already.
        if (i != reserved && (element->rect.right > area.right || (overflow && element->IsSeparator()))) {
            element->rect.SetRectEmpty();
            overflow = TRUE;
        } else {
            x += size.cx + (qat ? margin.cx : 0);
        }
        element->OnBeforeLayout(pDC);
        // 1 is a sole member, 2 the first, 3 the last and 4 one in between. The position goes by
        // index, so a member hidden by overflow still counts as the first.
        element->groupLocation = first && isLast ? 1 : first ? 2 : isLast ? 3 : 4;
        first = FALSE;
    }
}

// ---- Drawing ----

void CLxRibbonButtonsGroup::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    // A result of -1 means that the visual manager chose no text colour; the device context's
    // colour is then neither changed nor restored.
    const COLORREF color = CLxVisualManager::GetInstance()->DrawRibbonButtonsGroup(pDC, this, rect, 0, 0, 0);
    const COLORREF previous = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (element->rect.IsRectEmpty())
            continue;
        // The text and the disabled state are altered only for the Draw call and put back right
        // after it. An exit added in between would leave the member changed.
        const CString savedText = element->text;
        const BOOL savedDisabled = element->IsDisabled();
        // A locked ribbon bar shows the quick access toolbar's members (and a group locked with it) disabled: the
        // members whose own window is that bar.
        const auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, element->parentWnd);
        if ((IsQuickAccessToolbar() || lockedWithBar) && bar != nullptr && bar->isLocked) {
            element->disabled = TRUE;
            element->forcedDisabledLook = TRUE;
        }
        // A member that has an image is drawn without its text.
        if (element->GetImageSize(FALSE) != CSize(0, 0))
            element->text.Empty();
        element->Draw(pDC);
        element->text = savedText;
        element->disabled = savedDisabled;
        element->forcedDisabledLook = FALSE;
    }
    if (color != (COLORREF)-1)
        pDC->SetTextColor(previous);
}

void CLxRibbonButtonsGroup::DrawElementImage(CDC* pDC, CRect imageRect, CLxBaseRibbonElement* element, int imageIndex)
{
    CLxToolBarImages* strip = &images;
    // Disabled takes precedence over highlighted, and a state whose own strip is empty falls back
    // to the normal images.
    if (element->IsDisabled() && disabledImages.GetCount() > 0)
        strip = &disabledImages;
    else if (element->IsHighlighted() && hotImages.GetCount() > 0)
        strip = &hotImages;
    if (strip->GetCount() == 0)
        return;
    // Rebuilds the strip's derived images only when the button face colour differs from the one
    // recorded with them, so repeated drawing under one colour scheme does not repeat that work.
    auto refreshFace = [strip]() {
        if (strip->GetRecordedFaceColor() != g_globalUiData.btnFaceColor) {
            strip->SetRecordedFaceColor(g_globalUiData.btnFaceColor);
            strip->CreateDerivedImages(static_cast<DerivedImages>(0));
            strip->CreateDerivedImages(static_cast<DerivedImages>(1));
        }
    };
    refreshFace();
    ImageDrawState state;
    // Each successful PrepareDrawImage needs the EndDrawImage below; a failed one returns before
    // anything is drawn.
    if (!strip->PrepareDrawImage(state))
        return;
    refreshFace();
    // A disabled strip supplied for the group is drawn as it is. Graying applies when the normal
    // images stand in for it, or when the strip is merely the pale copy made by
    // MakePaleDisabledImages.
    const BOOL grayed = element->IsDisabled() && (disabledImages.GetCount() == 0 || paleDisabledImages);
    strip->Draw(pDC, imageRect.left + 1, imageRect.top, imageIndex, grayed, FALSE, FALSE, 255);
    strip->EndDrawImage(state);
}

void CLxRibbonButtonsGroup::MakePaleDisabledImages(BOOL option)
{
    // An existing disabled strip is never replaced, so repeated calls are harmless. Passing FALSE
    // only declines to make a strip; it does not remove one made earlier.
    if (disabledImages.GetCount() > 0 || images.GetCount() == 0 || !option)
        return;
    // Fading works on a copy, which leaves the normal images untouched.
    images.CopyTo(disabledImages);
    disabledImages.MakePale(1.0, TRUE);
    paleDisabledImages = TRUE;
}

// ---- Forwarded operations ----

void CLxRibbonButtonsGroup::SetExtraSize(CSize size)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetExtraSize(size);
}

void CLxRibbonButtonsGroup::OnShow(BOOL show)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnShow(show);
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::HitTest(CPoint point)
{
    // An empty rectangle contains no point, so members hidden by the layout are never hit. Right
    // edges are exclusive: if one member ends at 32 and the next starts there, x = 32 belongs to
    // the second.
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->rect.PtInRect(point))
            return elements[i];
    }
    return nullptr;
}

void CLxRibbonButtonsGroup::SetParentWnd(CWnd* wnd)
{
    CLxBaseRibbonElement::SetParentWnd(wnd);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetParentWnd(wnd);
    // The pale-disabled option is the ribbon bar's; other windows leave the strips alone.
    const CLxRibbonBar* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, wnd);
    MakePaleDisabledImages(bar != nullptr && bar->paleDisabledImages);
}

void CLxRibbonButtonsGroup::SetVisibilityMask(DWORD mask, BOOL recursive)
{
    // The direct members get the mask whatever the flag says; recursive is only handed on for them
    // to interpret.
    visibilityMask = mask;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetVisibilityMask(mask, recursive);
}

void CLxRibbonButtonsGroup::SetParentCategory(CLxRibbonCategory* category)
{
    CLxBaseRibbonElement::SetParentCategory(category);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetParentCategory(category);
    // A null category still reaches the members above, but it has no image mode to ask for, so the
    // strips stay as they are.
    if (category != nullptr)
        MakePaleDisabledImages(category->GetDisabledImageMode());
}

void CLxRibbonButtonsGroup::CopyFrom(const CLxBaseRibbonElement& s)
{
    CLxBaseRibbonElement::CopyFrom(s);
    // The old members go before the type of the source is checked, so copying from an element that
    // is no group leaves this group empty. The source must not be this group itself, whose members
    // would be deleted before they could be copied.
    RemoveAll();
    auto* source = DYNAMIC_DOWNCAST(CLxRibbonButtonsGroup, const_cast<CLxBaseRibbonElement*>(&s));
    if (source == nullptr)
        return;
    for (INT_PTR i = 0; i < source->elements.GetSize(); i++) {
        CLxBaseRibbonElement* member = source->elements[i];
        // The runtime class gives the copy the same type as the member. A class without dynamic
        // creation yields null and is skipped, so the copy may have fewer members than the source.
        auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, member->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*member);
        elements.Add(copy);
    }
    source->images.CopyTo(images);
    source->hotImages.CopyTo(hotImages);
    source->disabledImages.CopyTo(disabledImages);
    // The flag must travel with the disabled strip, because DrawElementImage uses it to decide
    // whether that strip still needs graying.
    paleDisabledImages = source->paleDisabledImages;
}

void CLxRibbonButtonsGroup::SetParentMenu(CLxRibbonPanelMenuBar* menuBar)
{
    CLxBaseRibbonElement::SetParentMenu(menuBar);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetParentMenu(menuBar);
}

void CLxRibbonButtonsGroup::SetOriginal(CLxBaseRibbonElement* source)
{
    CLxBaseRibbonElement::SetOriginal(source);
    auto* group = DYNAMIC_DOWNCAST(CLxRibbonButtonsGroup, original);
    // Members are paired with their originals by position, which makes sense only for equal
    // counts. With three here and two there, no member is linked at all.
    if (group == nullptr || group->elements.GetSize() != elements.GetSize())
        return;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetOriginal(group->elements[i]);
}

int CLxRibbonButtonsGroup::AddToListBox(CListBox* list, BOOL deep)
{
    // All members are added, but only the last one's result is returned; an empty group gives -1.
    int result = -1;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        result = elements[i]->AddToListBox(list, deep);
    return result;
}

CLxGridRow* CLxRibbonButtonsGroup::AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow)
{
    // As with the list box, the last member's row is returned, which may be null even if earlier
    // members added rows.
    CLxGridRow* result = nullptr;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        result = elements[i]->AddToTree(grid, parentRow);
    return result;
}

void CLxRibbonButtonsGroup::ResetCachedSizes()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->ResetCachedSizes();
}

void CLxRibbonButtonsGroup::OnParentFontChanged()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnParentFontChanged();
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::FindByElement(CLxBaseRibbonElement* element)
{
    CLxBaseRibbonElement* found =
        FirstMemberAnswer(elements, [&](CLxBaseRibbonElement* e) { return e->FindByElement(element); });
    // Members are asked first, and the group's own base search runs only if none of them answers.
    return found != nullptr ? found : CLxBaseRibbonElement::FindByElement(element);
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::FindByID(UINT findId)
{
    // Unlike FindByElement, this has no fallback to the group itself, so the group's own id is not
    // matched here.
    return FirstMemberAnswer(elements, [&](CLxBaseRibbonElement* e) { return e->FindByID(findId); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::FindByIDNonCustom(UINT findId)
{
    return FirstMemberAnswer(elements, [&](CLxBaseRibbonElement* e) { return e->FindByIDNonCustom(findId); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::FindByWindowHandle(DWORD_PTR value)
{
    return FirstMemberAnswer(elements, [&](CLxBaseRibbonElement* e) { return e->FindByWindowHandle(value); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::FindByOriginal(CLxBaseRibbonElement* element)
{
    return FirstMemberAnswer(elements, [&](CLxBaseRibbonElement* e) { return e->FindByOriginal(element); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetFocused()
{
    // The state queries from here to GetPressed ask only the members, in order, so the earliest
    // one that answers wins.
    return FirstMemberAnswer(elements, [](CLxBaseRibbonElement* e) { return e->GetFocused(); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetDroppedDown()
{
    return FirstMemberAnswer(elements, [](CLxBaseRibbonElement* e) { return e->GetDroppedDown(); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetHighlighted()
{
    return FirstMemberAnswer(elements, [](CLxBaseRibbonElement* e) { return e->GetHighlighted(); });
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetPressed()
{
    return FirstMemberAnswer(elements, [](CLxBaseRibbonElement* e) { return e->GetPressed(); });
}

void CLxRibbonButtonsGroup::AddKeyTips(CArray<CLxRibbonKeyTip*, CLxRibbonKeyTip*>& tips)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->AddKeyTips(tips);
}

void CLxRibbonButtonsGroup::GetElementsByID(UINT findId, CLxRibbonElementArray& found)
{
    // All matches are gathered: each member receives the same array, and the search does not stop
    // at the first hit.
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetElementsByID(findId, found);
}

void CLxRibbonButtonsGroup::GetVisibleElements(CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetVisibleElements(found);
}

void CLxRibbonButtonsGroup::GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetElementsByText(searchText, found);
}

BOOL CLxRibbonButtonsGroup::AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit,
                                               BOOL descriptionOnly, BOOL allWords)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        // TRUE from a member ends the search and is passed up, so the members after it are not
        // asked.
        if (elements[i]->AddToSearchResults(words, results, limit, descriptionOnly, allWords))
            return TRUE;
    }
    return FALSE;
}

void CLxRibbonButtonsGroup::OnAfterCreateWnd()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnAfterCreateWnd();
}

void CLxRibbonButtonsGroup::OnAfterChangeRect(CDC* pDC)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnAfterChangeRect(pDC);
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetFirstTabStop()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* found = elements[i]->GetFirstTabStop();
        // The answer may lie inside a member, so it is the found element that is tested. If that
        // one is hidden, the search moves on to the next member.
        if (found != nullptr && !found->IsHidden())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonButtonsGroup::GetLastTabStop()
{
    // Runs backwards, so the member nearest the end with a visible tab stop wins.
    for (INT_PTR i = elements.GetSize() - 1; i >= 0; i--) {
        CLxBaseRibbonElement* found = elements[i]->GetLastTabStop();
        if (found != nullptr && !found->IsHidden())
            return found;
    }
    return nullptr;
}

void CLxRibbonButtonsGroup::CollectCommandIDs(CList<UINT, UINT>& ids)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->CollectCommandIDs(ids);
}

void CLxRibbonButtonsGroup::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

void CLxRibbonButtonsGroup::SetDefaultCommandMode()
{
    defaultCommandMode = TRUE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetDefaultCommandMode();
}

BOOL CLxRibbonButtonsGroup::CanBeStretchedHorizontally()
{
    // One member that cannot stretch rules it out for the group; an empty group answers TRUE.
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (!elements[i]->CanBeStretchedHorizontally())
            return FALSE;
    }
    return TRUE;
}

BOOL CLxRibbonButtonsGroup::ReplaceElementByID(UINT findId, CLxBaseRibbonElement* element)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* member = elements[i];
        // The replacement copies the old member's state before that member is deleted, then takes
        // its slot and is owned by the group. Pointers to the old member are invalid afterwards.
        // Only the first match is replaced.
        if (member->id == findId) {
            element->CopyFrom(*member);
            elements[i] = element;
            delete member;
            return TRUE;
        }
        // A member with a different id may hold the element deeper down, so it gets a chance
        // before the next one is tried.
        if (member->ReplaceElementByID(findId, element))
            return TRUE;
    }
    return FALSE;
}

BOOL CLxRibbonButtonsGroup::IsFocusKeptOnClick()
{
    // The last member alone decides for the group, and an empty group answers FALSE.
    return elements.GetSize() > 0 ? elements[elements.GetSize() - 1]->IsFocusKeptOnClick() : FALSE;
}

void CLxRibbonButtonsGroup::OnSubItemsChanged()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->OnSubItemsChanged();
}

void CLxRibbonButtonsGroup::MarkAsCustom()
{
    // The group marks itself as well as its members.
    isCustom = TRUE;
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->MarkAsCustom();
}
