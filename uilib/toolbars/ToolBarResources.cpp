// CLxToolBar: toolbar resources, image strips, shared command images and the button and image sizes.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <cmath>

namespace {

// Turns a toolbar resource into image strips, sizes and buttons for a bar. LoadToolBarEx drives
// the path: the resource yields an image size and command ids, the sizes are set, the strips load,
// each command gets an image index, and SetButtons receives the ids. A locked bar fills strips and
// sizes of its own, while other bars append to one shared set and record their images in
// DefaultImages. The size setters keep strips and button dimensions in step, and the menu getters
// fall back to the toolbar sizes.
const LPCTSTR kToolBarResourceType = MAKEINTRESOURCE(241);

// Loads a bitmap into a strip (appending); an id of 0 asks for nothing and succeeds.
BOOL LoadStrip(CLxToolBarImages& strip, UINT id, HINSTANCE instance, BOOL append = TRUE)
{
    // The id is tested first, so an optional strip that was not asked for never counts as a
    // failure in the callers' chains of loads.
    return id == 0 || strip.LoadById(id, instance, append);
}

// A grey or pale copy of a strip; a failed copy clears the target.
void DeriveStrip(CLxToolBarImages& source, CLxToolBarImages& target, BOOL grey, int grayPercent)
{
    if (!source.CopyTo(target)) {
        target.Clear();
        return;
    }
    // Only the grey variant uses grayPercent; callers wanting a pale copy pass 0.
    if (grey)
        target.GrayImages(grayPercent);
    else
        target.MakePale(1.0, FALSE);
}

CSize Scaled(CSize size, double factor)
{
    return CSize(static_cast<int>(size.cx * factor + 0.5), static_cast<int>(size.cy * factor + 0.5));
}

// Reads the 16-bit values of a toolbar resource written in the resource compiler's layout: version 1,
// width, height, count, then the ids.
BOOL ReadWordLayout(const BYTE* data, DWORD size, CSize& imageSize, CArray<UINT, UINT>& ids)
{
    const WORD* words = reinterpret_cast<const WORD*>(data);
    // The size test must come first, as it covers the four header words read after it. The zero
    // width test also separates the layouts: a 32-bit header of width 1 starts with the words 1
    // and 0, and so is left to ReadDwordLayout.
    if (size < 8 || words[0] != 1 || words[1] == 0)
        return FALSE;
    const DWORD count = words[3];
    // Three ids need 8 + 6 = 14 bytes. The outputs are written only after this check, so a refused
    // resource reaches the next reader with them untouched.
    if (8 + 2 * static_cast<DWORD64>(count) > size)
        return FALSE;
    imageSize = CSize(words[1], words[2]);
    ids.SetSize(count);
    for (DWORD i = 0; i < count; ++i)
        ids[i] = words[4 + i];
    return TRUE;
}

// The layout the GNU resource compiler writes for a TOOLBAR statement: 32-bit width, height, count
// and ids, without a version.
BOOL ReadDwordLayout(const BYTE* data, DWORD size, CSize& imageSize, CArray<UINT, UINT>& ids)
{
    const DWORD* dwords = reinterpret_cast<const DWORD*>(data);
    if (size < 12)
        return FALSE;
    const DWORD count = dwords[2];
    // The 64-bit product matters here: a count of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and pass. Width and height are held to 16 bits, the range the other layout can express.
    if (12 + 4 * static_cast<DWORD64>(count) > size || dwords[0] == 0 || dwords[0] > 0xFFFF || dwords[1] > 0xFFFF)
        return FALSE;
    imageSize = CSize(static_cast<int>(dwords[0]), static_cast<int>(dwords[1]));
    ids.SetSize(count);
    for (DWORD i = 0; i < count; ++i)
        ids[i] = dwords[3 + i];
    return TRUE;
}

} // namespace

BOOL CLxToolBar::ReadToolBarResource(UINT resourceId, CSize& imageSize, CArray<UINT, UINT>& ids)
{
    const LPCTSTR name = MAKEINTRESOURCE(resourceId);
    HINSTANCE instance = AfxFindResourceHandle(name, kToolBarResourceType);
    HRSRC resource = ::FindResource(instance, name, kToolBarResourceType);
    if (resource == nullptr)
        return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, resource);
    // LockResource returns a pointer into the module's own resource data, so nothing is freed
    // here; the ids are copied out into the caller's array.
    const auto* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = ::SizeofResource(instance, resource);
    if (data == nullptr)
        return FALSE;
    // Every count is checked against the resource's size before an id is read.
    return ReadWordLayout(data, size, imageSize, ids) || ReadDwordLayout(data, size, imageSize, ids);
}

BOOL CLxToolBar::LoadImageStrips(UINT normalId, UINT coldId, UINT menuId, BOOL locked, UINT disabledId,
                                 UINT menuDisabledId)
{
    // Fields without a matching argument, such as the large strips, keep the defaults of
    // ToolBarLoadParams.
    ToolBarLoadParams params;
    params.normalId = normalId;
    params.coldId = coldId;
    params.menuId = menuId;
    params.disabledId = disabledId;
    params.menuDisabledId = menuDisabledId;
    return LoadImageStripsEx(params, locked);
}

BOOL CLxToolBar::LoadToolBar(UINT resourceId, UINT coldId, UINT menuId, BOOL locked, UINT disabledId,
                             UINT menuDisabledId, UINT hotId)
{
    ToolBarLoadParams params;
    // The hot strip becomes the normal one; when hotId is 0, LoadToolBarEx uses the bitmap with
    // the toolbar's own resource id.
    params.normalId = hotId;
    params.coldId = coldId;
    params.menuId = menuId;
    params.disabledId = disabledId;
    params.menuDisabledId = menuDisabledId;
    return LoadToolBarEx(resourceId, params, locked);
}

BOOL CLxToolBar::LoadImageStripsEx(const ToolBarLoadParams& params, BOOL locked)
{
    // Set before any loading, so the mode stays changed even when a strip then fails to load.
    m_locked = locked;
    // With ResourceFromModule set, the instance in params is ignored.
    HINSTANCE instance = ResourceFromModule ? AfxGetResourceHandle() : params.instance;
    return locked ? LoadLockedStrips(params, instance) : LoadSharedStrips(params, instance);
}

BOOL CLxToolBar::LoadLockedStrips(const ToolBarLoadParams& params, HINSTANCE instance)
{
    // The normal strip comes first because the automatic cold and disabled strips are copied from
    // it. A later failure returns FALSE but leaves the strips loaded so far in place.
    if (!m_lockedImages.LoadById(params.normalId, instance))
        return FALSE;
    if (params.coldId != 0) {
        if (!m_lockedColdImages.LoadById(params.coldId, instance))
            return FALSE;
    } else if (AutoColdImages) {
        DeriveStrip(m_lockedImages, m_lockedColdImages, TRUE, ColdImagesGrayPercent);
    }
    if (params.disabledId != 0) {
        if (!m_lockedDisabledImages.LoadById(params.disabledId, instance))
            return FALSE;
    } else if (AutoDisabledImages) {
        DeriveStrip(m_lockedImages, m_lockedDisabledImages, FALSE, 0);
    }
    // The first failure ends the chain. Large and menu strips have no automatic substitute here,
    // unlike in LoadSharedStrips.
    return LoadStrip(m_lockedLargeImages, params.largeId, instance, FALSE)
           && LoadStrip(m_lockedLargeColdImages, params.largeColdId, instance, FALSE)
           && LoadStrip(m_lockedLargeDisabledImages, params.largeDisabledId, instance, FALSE)
           && LoadStrip(m_lockedMenuImages, params.menuId, instance, FALSE)
           && LoadStrip(m_lockedDisabledMenuImages, params.menuDisabledId, instance, FALSE);
}

BOOL CLxToolBar::LoadSharedStrips(const ToolBarLoadParams& params, HINSTANCE instance)
{
    if (!Images.LoadById(params.normalId, instance, TRUE))
        return FALSE;
    // The shared strip also holds other resources' images, so the bar remembers where its own
    // begin; LoadToolBarEx numbers its commands from this offset.
    m_firstImage = Images.GetResourceOffset(params.normalId);
    if (params.coldId != 0) {
        if (!ColdImages.LoadById(params.coldId, instance, TRUE))
            return FALSE;
    } else if (AutoColdImages) {
        // The source is the whole shared strip, not just the images added now, so the copy keeps
        // the same indexes as Images.
        DeriveStrip(Images, ColdImages, TRUE, ColdImagesGrayPercent);
    }
    if (!LoadStrip(MenuImages, params.menuId, instance))
        return FALSE;
    if (params.disabledId != 0) {
        if (!DisabledImages.LoadById(params.disabledId, instance, TRUE))
            return FALSE;
    } else if (AutoDisabledImages) {
        DeriveStrip(Images, DisabledImages, FALSE, 0);
    }
    if (params.menuDisabledId != 0) {
        if (!DisabledMenuImages.LoadById(params.menuDisabledId, instance, TRUE))
            return FALSE;
    } else if (MenuImages.GetCount() > 0) {
        // Disabled menu images are derived whenever menu images exist, whatever AutoDisabledImages
        // says; the large disabled strip below follows the same rule.
        DeriveStrip(MenuImages, DisabledMenuImages, FALSE, 0);
    }
    if (!LoadStrip(LargeImages, params.largeId, instance) || !LoadStrip(LargeColdImages, params.largeColdId, instance))
        return FALSE;
    if (params.largeDisabledId != 0)
        return LargeDisabledImages.LoadById(params.largeDisabledId, instance, TRUE);
    if (LargeImages.GetCount() > 0)
        DeriveStrip(LargeImages, LargeDisabledImages, FALSE, 0);
    return TRUE;
}

BOOL CLxToolBar::LoadToolBarEx(UINT resourceId, const ToolBarLoadParams& params, BOOL locked)
{
    CSize imageSize;
    CArray<UINT, UINT> ids;
    if (!ReadToolBarResource(resourceId, imageSize, ids))
        return FALSE;
    // Leaves 6 pixels around the image in each direction, so a 16 x 15 image gets a 22 x 21
    // button. Only the button size is scaled for DPI below; the image size is passed on unscaled.
    CSize buttonSize(imageSize.cx + 6, imageSize.cy + 6);
    const BOOL noScaling = locked ? m_lockedNoImageScaling : NoImageScaling;
    if (!noScaling)
        buttonSize = g_globalUtils.ScaleSizeByDPI(buttonSize);
    // The shared sizes change only while the shared strip is at scale 1; once it has been scaled,
    // a further unlocked load leaves them alone.
    if (locked)
        SetLockedSizes(buttonSize, imageSize, noScaling);
    else if (Images.GetScale() == 1.0)
        SetSizes(buttonSize, imageSize);
    ToolBarLoadParams strips = params;
    if (strips.normalId == 0)
        strips.normalId = resourceId;
    // m_originalResId is 0 until a load succeeds, so a reload, as from RestoreOriginalState, skips
    // the strips instead of appending them again and reuses m_firstImage.
    if (m_originalResId == 0 && !LoadImageStripsEx(strips, locked))
        return FALSE;
    // A bar whose strips were loaded before stays as it was loaded, locked or not.
    if (!m_locked) {
        // Separators have id 0 and take no image. With m_firstImage at 5, the ids 100, 0, 101 map
        // 100 to 5 and 101 to 6.
        int image = m_firstImage;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            if (ids[i] != 0)
                DefaultImages.SetAt(ids[i], image++);
        }
    }
    m_originalResId = resourceId;
    if (!SetButtons(ids.GetData(), static_cast<int>(ids.GetSize()), TRUE)) {
        // Back to 0, so that the next attempt loads the strips again.
        m_originalResId = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CLxToolBar::RegisterToolBarImages(UINT resourceId, UINT hotId, UINT coldId, UINT menuId, UINT disabledId,
                                       UINT menuDisabledId)
{
    // The bar only serves as a loader: loaded unlocked, its images and command mappings go to the
    // shared set and outlast it.
    CLxToolBar temporary;
    return temporary.LoadToolBar(resourceId, coldId, menuId, FALSE, disabledId, menuDisabledId, hotId);
}

void CLxToolBar::SetSizes(CSize button, CSize image)
{
    ButtonSize = button;
    ImageSize = image;
    // Large sizes start equal to the normal ones and are enlarged only when LargeIcons is on,
    // whereas the large strips get the enlarged image size either way.
    LargeButtonSize = button;
    LargeImageSize = image;
    Images.SetImageSize(image);
    ColdImages.SetImageSize(image);
    DisabledImages.SetImageSize(image);
    const CSize large = Scaled(image, LargeIconScale);
    LargeImages.SetImageSize(large);
    LargeColdImages.SetImageSize(large);
    LargeDisabledImages.SetImageSize(large);
    if (LargeIcons) {
        LargeButtonSize = Scaled(button, LargeIconScale);
        LargeImageSize = large;
    }
    if (UserImages == nullptr)
        return;
    UserImages->SetImageSize(image);
    const double scale = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    // ScaledUserImages is rebuilt from the unscaled UserImages each time, so repeated calls do not
    // compound the scale. At scale 1 it is left as it was.
    if (scale == 1.0 || !UserImages->CopyTo(ScaledUserImages))
        return;
    if (ScaledUserImages.GetRecordedFaceColor() != g_globalUiData.btnFaceColor) {
        ScaledUserImages.SetRecordedFaceColor(g_globalUiData.btnFaceColor);
        ScaledUserImages.CreateDerivedImages(DerivedImagesFaded);
        ScaledUserImages.CreateDerivedImages(DerivedImagesShadow);
    }
    ScaledUserImages.ScaleImages(scale);
}

void CLxToolBar::SetLockedSizes(CSize button, CSize image, BOOL noScaling)
{
    m_lockedButtonSize = button;
    m_lockedImageSize = image;
    m_lockedLargeButtonSize = button;
    m_lockedLargeImageSize = image;
    m_lockedNoImageScaling = noScaling;
    // The bar's own menu strips are sized here too, while the shared ones are left to
    // SetMenuSizes.
    for (CLxToolBarImages* strip : {&m_lockedImages, &m_lockedColdImages, &m_lockedDisabledImages, &m_lockedMenuImages,
                                    &m_lockedDisabledMenuImages})
        strip->SetImageSize(image);
    const CSize large = Scaled(image, LargeIconScale);
    for (CLxToolBarImages* strip : {&m_lockedLargeImages, &m_lockedLargeColdImages, &m_lockedLargeDisabledImages})
        strip->SetImageSize(large);
    if (LargeIcons) {
        m_lockedLargeButtonSize = Scaled(button, LargeIconScale);
        m_lockedLargeImageSize = large;
    }
}

void CLxToolBar::SetMenuSizes(CSize button, CSize image)
{
    MenuButtonSize = button;
    MenuImageSize = image;
    MenuImages.SetImageSize(image);
    DisabledMenuImages.SetImageSize(image);
}

CSize CLxToolBar::GetMenuImageSize()
{
    // A width of -1 means that no menu size was set, so the toolbar image size stands in.
    const CSize size = MenuImageSize.cx == -1 ? ImageSize : MenuImageSize;
    // Image sizes are stored unscaled and scaled on reading. GetMenuButtonSize does not scale, as
    // LoadToolBarEx has already applied the DPI to the ButtonSize it sets.
    return NoImageScaling ? size : g_globalUtils.ScaleSizeByDPI(size);
}

CSize CLxToolBar::GetMenuButtonSize()
{
    return MenuButtonSize.cx == -1 ? ButtonSize : MenuButtonSize;
}
