#pragma once
#include "game/backend/cloud/CloudScriptRevision.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Which revision of the cloud code a build asks the back end to run; a record of data/.
class ksPlayFabManagerConfig
{
public:
    // Nothing when the record is missing or not a JSON object. A missing or unknown revision
    // reads Live, a missing specific revision 0.
    static std::optional<ksPlayFabManagerConfig> Load(std::string_view i_Path);

    CloudScriptRevision cloudScriptRevision() const { return m_CloudScriptRevision; }
    int32_t cloudScriptSpecificRevision() const { return m_CloudScriptSpecificRevision; }

private:
    CloudScriptRevision m_CloudScriptRevision = CloudScriptRevision::Live;
    int32_t m_CloudScriptSpecificRevision = 0;
};
