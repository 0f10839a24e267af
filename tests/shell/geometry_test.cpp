// The main window's place, size and styles. Run on several screen sizes:
// the window is centred with the screen and window sizes halved first.

#include <gtest/gtest.h>

#include "shell/TClassMainForm_4AFA388.h"
#include "tests/support/ScopedDelivery.h"

namespace {

struct Screen {
    int width, height;
    int left, top;
};

// With the 158 x 182 window, a 1024 x 768 screen gives 512 - 79 = 433 for the left edge and 384 -
// 91 = 293 for the top.
const Screen kScreens[] = {
    {1024, 768, 433, 293},
    {800, 600, 321, 209},
    {640, 480, 241, 149},
};

TEST(MainWindow, IsCentredWithItsOuterSizeAndStyles)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const Screen* screen = nullptr;
    for (const Screen& known : kScreens)
        if (known.width == width && known.height == height)
            screen = &known;
    // A screen size absent from the table fails the test here, before the null pointer could be
    // used; a new size needs its own row.
    ASSERT_NE(screen, nullptr) << "no expectation for a " << width << " x " << height << " screen";

    ScopedDelivery delivery(false);
    TClassMainForm_4AFA388 schema;
    const HWND window = schema.mainForm.window();
    RECT bounds{};
    GetWindowRect(window, &bounds);
    EXPECT_EQ(bounds.left, screen->left);
    EXPECT_EQ(bounds.top, screen->top);
    EXPECT_EQ(bounds.right - bounds.left, 158);
    EXPECT_EQ(bounds.bottom - bounds.top, 182);
    // The whole style is compared, so an extra bit fails too. WS_VISIBLE is not among the bits:
    // building the schema does not show the window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)),
              static_cast<DWORD>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX
                                 | WS_MAXIMIZEBOX));
    // WS_EX_WINDOWEDGE is masked out because the system can add it by itself to a window with such
    // a frame.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)) & ~WS_EX_WINDOWEDGE,
              static_cast<DWORD>(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME));

    // The picture fills the top of the client area.
    const HWND picture = schema.backgroundImage.window();
    GetWindowRect(picture, &bounds);
    // GetWindowRect gives screen coordinates. Mapping the rectangle as two points makes them
    // relative to the form's client area, so right and bottom equal the picture's width and height
    // once left and top are 0.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 153);
    EXPECT_EQ(bounds.bottom, 153);
    EXPECT_EQ(
        static_cast<DWORD>(GetWindowLongA(picture, GWL_STYLE)),
        static_cast<DWORD>(WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP));
}

}  // namespace
