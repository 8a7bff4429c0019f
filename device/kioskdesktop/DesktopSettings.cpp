#include "DesktopWindow.h"

#include "Desktop.h"
#include "DeviceSettings.h"
#include "SettingsFile.h"
#include "indicators/IndicatorBar.h"

static const wchar16 PhoneProgram[] = W16("\\windows\\cprog.exe");

// The phone program counts as a configured application (the task manager
// lists it) but shows no icon.
static void AddPhoneApplication()
{
    if (GetFileAttributesW(PhoneProgram) == INVALID_FILE_ATTRIBUTES)
        return;
    g_DeviceSettings.Main.AddApplication(W16("Phone"), PhoneProgram, W16(""), W16(""),
                                         0, 1, 0, 0, 0, NarrowTextList(), 0);
}

void LoadDesktopSettings()
{
    // A missing or broken file leaves the defaults, silently.
    LoadSettingsXml(g_DeviceSettings, "\\windows\\wddevice.cfg");
    if (g_DeviceSettings.Phone.Enable)
        AddPhoneApplication();
    if (g_DeviceSettings.Main.BackgroundImagePath[0])
        g_BackgroundOn = TRUE;
    g_BarOn = IsIndicatorBarOn();
}
