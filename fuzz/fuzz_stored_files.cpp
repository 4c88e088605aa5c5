// The key-value store's file and the settings file as found on disk.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/settings/DxGameSettingsImpl.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    static const std::filesystem::path s_Dir = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        auto dir = std::filesystem::temp_directory_path() / ("ks_fuzz_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const std::string text(reinterpret_cast<const char*>(i_Data), i_Size);
    (void)DxGameSettingsImpl::Decode(text);

    const std::string path = (s_Dir / "prefs.json").string();
    std::filesystem::remove(path + ".corrupt");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // Loading only: a save would fsync on every run.
    KeyValueStore store(path);
    (void)store.GetString("a");
    return 0;
}
