#pragma once
#include <string>

// Identities of the desktop's identity stand-ins: one random secret per machine and user,
// kept in the user's data directory, from which each stand-in derives its own stable ids.
namespace LocalIdentity
{
// 64 lower-case hexadecimal digits: SHA-256 of the purpose and the local secret. The same
// purpose gives the same id on this machine for this user, from one run to the next.
std::string StableId(const std::string& i_Purpose);
// Where the secret lives; "" (the default) means <KeyValueStore::DefaultDirectory()>/identity.json.
void UseFile(const std::string& i_FilePath);
}
