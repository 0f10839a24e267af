#pragma once
// Owners for GDI objects and device contexts. Each releases what it holds in
// its destructor; a selection guard puts the previous object back.

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

template <class T>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(T object) : object_(object) {}
    ~GdiObject() { reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.object_, nullptr));
        return *this;
    }

    T get() const { return object_; }
    void reset(T object = nullptr)
    {
        if (object_)
            DeleteObject(object_);
        object_ = object;
    }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T object_ = nullptr;
};

// Selects an object into a DC for the guard's lifetime.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectGuard()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

class MemoryDC {
public:
    MemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
    ~MemoryDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintDC() { EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Colours as the settings give them: a non-negative value is red in the
// lowest byte, then green, then blue; a negative one names a system colour
// by its index in the lowest byte.
constexpr int32_t systemColour(int index)
{
    return static_cast<int32_t>(0x80000000u | unsigned(index));
}
inline bool isSystemColour(int32_t colour) { return colour < 0; }
inline COLORREF toColorRef(int32_t colour)
{
    return isSystemColour(colour) ? GetSysColor(colour & 0xFF) : static_cast<COLORREF>(colour);
}
// A brush the caller owns; system colours get a solid brush of their value.
inline HBRUSH createBrush(int32_t colour) { return CreateSolidBrush(toColorRef(colour)); }

struct FontSpec {
    std::string face;
    int size = 8;  // drawn with a character cell height of size + 6 pixels
    bool bold = false;
    int32_t colour = 0;
    bool underline = false;
};

inline HFONT createFont(const FontSpec& spec, bool underline)
{
    return CreateFontA(spec.size + 6, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE,
                       underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       spec.face.c_str());
}
