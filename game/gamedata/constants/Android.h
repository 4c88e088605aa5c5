#pragma once
#include "game/gamedata/constants/ReleaseSettings.h"

#include <string>

namespace Kestrune
{
// Signing settings of the Android build, from the release settings; nothing at run time uses them.
class Android
{
public:
    static const std::string& keyStorePass() { return ReleaseSettings::Get("Android", "key_store_pass"); }
    static const std::string& keyAliasName() { return ReleaseSettings::Get("Android", "key_alias_name"); }
    static const std::string& keyAliasPass() { return ReleaseSettings::Get("Android", "key_alias_pass"); }
};
}
