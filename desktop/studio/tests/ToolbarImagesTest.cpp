// The toolbar images' colour arithmetic on the host: the disabled look's
// pixels, the hue-luminance-saturation conversion, darkening, one-colour
// fills and a chain whose processor enlarges the image.
#include "HlsColor.h"
#include "PixelProcessors.h"

#include <gtest/gtest.h>

#include <string.h>

#include <vector>

namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

std::vector<uint8_t> PixelsOf(const std::vector<Rgb>& row)
{
    std::vector<uint8_t> pixels;
    for (const Rgb& c : row) {
        const uint8_t pixel[] = {static_cast<uint8_t>(c.blue), static_cast<uint8_t>(c.green),
                                 static_cast<uint8_t>(c.red), 0};
        pixels.insert(pixels.end(), pixel, pixel + 4);
    }
    return pixels;
}

Rgb PixelAt(const std::vector<uint8_t>& pixels, size_t index)
{
    return {pixels[index * 4 + 2], pixels[index * 4 + 1], pixels[index * 4]};
}

const ColorRef kButtonFace = 0xC8D0D4; // RGB(212, 208, 200)
const ColorRef kWhite = 0xFFFFFF;

// Held against the figures of the disabled look: the mask colour turns a
// mid gray, black and mid gray are lightened, white and the button face
// stay.
TEST(ToolbarImages, DisabledLookPixels)
{
    const struct {
        Rgb source, grayed, disabled;
    } rows[] = {
        {{255, 0, 255}, {102, 102, 102}, {162, 162, 162}},
        {{0, 0, 0}, {0, 0, 0}, {60, 60, 60}},
        {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        {{128, 128, 128}, {128, 128, 128}, {188, 188, 188}},
        {{212, 208, 200}, {212, 208, 200}, {212, 208, 200}},
    };
    std::vector<Rgb> sources;
    for (const auto& row : rows)
        sources.push_back(row.source);
    const std::vector<uint8_t> pixels = PixelsOf(sources);
    const PixelSize size = {static_cast<int>(sources.size()), 1};

    CImageGrayer grayer;
    grayer.SetSkipColor(212, 208, 200);
    ProcessedImage grayed, disabled;
    ASSERT_TRUE(RunProcessorChain({&grayer}, pixels.data(), size, kWhite, grayed));
    DisabledLook look(kButtonFace);
    ASSERT_TRUE(RunProcessorChain(look.Chain(), pixels.data(), size, kWhite, disabled));
    ASSERT_EQ(pixels.size(), disabled.pixels.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        EXPECT_EQ(rows[i].grayed, PixelAt(grayed.pixels, i)) << "source " << rows[i].source;
        EXPECT_EQ(rows[i].disabled, PixelAt(disabled.pixels, i)) << "source " << rows[i].source;
    }
    // The button face passes whole, its fourth byte included.
    EXPECT_EQ(0, memcmp(&pixels[16], &disabled.pixels[16], 4));
}

TEST(ToolbarImages, HueLuminanceSaturation)
{
    const struct {
        ColorRef colour;
        float hue;
    } rows[] = {
        {0x0000FF, 360.0f}, // red
        {0x00FF00, 120.0f}, // green
        {0xFF0000, 240.0f}, // blue
        {0x00FFFF, 60.0f},  // yellow
    };
    for (const auto& row : rows) {
        CHlsColor colour(row.colour);
        colour.UpdateHls();
        EXPECT_FLOAT_EQ(row.hue, colour.hue) << std::hex << row.colour;
        EXPECT_FLOAT_EQ(1.0f, colour.saturation) << std::hex << row.colour;
        EXPECT_FLOAT_EQ(0.5f, colour.GetLuminance()) << std::hex << row.colour;
        colour.SetLuminance(0.5f);
        EXPECT_FALSE(colour.rgbValid);
        EXPECT_EQ(Rgb({static_cast<int>(row.colour & 0xFF), static_cast<int>(row.colour >> 8 & 0xFF),
                       static_cast<int>(row.colour >> 16)}),
                  Rgb({colour.GetRed(), colour.GetGreen(), colour.GetBlue()}))
            << std::hex << row.colour;
    }
    // A hue one turn outside 0 to 360 is taken back into it.
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, 30.0f), HueToChannel(0.0f, 1.0f, 390.0f));
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, 200.0f), HueToChannel(0.0f, 1.0f, -160.0f));
    EXPECT_EQ(127, HueToChannel(0.0f, 1.0f, 30.0f));
}

// A negative amount darkens down to luminance 0; a pixel there already,
// like white under a positive amount, comes out unchanged.
TEST(ToolbarImages, DarkeningStopsAtZero)
{
    const std::vector<Rgb> sources = {{128, 128, 128}, {10, 10, 10}, {0, 0, 0}, {255, 0, 0}};
    const std::vector<uint8_t> pixels = PixelsOf(sources);
    CImageHigh darker(-0.08f);
    ProcessedImage result;
    ASSERT_TRUE(RunProcessorChain({&darker}, pixels.data(), {4, 1}, 0, result));
    EXPECT_EQ(Rgb({107, 107, 107}), PixelAt(result.pixels, 0));
    EXPECT_EQ(Rgb({0, 0, 0}), PixelAt(result.pixels, 1));
    EXPECT_EQ(Rgb({0, 0, 0}), PixelAt(result.pixels, 2));
    const Rgb red = PixelAt(result.pixels, 3);
    EXPECT_LT(red.red, 255);
    EXPECT_EQ(0, red.green);
    EXPECT_EQ(0, red.blue);
}

TEST(ToolbarImages, OneColourFillsStayInsideTheBuffer)
{
    const struct {
        ColorRef colour;
        uint8_t pixel[4];
    } rows[] = {
        {0, {0, 0, 0, 0}},
        {0xFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x00C8D0D4, {0xC8, 0xD0, 0xD4, 0}},
        {0x00010203, {0x01, 0x02, 0x03, 0}},
    };
    const int width = 7, height = 5;
    for (const auto& row : rows) {
        // Guard bytes on both sides show a fill that runs over.
        std::vector<uint8_t> buffer(width * height * 4 + 8, 0xAB);
        ASSERT_TRUE(FillPixels32(buffer.data() + 4, width, height, row.colour));
        for (int i = 0; i < width * height; ++i)
            ASSERT_EQ(0, memcmp(row.pixel, &buffer[4 + i * 4], 4))
                << std::hex << row.colour << " pixel " << std::dec << i;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(0xAB, buffer[i]) << std::hex << row.colour;
            EXPECT_EQ(0xAB, buffer[buffer.size() - 1 - i]) << std::hex << row.colour;
        }
    }
    EXPECT_FALSE(FillPixels32(nullptr, 1, 1, 0));
}

// A processor that doubles the image's width: the chain sizes its buffers
// by the largest image met, and the next processor works on the larger one.
class Widener : public C32BitImageProcessor {
public:
    PixelSize GetOutputSize(int width, int height) const override { return {2 * width, height}; }
    bool TransformPixels(const uint8_t* source, int sourceWidth, int sourceHeight,
                         uint8_t* destination, int, int) override
    {
        for (int i = 0; i < sourceWidth * sourceHeight; ++i) {
            memcpy(destination + 8 * i, source + 4 * i, 4);
            memcpy(destination + 8 * i + 4, source + 4 * i, 4);
        }
        return true;
    }
};

TEST(ToolbarImages, AChainFollowsTheSizesOfItsProcessors)
{
    const std::vector<uint8_t> pixels = PixelsOf({{255, 0, 255}, {0, 0, 0}, {10, 20, 30}, {1, 1, 1}});
    Widener widen;
    CImageGrayer grayer;
    C32BitImageProcessor copy;
    ProcessedImage result;
    ASSERT_TRUE(RunProcessorChain({&widen, &grayer, &widen, &copy}, pixels.data(), {2, 2}, kWhite,
                                  result));
    EXPECT_EQ(8, result.size.width);
    EXPECT_EQ(2, result.size.height);
    ASSERT_EQ(8u * 2u * 4u, result.pixels.size());
    const Rgb gray = {102, 102, 102};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gray, PixelAt(result.pixels, i)) << "pixel " << i;
    EXPECT_EQ(Rgb({18, 18, 18}), PixelAt(result.pixels, 8));

    ProcessedImage unchanged;
    ASSERT_TRUE(RunProcessorChain({}, pixels.data(), {2, 2}, kWhite, unchanged));
    EXPECT_EQ(pixels, unchanged.pixels);
    EXPECT_FALSE(RunProcessorChain({&grayer}, pixels.data(), {0, 2}, kWhite, unchanged));
}

} // namespace
