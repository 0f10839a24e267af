/*
 * Drives a timer through a window: the constructor creates it, the creation message ties it to the
 * object, and each timer message then goes through the window procedure to the tick handler, which
 * fires the events. Destroying the window cuts that tie again, so both ends of the link are kept
 * in the window procedure.
 */
#include "status/THITimer.h"

namespace {

const char kTimerClass[] = "KesruTimer";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

THITimer::THITimer(uint32_t interval, int32_t tickLimit) : tickLimit_(tickLimit)
{
    // A static initializer runs once per process, so the first timer registers the class and later
    // ones reuse it.
    static const ATOM timerClass = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kTimerClass;
        return RegisterClassExA(&windowClass);
    }();
    (void)timerClass;
    // window_ is set from WM_NCCREATE.
    CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                    GetModuleHandleA(nullptr), this);
    // Without a window or a timer the element simply never ticks.
    running_ = window_ && SetTimer(window_, kTimerId, interval, nullptr) != 0;
}

THITimer::~THITimer()
{
    if (window_)
        DestroyWindow(window_);  // takes the timer with it
}

LRESULT CALLBACK THITimer::windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* self =
            static_cast<THITimer*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // This message arrives inside CreateWindowExA, so window_ is set by the time the
        // constructor tests it.
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<THITimer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && msg == WM_TIMER && wParam == kTimerId) {
        self->tick();
        return 0;
    }
    // Both pointers are cleared, so that no later message finds the object and the destructor does
    // not destroy the window twice.
    if (self && msg == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

void THITimer::tick()
{
    // A tick already taken from the queue may still arrive after a stop.
    if (!running_)
        return;
    onTimer.fire();
    // With a limit of 3 the third tick fires onTimer first, then ends the timer and fires onStop;
    // with 0 nothing is counted.
    if (tickLimit_ > 0 && ++ticks_ >= tickLimit_) {
        (void)KillTimer(window_, kTimerId);
        running_ = false;
        onStop.fire();
    }
}
