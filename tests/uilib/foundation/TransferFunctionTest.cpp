// Transfer functions, colour transfer tables and colourised channel maps.
#include "framework/Pch.h"
#include "uilib/foundation/TransferFunction.h"
#include "uilib/foundation/DrawManager.h"

#include <gtest/gtest.h>

TEST(TransferFunction, TwoPointsGiveTheIdentityRamp)
{
    // Without SetInput the function covers the inputs 0 to 255 in steps of one, hence 256 samples.
    CLxTransferFunction f;
    f.AddPoint(0, 0);
    f.AddPoint(255, 255);
    std::vector<double> out;
    f.Calculate(out);
    ASSERT_EQ(256u, out.size());
    for (int i = 0; i < 256; ++i)
        EXPECT_DOUBLE_EQ(i, out[i]);
}

TEST(TransferFunction, OnePointFillsEverySample)
{
    CLxTransferFunction f;
    f.AddPoint(100, 40);
    std::vector<double> out;
    f.Calculate(out);
    ASSERT_EQ(256u, out.size());
    for (double v : out)
        EXPECT_DOUBLE_EQ(40, v);
}

TEST(TransferFunction, AddPointReplacesAnEqualInputAndKeepsOrder)
{
    CLxTransferFunction f;
    f.AddPoint(50, 1);
    f.AddPoint(10, 2);
    // The second point at 50 overwrites the output 1 with 3, and the points are kept sorted by
    // input, so 10 comes first.
    f.AddPoint(50, 3);
    ASSERT_EQ(2, f.GetPointCount());
    EXPECT_DOUBLE_EQ(10, f.GetPoint(0).x);
    EXPECT_DOUBLE_EQ(3, f.GetPoint(1).y);
}

TEST(TransferFunction, SingleSampleRangeYieldsNothing)
{
    CLxTransferFunction f;
    f.SetInput(10, 10, 1);
    f.AddPoint(10, 5);
    // The vector starts filled to show that Calculate empties it even when it has no samples to
    // give.
    std::vector<double> out{1, 2};
    f.Calculate(out);
    EXPECT_TRUE(out.empty());
}

TEST(TransferFunction, SegmentsClampToOutputButEndFillsDoNot)
{
    CLxTransferFunction f;
    f.AddPoint(10, -50);
    // The line climbs 350 over 10 steps, so unclamped it would run from -50 at sample 10 to 300 at
    // sample 20.
    f.AddPoint(20, 300);
    std::vector<double> out;
    f.Calculate(out);
    ASSERT_EQ(256u, out.size());
    EXPECT_DOUBLE_EQ(-50, out[0]);  // start fill keeps the first point's own value
    EXPECT_DOUBLE_EQ(0, out[10]);   // the segment is clamped
    EXPECT_DOUBLE_EQ(255, out[20]);
    EXPECT_DOUBLE_EQ(300, out[200]); // end fill is not clamped
}

TEST(ColorTransferTable, ClampsCountAndBuildsBgrEntries)
{
    ColorTransferTable big(300);
    EXPECT_EQ(256, big.GetCount());
    ColorTransferTable table(256);
    table.red.AddPoint(0, 0);
    table.red.AddPoint(255, 255);
    table.green.AddPoint(0, 255);
    table.green.AddPoint(255, 0);
    // A single point makes the blue channel constant.
    table.blue.AddPoint(0, 7);
    table.Build();
    ASSERT_NE(nullptr, table.GetTable());
    EXPECT_EQ(100, table.GetTable()[100].rgbRed);
    // Green falls from 255 to 0, so entry 100 holds 255 - 100 = 155.
    EXPECT_EQ(155, table.GetTable()[100].rgbGreen);
    EXPECT_EQ(7, table.GetTable()[100].rgbBlue);
    EXPECT_EQ(0, table.GetTable()[100].rgbReserved);
}

TEST(ColorTransferTable, TooFewSamplesThrowInvalidArgument)
{
    ColorTransferTable table(16);
    table.red.AddPoint(0, 0);
    table.green.AddPoint(0, 0);
    bool thrown = false;
    try {
        // Red and green have one point each, enough to fill their samples, so the exception comes
        // from the empty blue channel.
        table.Build(); // blue has no point
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and the handler that ends them has to delete
        // them.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(ColorMapTable, ColorizeMapsGreysTowardsTheHue)
{
    ColorMapTable identity;
    // Strength 0 leaves every grey level where it is.
    identity.Colorize(RGB(255, 0, 0), 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(i, identity.red[i]);

    ColorMapTable red;
    red.Colorize(RGB(255, 0, 0), 100);
    EXPECT_EQ(0, red.red[0]);
    EXPECT_EQ(0, red.green[0]);
    EXPECT_EQ(0, red.blue[0]);
    // The upper half must stay reasonably light and must lean towards red, or at least be neutral
    // as at white.
    for (int i = 128; i < 256; ++i) {
        double h, s, l;
        CLxDrawManager::RGBtoHSL(RGB(red.red[i], red.green[i], red.blue[i]), &h, &s, &l);
        EXPECT_GE(l, 0.29) << i;
        EXPECT_GE(red.red[i], red.green[i]) << i;
    }
    EXPECT_GE(red.red[255], 254); // white, up to the rounding of the luminance weights
    EXPECT_GE(red.green[255], 254);
}
