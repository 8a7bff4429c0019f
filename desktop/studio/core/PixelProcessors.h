// The toolbar's image processing without windows: pixel buffers of 32-bit
// pixels (blue, green, red and a fourth byte, rows top to bottom, width x 4
// bytes each), processors that turn one buffer into another, and a chain of
// them run over an image.
#pragma once

#include <DeviceSettings.h> // ColorRef

#include <stdint.h>

#include <vector>

struct PixelSize {
    int width;
    int height;
};

class C32BitImageProcessor {
public:
    virtual ~C32BitImageProcessor() = default;

    // Every processor here keeps the input's size.
    virtual PixelSize GetOutputSize(int width, int height) const { return {width, height}; }
    // Writes the destination from the source; false on failure. This one
    // copies the destination's size in pixels from the source.
    virtual bool TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                                 uint8_t* destination, int destinationWidth,
                                 int destinationHeight);

    // Pixels of this colour pass every processor unchanged.
    void SetSkipColor(int red, int green, int blue);
    bool IsSkipColor(const uint8_t* pixel) const;

protected:
    bool m_skip = false;
    int m_skipRed = 0, m_skipGreen = 0, m_skipBlue = 0;
};

// Gray: (3 red + 6 green + blue) / 10 in every channel, fourth byte 0.
class CImageGrayer : public C32BitImageProcessor {
public:
    bool TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                         uint8_t* destination, int destinationWidth,
                         int destinationHeight) override;
};

// Lightens (a positive amount) or darkens (negative) each pixel's luminance
// by the amount, up to 1 or down to 0; the fourth byte is left as it was.
class CImageHigh : public C32BitImageProcessor {
public:
    explicit CImageHigh(float amount) : m_amount(amount) {}
    bool TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                         uint8_t* destination, int destinationWidth,
                         int destinationHeight) override;

private:
    float m_amount;
};

// Fills width x height pixels with one colour, by copies that double the
// filled part. False for a missing buffer.
bool FillPixels32(uint8_t* pixels, int width, int height, ColorRef colour);

// Runs the processors in order over the image, each on the previous one's
// output, each output first filled with the background colour. The result
// holds the last output's pixels. False when a processor fails or the
// image is empty.
struct ProcessedImage {
    std::vector<uint8_t> pixels;
    PixelSize size;
};
bool RunProcessorChain(const std::vector<C32BitImageProcessor*>& chain, const uint8_t* pixels,
                       PixelSize size, ColorRef background, ProcessedImage& result);

// The look of a disabled toolbar button: gray, then lightened three times
// by 0.08; pixels of the skip colour (the button face) stay as they are.
class DisabledLook {
public:
    explicit DisabledLook(ColorRef skipColour);
    DisabledLook(const DisabledLook&) = delete;
    DisabledLook& operator=(const DisabledLook&) = delete;

    const std::vector<C32BitImageProcessor*>& Chain() const { return m_chain; }

private:
    CImageGrayer m_grayer;
    CImageHigh m_lighter{0.08f};
    std::vector<C32BitImageProcessor*> m_chain;
};
