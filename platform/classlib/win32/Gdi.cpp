#include <classlib/Application.h>
#include <classlib/Gdi.h>

#include <string.h>

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    DeleteObject();
    m_hObject = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return Attach(LoadBitmapA(AfxGetApp()->m_hInstance, MAKEINTRESOURCEA(resourceId)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return m_hObject ? GetObjectA(m_hObject, sizeof *bitmap, bitmap) : 0;
}

CDC::~CDC()
{
    if (m_created)
        DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_created)
        DeleteDC();
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    m_created = m_hDC != nullptr;
    return m_created;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_created)
        return FALSE;
    return ::DeleteDC(Detach());
}

void CDC::Attach(HDC dc)
{
    if (m_created)
        DeleteDC();
    m_hDC = dc;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_created = false;
    return dc;
}

SIZE CDC::GetTextExtent(const char* text, int count) const
{
    SIZE size = {};
    GetTextExtentPoint32A(m_hDC, text, count < 0 ? static_cast<int>(strlen(text)) : count, &size);
    return size;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    const COLORREF previous = SetBkColor(colour);
    ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    SetBkColor(previous);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ReleaseDC(m_hWnd, Detach());
}
