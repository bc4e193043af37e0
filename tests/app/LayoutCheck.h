// The layout check of a window's controls, and the program's dialog templates at a larger font.
#pragma once
#include "framework/Pch.h"

#include <string>
#include <vector>

namespace apptest {

// What is wrong with the layout of the window's visible descendants, one line per fault (empty when none):
// every visible control lies inside its parent's client area and inside the work area; no visible control
// overlaps a visible sibling unless one of them is a group box around the other; every static, button,
// radio button, check box and group box text fits its control, measured with the control's font.
std::vector<std::string> LayoutFaults(HWND window);

// The faults joined into one text for a failure message.
std::string FaultText(const std::vector<std::string>& faults);

// While it lives, the framework loads every dialog template from a copy of this program whose dialog
// templates ask for a larger point size (as a 120 DPI screen shows them); the resources are found as before
// once it goes.
class LargeDialogFont {
public:
    explicit LargeDialogFont(WORD pointSize = 10);
    ~LargeDialogFont();
    LargeDialogFont(const LargeDialogFont&) = delete;
    LargeDialogFont& operator=(const LargeDialogFont&) = delete;

    // Whether the copy was made and is in use; the templates patched.
    bool Active() const { return m_module != nullptr; }
    int PatchedTemplates() const { return m_patched; }

private:
    HMODULE m_module = nullptr;
    HINSTANCE m_previous = nullptr;
    int m_patched = 0;
};

// The mouse moved to a screen point, and its left button pressed or released there, through the input queue;
// the application's messages are run after each.
void MouseTo(CPoint point);
void LeftButton(bool down);
void ClickAt(CPoint point);

// Copies what the window's client area shows on the screen (children included) into the device context.
void CopyClientPixels(HWND window, HDC target);

// Pixels of the window's client area that differ between what it shows now, as its own paints left it, and what
// a full repaint of it and all its children shows. When they differ, both pictures are saved under the name
// (<name>_shown and <name>_repainted) for a look.
int RepaintDifferences(HWND window, const std::string& name);

// Gives a dialog template in memory (of at most size bytes) that names a font the point size; false when it
// names none.
bool SetDialogTemplatePointSize(void* dialogTemplate, size_t size, WORD pointSize);

// The point size of a dialog template of the framework's current resources (0 when it names no font).
WORD DialogTemplatePointSize(UINT id);

} // namespace apptest
