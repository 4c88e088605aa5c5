/*
 * Packs a text into a Base64 ZIP and unpacks such a text again, with libzip working on memory
 * buffers instead of files. Zip adds the text to a new archive, closes it so that libzip writes
 * the bytes, then reads them back and encodes them. Unzip decodes, opens the bytes as an archive
 * and passes each file entry through ReadEntry and AppendEntryText under one shared size limit.
 * Errors end in Fail, and the unique_ptr wrappers release the libzip handles while the exception
 * unwinds.
 */
#include "game/core/zip/ZipUtils.h"

#include "base/Base64.h"
#include "base/Unicode.h"

#include <zip.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct ArchiveCloser
{
    // Discarding drops the archive without writing it, which is what an exception before zip_close
    // needs.
    void operator()(zip_t* i_Archive) const { zip_discard(i_Archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* i_File) const { zip_fclose(i_File); }
};
struct SourceFreer
{
    void operator()(zip_source_t* i_Source) const { zip_source_free(i_Source); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;

[[noreturn]] void Fail(const std::string& i_What) { throw ZipException("[ZipUtils] " + i_What); }

void AppendUtf32(std::string& o_Text, std::string_view i_Bytes, bool i_BigEndian)
{
    // One to three bytes left over at the end are ignored.
    for (size_t i = 0; i + 3 < i_Bytes.size(); i += 4)
    {
        uint32_t u = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            // The most significant byte is taken first in either order: little-endian 41 00 00 00
            // is read from index 3 down to 0 and gives U+0041.
            const uint32_t byte = static_cast<uint8_t>(i_Bytes[i + (i_BigEndian ? k : 3 - k)]);
            u = u << 8 | byte;
        }
        Utf8::Append(o_Text, u);
    }
}

// An entry's bytes as text: UTF-8 unless a byte-order mark says otherwise; the mark is dropped.
void AppendEntryText(std::string& o_Text, std::string_view i_Bytes)
{
    // The UTF-32 little-endian mark must be tested before the UTF-16 one, because FF FE 00 00 also
    // starts with FF FE. The marks with zero bytes need an explicit length: read as a C string, 00
    // 00 FE FF would be empty and match every entry.
    if (i_Bytes.starts_with("\xEF\xBB\xBF"))
        o_Text.append(i_Bytes.substr(3));
    else if (i_Bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4)))
        AppendUtf32(o_Text, i_Bytes.substr(4), false);
    else if (i_Bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4)))
        AppendUtf32(o_Text, i_Bytes.substr(4), true);
    else if (i_Bytes.starts_with("\xFF\xFE"))
        Utf16::AppendAsUtf8(o_Text, i_Bytes.substr(2), false);
    else if (i_Bytes.starts_with("\xFE\xFF"))
        Utf16::AppendAsUtf8(o_Text, i_Bytes.substr(2), true);
    else
        o_Text.append(i_Bytes);
}

std::string ErrorText(zip_t* i_Archive)
{
    const char* text = zip_strerror(i_Archive);
    return text != nullptr ? text : "unknown error";
}

// Reads one entry, refusing it once the contents would pass i_Budget bytes.
std::string ReadEntry(zip_t* i_Archive, zip_uint64_t i_Index, const zip_stat_t& i_Stat, size_t i_Budget)
{
    EntryPtr entry(zip_fopen_index(i_Archive, i_Index, 0));
    if (!entry)
        Fail("entry cannot be opened: " + ErrorText(i_Archive));
    std::string bytes;
    // Unzip has already refused a declared size above the budget, so this reservation stays within
    // it.
    if (i_Stat.valid & ZIP_STAT_SIZE)
        bytes.reserve(static_cast<size_t>(i_Stat.size));
    char chunk[64 * 1024];
    for (;;)
    {
        const zip_int64_t got = zip_fread(entry.get(), chunk, sizeof(chunk));
        if (got < 0)
        {
            const zip_error_t* error = zip_file_get_error(entry.get());
            Fail(std::string("entry is damaged: ") + (error ? zip_error_strerror(const_cast<zip_error_t*>(error)) : "read error"));
        }
        if (got == 0)
            break;
        // The bytes really unpacked are counted here, since the declared size may be absent or
        // wrong.
        if (bytes.size() + static_cast<size_t>(got) > i_Budget)
            Fail("archive contents exceed the size limit");
        bytes.append(chunk, static_cast<size_t>(got));
    }
    // Closing by hand makes the error code visible; release() keeps the deleter from closing the
    // entry a second time.
    if (zip_fclose(entry.release()) != 0)
        Fail("entry is damaged");
    return bytes;
}
}

std::string ZipUtils::Zip(std::string_view i_Text)
{
    if (i_Text.empty())
        return "";
    zip_error_t error;
    zip_error_init(&error);
    // With no initial data this is an empty buffer, into which libzip writes the finished archive.
    SourcePtr memory(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!memory)
        Fail("cannot create the archive buffer");
    ArchivePtr archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error));
    if (!archive)
    {
        // The message is copied first, because zip_error_fini may free the string it comes from.
        const std::string what = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail("cannot create the archive: " + what);
    }
    // The archive takes a reference of its own; ours keeps the bytes readable after closing.
    zip_source_keep(memory.get());

    // The 0 tells libzip not to free the data, and it makes no copy either: the bytes behind
    // i_Text must stay alive until zip_close, which reads and compresses them.
    zip_source_t* content = zip_source_buffer(archive.get(), i_Text.data(), i_Text.size(), 0);
    if (content == nullptr)
        Fail("cannot add the entry: " + ErrorText(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), "replay", content, 0);
    if (index < 0)
    {
        // zip_file_add takes over the source only when it succeeds; after a failure it must be
        // freed here.
        zip_source_free(content);
        Fail("cannot add the entry: " + ErrorText(archive.get()));
    }
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0)
        Fail("cannot set the compression: " + ErrorText(archive.get()));
    // A failed close leaves the archive open, so the pointer still owns it and discards it.
    if (zip_close(archive.get()) != 0)
        Fail("cannot write the archive: " + ErrorText(archive.get()));
    (void)archive.release(); // zip_close freed it

    if (zip_source_open(memory.get()) != 0)
        Fail("cannot read the archive buffer");
    std::string bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(memory.get(), &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        bytes.resize(static_cast<size_t>(stat.size));
    // The buffer was sized from the source's stat, so a read of any other length counts as a
    // failure.
    const zip_int64_t got = zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    if (got < 0 || static_cast<size_t>(got) != bytes.size())
        Fail("cannot read the archive buffer");
    return Base64::Encode(bytes);
}

std::string ZipUtils::Unzip(std::string_view i_EncodedText)
{
    // An archive is never larger than its contents by much; the same limit bounds both.
    std::optional<std::vector<uint8_t>> decoded = Base64::Decode(i_EncodedText, s_MaxUnpackedBytes);
    if (!decoded)
        Fail("text is not valid Base64 or is too large");

    zip_error_t error;
    zip_error_init(&error);
    // The source borrows the decoded bytes. They are declared before the archive and so are
    // destroyed after it.
    SourcePtr memory(zip_source_buffer_create(decoded->data(), decoded->size(), 0, &error));
    if (!memory)
        Fail("cannot read the archive buffer");
    ArchivePtr archive(zip_open_from_source(memory.get(), ZIP_RDONLY, &error));
    if (!archive)
    {
        const std::string what = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail("not a ZIP archive: " + what);
    }
    (void)memory.release(); // owned by the archive from here on

    std::string text;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0)
            Fail("entry cannot be read: " + ErrorText(archive.get()));
        if ((stat.valid & ZIP_STAT_NAME) && stat.name != nullptr)
        {
            const std::string_view name(stat.name);
            if (!name.empty() && name.back() == '/')
                continue; // a directory holds no text
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            Fail("entry needs a password");
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
            Fail("entry uses an unsupported compression method");
        // The subtraction cannot wrap, because the check after each entry keeps the text within
        // the limit. With 10 MiB already unpacked, the next entry may hold 6 MiB.
        const size_t budget = s_MaxUnpackedBytes - text.size();
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > budget)
            Fail("archive contents exceed the size limit");
        AppendEntryText(text, ReadEntry(archive.get(), index, stat, budget));
        // Converting to UTF-8 can lengthen an entry that fitted its budget: a UTF-16 unit of two
        // bytes may need three, so 12 MiB can become 18 MiB.
        if (text.size() > s_MaxUnpackedBytes)
            Fail("archive contents exceed the size limit");
    }
    return text;
}
