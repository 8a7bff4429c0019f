#include "HlsColor.h"

namespace {

float Largest(float a, float b, float c)
{
    const float ab = a > b ? a : b;
    return ab > c ? ab : c;
}

float Smallest(float a, float b, float c)
{
    const float ab = a < b ? a : b;
    return ab < c ? ab : c;
}

// The low byte of the channel value truncated toward zero.
uint8_t ChannelByte(float value)
{
    return static_cast<uint8_t>(static_cast<int>(value * 255.0f) & 0xFF);
}

} // namespace

CHlsColor::CHlsColor(ColorRef colour)
    : red(static_cast<uint8_t>(colour)), green(static_cast<uint8_t>(colour >> 8)),
      blue(static_cast<uint8_t>(colour >> 16)), hue(0), saturation(0), luminance(0),
      rgbValid(true), hlsValid(false)
{
}

void CHlsColor::SetRgb(uint8_t r, uint8_t g, uint8_t b)
{
    red = r;
    green = g;
    blue = b;
    rgbValid = true;
    hlsValid = false;
}

void CHlsColor::SetLuminance(float value)
{
    UpdateHls();
    luminance = value;
    rgbValid = false;
}

float CHlsColor::GetLuminance()
{
    UpdateHls();
    return luminance;
}

uint8_t CHlsColor::GetRed()
{
    UpdateRgb();
    return red;
}

uint8_t CHlsColor::GetGreen()
{
    UpdateRgb();
    return green;
}

uint8_t CHlsColor::GetBlue()
{
    UpdateRgb();
    return blue;
}

void CHlsColor::UpdateHls()
{
    if (hlsValid)
        return;
    const float r = red, g = green, b = blue;
    const float max = Largest(r, g, b), min = Smallest(r, g, b);
    const float sum = max + min;
    luminance = sum / 510.0f;
    hlsValid = true;
    if (max == min) {
        saturation = 0.0f;
        hue = 0.0f;
        return;
    }
    const float delta = max - min;
    saturation = luminance <= 0.5f ? delta / sum : delta / (510.0f - sum);
    const float rc = (max - r) / delta, gc = (max - g) / delta, bc = (max - b) / delta;
    // Where two channels share the maximum, the later test wins.
    if (r == max)
        hue = (bc + 6.0f - gc) * 60.0f;
    if (g == max)
        hue = (2.0f + rc - bc) * 60.0f;
    if (b == max)
        hue = (4.0f + gc - rc) * 60.0f;
    if (hue > 360.0f)
        hue -= 360.0f;
}

void CHlsColor::UpdateRgb()
{
    if (rgbValid)
        return;
    if (saturation == 0.0f) {
        red = green = blue = ChannelByte(luminance);
    } else {
        const float m2 = luminance <= 0.5f ? luminance * (1.0f + saturation)
                                           : luminance + saturation - luminance * saturation;
        const float m1 = 2.0f * luminance - m2;
        red = HueToChannel(m1, m2, hue + 120.0f);
        green = HueToChannel(m1, m2, hue);
        blue = HueToChannel(m1, m2, hue - 120.0f);
    }
    rgbValid = true;
}

uint8_t HueToChannel(float m1, float m2, float hue)
{
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    float value = m1;
    if (hue < 60.0f)
        value = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        value = m2;
    else if (hue < 240.0f)
        value = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    return ChannelByte(value);
}
