// WiFi signal strength to indicator icon.
#ifndef WIFI_LEVEL_H
#define WIFI_LEVEL_H

// Icon of one RSSI reading in dBm.
int RssiToIconId(int dBm);

// Samples of one sampling round; failed queries are not added.
struct RssiSamples {
    long long Sum = 0;
    int Count = 0;
    void Add(int dBm) { Sum += dBm; ++Count; }
};

// Icon of the samples' mean (truncated toward zero); the no-reading icon
// when no sample succeeded.
int MeanRssiIconId(const RssiSamples& samples);

#endif
