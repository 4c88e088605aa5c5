#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 4096
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>

Texture::Texture(int i_Width, int i_Height)
    : m_Width(std::max(i_Width, 0)), m_Height(std::max(i_Height, 0)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4u, 0)
{
}

std::shared_ptr<Texture> Texture::Decode(std::string_view i_Encoded, std::string* o_Error)
{
    auto fail = [&](const std::string& i_Reason) -> std::shared_ptr<Texture> {
        if (o_Error)
            *o_Error = i_Reason;
        return nullptr;
    };
    if (i_Encoded.empty())
        return fail("no image data");
    if (i_Encoded.size() > kMaxEncodedBytes)
        return fail("image data too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(i_Encoded.data());
    const int length = static_cast<int>(i_Encoded.size());
    int width = 0, height = 0, channels = 0;
    // Checks the size from the header before any pixel memory is taken.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(std::string("cannot decode image: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return fail("image dimensions too large");
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr)
        return fail(std::string("cannot decode image: ") + stbi_failure_reason());
    auto texture = std::make_shared<Texture>(width, height);
    // The file stores the top row first; ours is the bottom row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4u;
    for (int y = 0; y < height; ++y)
        std::memcpy(texture->m_Pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                    pixels + static_cast<size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(pixels);
    return texture;
}

size_t Texture::Offset(int i_X, int i_Y) const
{
    const int x = std::clamp(i_X, 0, m_Width - 1);
    const int y = std::clamp(i_Y, 0, m_Height - 1);
    return (static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4u;
}

Color Texture::GetPixel(int i_X, int i_Y) const
{
    if (m_Pixels.empty())
        return Color::clear();
    const uint8_t* p = m_Pixels.data() + Offset(i_X, i_Y);
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int i_X, int i_Y, const Color& i_Color)
{
    if (i_X < 0 || i_Y < 0 || i_X >= m_Width || i_Y >= m_Height)
        return;
    auto toByte = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint8_t* p = m_Pixels.data() + Offset(i_X, i_Y);
    p[0] = toByte(i_Color.r);
    p[1] = toByte(i_Color.g);
    p[2] = toByte(i_Color.b);
    p[3] = toByte(i_Color.a);
}
