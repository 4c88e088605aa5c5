#pragma once
#include <string>

// The device's key chain: text values by text key that last across runs, kept apart from the
// preferences in <KeyValueStore::DefaultDirectory()>/keychain.json, readable by the user only.
// Values are never written to the log.
namespace KeyChain
{
std::string Get(const std::string& i_Key);
void Set(const std::string& i_Key, const std::string& i_Value);
void Delete(const std::string& i_Key);
// Another file (tests); "" goes back to the default one.
void UseFile(const std::string& i_FilePath);
}
