#pragma once
// The real main schema, started, with the marquee driven tick by tick (see
// TimerTicks.h).

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/MarqueeReference.h"
#include "tests/support/StartedMainSchema.h"
#include "tests/support/TimerTicks.h"

class MainSchemaMarquee : public StartedMainSchema {
protected:
    // Handles what is queued, except the real timer's ticks, which would
    // move the marquee on behind the test's back.
    static void handleQueuedMessagesExceptTicks()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE)
               || PeekMessageA(&message, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    const TBitmap& strip() { return *schema->statusImage.Bitmap().toBitmap(); }
    HWND stripWindow() { return schema->statusImage.window(); }

    // The strip as it must look with `text` drawn at x: the same text drawn
    // at (0, 0) on a wide bitmap, moved by (x, 2).
    ::testing::AssertionResult showsAt(const std::string& text, int x)
    {
        TBitmap reference;
        drawOnWhite(reference, 400, text, 0, 0);
        if (isShiftedCopy(strip(), reference, x, 2))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << '"' << text << "\" is not drawn at (" << x << ", 2)";
    }
};
