#pragma once
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An RGBA8 picture readable pixel by pixel, rows counted from the bottom.
class Texture
{
public:
    // Decoding refuses pictures larger than this, and encoded data longer than this.
    static constexpr int kMaxDimension = 4096;
    static constexpr size_t kMaxEncodedBytes = 32u * 1024u * 1024u;

    // A transparent black picture.
    Texture(int i_Width, int i_Height);

    // PNG or JPEG data; nothing (with the reason in o_Error) for anything else or past the limits.
    static std::shared_ptr<Texture> Decode(std::string_view i_Encoded, std::string* o_Error = nullptr);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // Coordinates outside the picture are clamped to its edge.
    Color GetPixel(int i_X, int i_Y) const;
    void SetPixel(int i_X, int i_Y, const Color& i_Color);
    // Four bytes per pixel, RGBA, bottom row first.
    const std::vector<uint8_t>& rawPixels() const { return m_Pixels; }

    std::string name;

private:
    size_t Offset(int i_X, int i_Y) const;

    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};
