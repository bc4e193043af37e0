// The colour styles of the Office looks, the four of 2007 and the three of 2010, for pictures of every style.
#pragma once
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

// Pairs a style value with the flag that tells which look owns it, since the values come from two
// separate manager classes and a number alone does not pick a look. Tests walk the table below,
// switch to each entry and put its name into failure messages and picture names.
struct OfficeStyle {
    bool look2010;
    int style;
    const char* name;
};

// Entry 0 is also the style that the OfficeContrast fixture puts back in TearDown, so the order
// matters beyond the loops.
inline constexpr OfficeStyle kOfficeStyles[7] = {{false, CLxVisualManager2007::StyleBlue, "office2007_blue"},
                                                 {false, CLxVisualManager2007::StyleBlack, "office2007_black"},
                                                 {false, CLxVisualManager2007::StyleAqua, "office2007_aqua"},
                                                 {false, CLxVisualManager2007::StyleSilver, "office2007_silver"},
                                                 {true, CLxVisualManager2010::Style2010Blue, "office2010_blue"},
                                                 {true, CLxVisualManager2010::Style2010Silver, "office2010_silver"},
                                                 {true, CLxVisualManager2010::Style2010Black, "office2010_black"}};
