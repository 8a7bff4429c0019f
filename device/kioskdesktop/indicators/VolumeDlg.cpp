#include <ce/ce.h>

#include "DesktopDialogs.h"

#include "DialogFrame.h"
#include "IndicatorResources.h"
#include "core/VolumeSteps.h"

#include <commctrl.h>
#include <ce/sound.h>

namespace {

// Played after a change so that the user hears the new level.
const WCHAR TestSound[] = L"\\Windows\\Default.WAV";

DWORD GetWaveVolume()
{
    DWORD volume = 0;
    waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume);
    return volume;
}

void SetWaveVolume(DWORD volume)
{
    waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), volume);
}

void InitVolumeDialog(HWND dlg)
{
    OpenFullScreenDialog(dlg, SHIDIF_SIZEDLGFULLSCREEN);
    HWND track = GetDlgItem(dlg, IDC_VOLUME_TRACKBAR);
    SendMessageW(track, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(track, TBM_SETRANGEMAX, TRUE, 5);
    SendMessageW(track, TBM_SETTICFREQ, 1, 0);
    SendMessageW(track, TBM_SETPOS, TRUE, TrackPosForVolume(GetWaveVolume()));
}

void ApplyTrackPosition(HWND dlg)
{
    LRESULT pos = SendDlgItemMessageW(dlg, IDC_VOLUME_TRACKBAR, TBM_GETPOS, 0, 0);
    SetWaveVolume(VolumeForTrackPos(static_cast<int>(pos)));
    PlaySoundW(TestSound, nullptr, 0);
}

}

void VolumeCommand(HWND toolbox)
{
    RunOwnedDialog(toolbox, IDD_VOLUME_PORTRAIT, IDD_VOLUME_LANDSCAPE, VolumeDlgProc);
}

INT_PTR CALLBACK VolumeDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        InitVolumeDialog(dlg);
        return TRUE;
    case WM_HSCROLL:
        if (LOWORD(wParam) == TB_ENDTRACK)
            ApplyTrackPosition(dlg);
        return TRUE;
    case WM_COMMAND:
    case WM_CLOSE:
        return EndOnExitOrClose(dlg, msg, wParam);
    }
    return FALSE;
}
