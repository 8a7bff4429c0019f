#include "TestScene.h"

const COLORREF kSceneBands[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                 RGB(255, 255, 255)};
const uint16_t kSceneBandPixels[4] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};

namespace {

const wchar_t kSceneClass[] = L"FarctlScene";

bool ScreenShowsBands(const TestScene &scene)
{
    HDC screen = GetDC(nullptr);
    bool shown = true;
    for (int band = 0; band < 4; ++band) {
        int row = TestScene::BandRow(band, GetSystemMetrics(SM_CYSCREEN));
        shown = shown && GetPixel(screen, GetSystemMetrics(SM_CXSCREEN) / 2, row) ==
                             kSceneBands[scene.ColourOf(band)];
    }
    ReleaseDC(nullptr, screen);
    return shown;
}

}  // namespace

LRESULT CALLBACK TestScene::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_PAINT)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    auto scene = reinterpret_cast<TestScene *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    for (int band = 0; band < 4; ++band) {
        RECT r = {0, client.bottom * band / 4, client.right, client.bottom * (band + 1) / 4};
        HBRUSH brush = CreateSolidBrush(kSceneBands[scene ? scene->ColourOf(band) : band]);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    POINT corner = CornerBlock(client.right, client.bottom);
    RECT block = {0, 0, corner.x, corner.y};
    FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
}

TestScene::TestScene()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kSceneClass;
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOPMOST, kSceneClass, L"Farctl Scene", WS_POPUP, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                              nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

TestScene::~TestScene()
{
    DestroyWindow(window_);
}

POINT TestScene::CornerBlock(int width, int height)
{
    POINT corner = {width / 8, height / 16};
    return corner;
}

int TestScene::BandRow(int band, int height)
{
    return height * (2 * band + 1) / 8;
}

bool TestScene::ShowOnScreen(int shift)
{
    shift_ = shift;
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(20)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (ScreenShowsBands(*this))
            return true;
    }
    return false;
}
