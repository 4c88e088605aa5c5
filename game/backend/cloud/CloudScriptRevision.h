#pragma once

// Which revision of the cloud code the service runs for a call.
enum class CloudScriptRevision : int
{
    Live = 0,
    Latest = 1,
    Specific = 2,
};
