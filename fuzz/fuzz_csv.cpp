// Localisation and configuration tables.
#include "game/core/text/CSVReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Hands the raw input to the CSV reader as a view, uncopied, and drops the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    (void)CSVReader::Read(std::string_view(reinterpret_cast<const char*>(i_Data), i_Size));
    return 0;
}
