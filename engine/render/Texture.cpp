#include "engine/render/Texture.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace
{
// Decoding is refused past these before any pixel memory is taken: the sizes come from the
// picture's header. Progressive JPEGs can ask for any number of scans, each a pass over the
// whole picture, so their count is bounded too.
constexpr int kMaxJpegScans = 256;
constexpr long kMaxJpegWorkBytes = 256L * 1024L * 1024L;

bool HasPrefix(std::string_view i_Bytes, std::string_view i_Prefix) { return i_Bytes.substr(0, i_Prefix.size()) == i_Prefix; }

bool DimensionsFit(uint64_t i_Width, uint64_t i_Height)
{
    return i_Width > 0 && i_Height > 0 && i_Width <= static_cast<uint64_t>(Texture::kMaxDimension) &&
           i_Height <= static_cast<uint64_t>(Texture::kMaxDimension);
}

// o_Pixels receives RGBA rows, bottom row first; false with the reason in o_Error.
bool DecodePng(std::string_view i_Bytes, int& o_Width, int& o_Height, std::vector<uint8_t>& o_Pixels, std::string& o_Error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, i_Bytes.data(), i_Bytes.size()))
    {
        o_Error = std::string("cannot decode image: ") + image.message;
        return false;
    }
    if (!DimensionsFit(image.width, image.height))
    {
        png_image_free(&image);
        o_Error = "image dimensions too large";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    o_Width = static_cast<int>(image.width);
    o_Height = static_cast<int>(image.height);
    o_Pixels.assign(PNG_IMAGE_SIZE(image), 0);
    // A negative stride writes the rows bottom first, as a texture keeps them.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, o_Pixels.data(), stride, nullptr))
    {
        o_Error = std::string("cannot decode image: ") + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr i_Info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(i_Info->err);
    (*i_Info->err->format_message)(i_Info, errors->message);
    std::longjmp(errors->escape, 1);
}

void JpegQuiet(j_common_ptr) {}

// Warnings (a cut file, damaged data) stop the decode: the decoder would fill what is missing
// with grey and call it a picture.
void JpegWarning(j_common_ptr i_Info, int i_Level)
{
    if (i_Level < 0)
        JpegFail(i_Info);
}

void JpegProgress(j_common_ptr i_Info)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(i_Info);
    if (info->input_scan_number > kMaxJpegScans)
    {
        auto* errors = reinterpret_cast<JpegErrors*>(i_Info->err);
        std::snprintf(errors->message, sizeof(errors->message), "too many scans");
        std::longjmp(errors->escape, 1);
    }
}

// The decoder's state lives in one block handed by pointer, so nothing in the frame that
// sets the jump point changes after it.
struct JpegJob
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    jpeg_progress_mgr progress;
    unsigned char* pixels = nullptr; // width * height * 4, owned by the caller
    bool sizeRefused = false;
    int width = 0;
    int height = 0;
};

// Runs the decoder in two calls: the header (sizes only), then the pixels into i_Job->pixels.
bool RunJpeg(JpegJob* io_Job, std::string_view i_Bytes, bool i_Pixels)
{
    j_decompress_ptr info = &io_Job->info;
    if (setjmp(io_Job->errors.escape))
        return false;
    if (!i_Pixels)
    {
        jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(i_Bytes.data()), static_cast<unsigned long>(i_Bytes.size()));
        jpeg_read_header(info, TRUE);
        io_Job->width = static_cast<int>(std::min<JDIMENSION>(info->image_width, Texture::kMaxDimension + 1));
        io_Job->height = static_cast<int>(std::min<JDIMENSION>(info->image_height, Texture::kMaxDimension + 1));
        return true;
    }
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    if (static_cast<int>(info->output_width) != io_Job->width || static_cast<int>(info->output_height) != io_Job->height ||
        info->output_components != 4)
    {
        io_Job->sizeRefused = true;
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(io_Job->width) * 4u;
    while (info->output_scanline < info->output_height)
    {
        // The file stores the top row first; ours is the bottom row first.
        JSAMPROW row = io_Job->pixels + static_cast<size_t>(io_Job->height - 1 - static_cast<int>(info->output_scanline)) * rowBytes;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

bool DecodeJpeg(std::string_view i_Bytes, int& o_Width, int& o_Height, std::vector<uint8_t>& o_Pixels, std::string& o_Error)
{
    auto job = std::make_unique<JpegJob>();
    job->info.err = jpeg_std_error(&job->errors.manager);
    job->errors.manager.error_exit = JpegFail;
    job->errors.manager.output_message = JpegQuiet;
    job->errors.manager.emit_message = JpegWarning;
    job->errors.message[0] = '\0';
    jpeg_create_decompress(&job->info);
    job->info.mem->max_memory_to_use = kMaxJpegWorkBytes;
    job->progress.progress_monitor = JpegProgress;
    job->info.progress = &job->progress;

    bool ok = RunJpeg(job.get(), i_Bytes, false);
    if (ok && !DimensionsFit(static_cast<uint64_t>(job->width), static_cast<uint64_t>(job->height)))
    {
        jpeg_destroy_decompress(&job->info);
        o_Error = "image dimensions too large";
        return false;
    }
    if (ok)
    {
        o_Pixels.assign(static_cast<size_t>(job->width) * static_cast<size_t>(job->height) * 4u, 0);
        job->pixels = o_Pixels.data();
        ok = RunJpeg(job.get(), i_Bytes, true);
    }
    jpeg_destroy_decompress(&job->info);
    if (!ok)
    {
        o_Error = job->sizeRefused ? "image dimensions too large" : std::string("cannot decode image: ") + job->errors.message;
        return false;
    }
    o_Width = job->width;
    o_Height = job->height;
    return true;
}
}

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
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    bool ok = false;
    if (HasPrefix(i_Encoded, "\x89PNG\r\n\x1a\n"))
        ok = DecodePng(i_Encoded, width, height, pixels, error);
    else if (HasPrefix(i_Encoded, "\xFF\xD8\xFF"))
        ok = DecodeJpeg(i_Encoded, width, height, pixels, error);
    else
        error = "cannot decode image: neither PNG nor JPEG";
    if (!ok)
        return fail(error);
    auto texture = std::make_shared<Texture>(0, 0);
    texture->m_Width = width;
    texture->m_Height = height;
    texture->m_Pixels = std::move(pixels);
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
