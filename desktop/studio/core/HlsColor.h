// One colour held in two forms, red-green-blue and hue-luminance-saturation,
// each worked out from the other when it is asked for. Single-precision
// arithmetic throughout, so that the toolbar's lightened images come out the
// same on every machine.
#pragma once

#include <DeviceSettings.h> // ColorRef

#include <stdint.h>

struct CHlsColor {
    explicit CHlsColor(ColorRef colour = 0);

    void SetRgb(uint8_t red, uint8_t green, uint8_t blue);
    // Sets the luminance (0 to 1) and keeps hue and saturation.
    void SetLuminance(float luminance);
    float GetLuminance();
    uint8_t GetRed();
    uint8_t GetGreen();
    uint8_t GetBlue();

    void UpdateHls();
    void UpdateRgb();

    uint8_t red, green, blue;
    float hue;        // degrees, 0 to 360
    float saturation; // 0 to 1
    float luminance;  // 0 to 1
    bool rgbValid;
    bool hlsValid;
};

// One channel byte from the two intermediate values of the conversion and a
// hue in degrees (one turn outside 0 to 360 is taken back into it).
uint8_t HueToChannel(float m1, float m2, float hue);
