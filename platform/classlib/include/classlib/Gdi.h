// Drawing: device contexts (a window's painting, its client area, a memory
// context) and the GDI objects drawn with (brushes, bitmaps). Each object
// owns what it created and gives it back when it goes; what a caller selects
// into a context it selects out again with the handle SelectObject returned.
#pragma once

#include <classlib/Window.h>

#include <windows.h>

class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    // Takes ownership; an object held before is deleted.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CDC;

class CBitmap : public CGdiObject {
public:
    // A bitmap resource of the program, in the screen's format.
    BOOL LoadBitmap(UINT resourceId);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The bitmap's size and format; 0 when there is none.
    int GetBitmap(BITMAP* bitmap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CDC {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes a memory context it created; an attached one is only let go.
    virtual ~CDC();

    // A memory context compatible with dc (the screen when null).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    void Attach(HDC dc);
    HDC Detach();
    operator HDC() const { return m_hDC; }

    // The object selected before, to be selected back by the caller.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectObject(CGdiObject* object) { return SelectObject(object->m_hObject); }

    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return GetTextMetricsA(m_hDC, metrics); }
    // The width and height of the text's first count characters (-1: all).
    SIZE GetTextExtent(const char* text, int count = -1) const;

    int DrawText(const char* text, int count, RECT* rect, UINT format)
    {
        return DrawTextA(m_hDC, text, count, rect, format);
    }
    int FillRect(const RECT* rect, CBrush* brush) { return ::FillRect(m_hDC, rect, *brush); }
    void FillSolidRect(const RECT* rect, COLORREF colour);
    // Outlined with the current pen, filled with the current brush.
    BOOL Rectangle(int left, int top, int right, int bottom)
    {
        return ::Rectangle(m_hDC, left, top, right, bottom);
    }
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL DrawFrameControl(RECT* rect, UINT type, UINT state)
    {
        return ::DrawFrameControl(m_hDC, rect, type, state);
    }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                DWORD operation)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, operation);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

private:
    bool m_created = false;
};

// The painting of a window in its WM_PAINT handler: BeginPaint to EndPaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// The client area of a window (the screen for none), outside painting:
// GetDC to ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

namespace msgmap {

// WM_ERASEBKGND with the context to erase; TRUE when the background was erased.
template <typename T>
MessageEntry EraseBkgnd(BOOL (T::*handler)(CDC* dc))
{
    return {MessageEntry::Message, WM_ERASEBKGND, 0, 0,
            [handler](CWnd* wnd, WPARAM wParam, LPARAM, LRESULT* result) {
                CDC dc;
                dc.Attach(reinterpret_cast<HDC>(wParam));
                *result = (static_cast<T*>(wnd)->*handler)(&dc);
                dc.Detach();
                return true;
            }};
}

} // namespace msgmap
