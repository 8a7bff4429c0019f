#include "PixelProcessors.h"

#include "HlsColor.h"

#include <string.h>

namespace {

const size_t kPixelBytes = 4;

size_t BytesOf(PixelSize size)
{
    if (size.width <= 0 || size.height <= 0)
        return 0;
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * kPixelBytes;
}

// Doubles the filled first part of a run until the run is full.
void FillByDoubling(uint8_t* run, size_t filled, size_t total)
{
    while (filled < total) {
        const size_t copy = filled < total - filled ? filled : total - filled;
        memcpy(run + filled, run, copy);
        filled += copy;
    }
}

// Each pixel of the source into the same place of the destination (both of
// the source's size): skip-coloured ones copied whole, the others by the
// transform.
template <typename Transform>
bool TransformEachPixel(const C32BitImageProcessor& processor, const uint8_t* source,
                        PixelSize size, uint8_t* destination, Transform transform)
{
    if (!source || !destination)
        return false;
    const size_t bytes = BytesOf(size);
    for (size_t at = 0; at < bytes; at += kPixelBytes) {
        if (processor.IsSkipColor(source + at))
            memcpy(destination + at, source + at, kPixelBytes);
        else
            transform(source + at, destination + at);
    }
    return true;
}

// Up to luminance 1 or down to 0 by the amount; a colour there already, or
// a zero amount, is left alone.
void Lighten(CHlsColor& colour, float amount)
{
    const float luminance = colour.GetLuminance();
    if (amount > 0.0f && luminance < 1.0f) {
        const float lighter = luminance + amount;
        colour.SetLuminance(lighter < 1.0f ? lighter : 1.0f);
    } else if (amount < 0.0f && luminance > 0.0f) {
        const float darker = luminance + amount;
        colour.SetLuminance(darker > 0.0f ? darker : 0.0f);
    }
}

} // namespace

bool C32BitImageProcessor::TransformPixels(const uint8_t* source, int, int,
                                           uint8_t* destination, int destinationWidth,
                                           int destinationHeight)
{
    if (!source || !destination)
        return false;
    memcpy(destination, source, BytesOf({destinationWidth, destinationHeight}));
    return true;
}

void C32BitImageProcessor::SetSkipColor(int red, int green, int blue)
{
    m_skipRed = red;
    m_skipGreen = green;
    m_skipBlue = blue;
    m_skip = true;
}

bool C32BitImageProcessor::IsSkipColor(const uint8_t* pixel) const
{
    return m_skip && pixel[2] == m_skipRed && pixel[1] == m_skipGreen && pixel[0] == m_skipBlue;
}

bool CImageGrayer::TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                                   uint8_t* destination, int, int)
{
    return TransformEachPixel(*this, source, {sourceWidth, sourceHeight}, destination,
                              [](const uint8_t* in, uint8_t* out) {
                                  const uint8_t gray =
                                      static_cast<uint8_t>((3 * in[2] + 6 * in[1] + in[0]) / 10);
                                  out[0] = out[1] = out[2] = gray;
                                  out[3] = 0;
                              });
}

bool CImageHigh::TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                                 uint8_t* destination, int, int)
{
    // One colour serves the whole run.
    CHlsColor colour;
    return TransformEachPixel(*this, source, {sourceWidth, sourceHeight}, destination,
                              [&](const uint8_t* in, uint8_t* out) {
                                  colour.SetRgb(in[2], in[1], in[0]);
                                  Lighten(colour, m_amount);
                                  out[2] = colour.GetRed();
                                  out[0] = colour.GetBlue();
                                  out[1] = colour.GetGreen();
                              });
}

bool FillPixels32(uint8_t* pixels, int width, int height, ColorRef colour)
{
    if (!pixels)
        return false;
    const size_t bytes = BytesOf({width, height});
    if (!bytes)
        return true;
    if (colour == 0 || colour == 0xFFFFFF || colour == 0xFFFFFFFF) {
        memset(pixels, colour ? 0xFF : 0, bytes);
        return true;
    }
    pixels[0] = static_cast<uint8_t>(colour >> 16);
    pixels[1] = static_cast<uint8_t>(colour >> 8);
    pixels[2] = static_cast<uint8_t>(colour);
    pixels[3] = 0;
    const size_t row = static_cast<size_t>(width) * kPixelBytes;
    FillByDoubling(pixels, kPixelBytes, row);
    FillByDoubling(pixels, row, bytes);
    return true;
}

bool RunProcessorChain(const std::vector<C32BitImageProcessor*>& chain, const uint8_t* pixels,
                       PixelSize size, ColorRef background, ProcessedImage& result)
{
    if (!pixels || !BytesOf(size))
        return false;
    std::vector<uint8_t> input(pixels, pixels + BytesOf(size));
    if (chain.empty()) {
        result = {input, size};
        return true;
    }
    // The largest size met through the chain, the image's own included,
    // sizes the output buffer.
    PixelSize largest = size, next = size;
    for (C32BitImageProcessor* processor : chain) {
        next = processor->GetOutputSize(next.width, next.height);
        largest = {next.width > largest.width ? next.width : largest.width,
                   next.height > largest.height ? next.height : largest.height};
    }
    std::vector<uint8_t> output(BytesOf(largest), 0);
    FillPixels32(output.data(), largest.width, largest.height, background);

    PixelSize inputSize = size;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) {
            // The previous output is this processor's input.
            if (BytesOf(inputSize) > input.size())
                input.assign(BytesOf(inputSize), 0);
            memcpy(input.data(), output.data(), BytesOf(inputSize));
            FillPixels32(output.data(), largest.width, largest.height, background);
        }
        const PixelSize outputSize = chain[i]->GetOutputSize(inputSize.width, inputSize.height);
        if (BytesOf(outputSize) > output.size()
            || !chain[i]->TransformPixels(input.data(), inputSize.width, inputSize.height,
                                          output.data(), outputSize.width, outputSize.height))
            return false;
        inputSize = outputSize;
    }
    output.resize(BytesOf(inputSize));
    result = {output, inputSize};
    return true;
}

DisabledLook::DisabledLook(ColorRef skipColour)
    : m_chain{&m_grayer, &m_lighter, &m_lighter, &m_lighter}
{
    const int red = skipColour & 0xFF, green = skipColour >> 8 & 0xFF, blue = skipColour >> 16 & 0xFF;
    m_grayer.SetSkipColor(red, green, blue);
    m_lighter.SetSkipColor(red, green, blue);
}
