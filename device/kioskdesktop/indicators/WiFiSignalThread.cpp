#include <ce/ce.h>

#include "IndicatorSlots.h"
#include "IndicatorThreads.h"
#include "NdisUio.h"

#include "IndicatorResources.h"
#include "core/WiFiLevel.h"

namespace {

const DWORD SampleIntervalMs = 2000;
const int SamplesPerRound = 3;

int g_LastWiFiIconId;

int IconForOneReading()
{
    LONG dBm = 0;
    return QueryWiFiRssi(&dBm) == S_OK ? RssiToIconId(dBm) : IDI_WIFI_NONE;
}

// One round of samples, 2 s apart; false when the stop event ends it.
bool SampleRound(RssiSamples* samples)
{
    for (int i = 0; i < SamplesPerRound; ++i) {
        if (WaitForSingleObject(g_hIndicatorStop, SampleIntervalMs) != WAIT_TIMEOUT)
            return false;
        LONG dBm = 0;
        if (QueryWiFiRssi(&dBm) == S_OK)
            samples->Add(dBm);
    }
    return true;
}

}

DWORD WINAPI WiFiSignalThread(LPVOID param)
{
    Indicator* slot = static_cast<Indicator*>(param);
    OpenNdisUio();
    SetIndicatorIcon(slot, IconForOneReading());
    for (;;) {
        RssiSamples samples;
        if (!SampleRound(&samples))
            break;
        int iconId = MeanRssiIconId(samples);
        if (iconId == g_LastWiFiIconId)
            continue;
        SetIndicatorIcon(slot, iconId);
        g_LastWiFiIconId = iconId;
    }
    CloseNdisUio();
    return 0;
}
