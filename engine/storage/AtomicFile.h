#pragma once
#include <string>
#include <string_view>

// Replaces a file so that a crash leaves either the old content or the new, never half of
// it: the bytes go to "<path>.tmp", are flushed to disk, renamed over the file, and the
// folder is flushed so the rename itself is durable. Missing folders are created. On
// failure the temporary file is removed, the old file is untouched, and o_Error (when
// given) says which step failed and why.
bool WriteFileAtomically(const std::string& i_Path, std::string_view i_Bytes, std::string* o_Error = nullptr,
                         unsigned i_Mode = 0600);
