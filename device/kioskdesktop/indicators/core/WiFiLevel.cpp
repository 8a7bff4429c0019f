#include "WiFiLevel.h"

#include "../IndicatorResources.h"

int RssiToIconId(int dBm)
{
    if (dBm < -90) return IDI_WIFI_0;
    if (dBm < -81) return IDI_WIFI_0 + 1;
    if (dBm < -71) return IDI_WIFI_0 + 2;
    if (dBm < -67) return IDI_WIFI_0 + 3;
    if (dBm < -57) return IDI_WIFI_0 + 4;
    return IDI_WIFI_5;
}

int MeanRssiIconId(const RssiSamples& samples)
{
    if (samples.Count == 0)
        return IDI_WIFI_NONE;
    double mean = static_cast<double>(samples.Sum) / samples.Count;
    return RssiToIconId(static_cast<int>(mean));
}
