#pragma once
#include <filesystem>
#include <string>

// Removes a test's database file with the WAL and shared-memory files SQLite keeps beside it.
inline void RemoveDatabaseFiles(const std::filesystem::path& i_Path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(i_Path.string() + suffix);
}
