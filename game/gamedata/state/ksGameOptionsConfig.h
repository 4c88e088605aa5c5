/*
 * Holds the developer switches and local server settings as plain values with a getter and setter
 * each. Load builds an instance from a JSON resource, and the initialisers at the bottom are what
 * remains for members the record leaves out. Setters change only the instance in memory; nothing
 * here writes back to the resource.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The developer options of a build as configured: a record of data/ that the bootstrap copies
// into ksGameOptions at start-up.
class ksGameOptionsConfig
{
public:
    bool debugMode() const { return m_DebugMode; }
    void SetDebugMode(bool i_Value) { m_DebugMode = i_Value; }
    bool forceCustomId() const { return m_ForceCustomId; }
    void SetForceCustomId(bool i_Value) { m_ForceCustomId = i_Value; }
    const std::string& forcedCustomId() const { return m_ForcedCustomId; }
    void SetForcedCustomId(std::string i_Value) { m_ForcedCustomId = std::move(i_Value); }
    bool uploadReplayLogic() const { return m_UploadReplayLogic; }
    void SetUploadReplayLogic(bool i_Value) { m_UploadReplayLogic = i_Value; }
    bool sendGAEvents() const { return m_SendGAEvents; }
    void SetSendGAEvents(bool i_Value) { m_SendGAEvents = i_Value; }
    bool printGAEvents() const { return m_PrintGAEvents; }
    void SetPrintGAEvents(bool i_Value) { m_PrintGAEvents = i_Value; }
    bool sendAdjustEvents() const { return m_SendAdjustEvents; }
    void SetSendAdjustEvents(bool i_Value) { m_SendAdjustEvents = i_Value; }
    bool printAdjustEvents() const { return m_PrintAdjustEvents; }
    void SetPrintAdjustEvents(bool i_Value) { m_PrintAdjustEvents = i_Value; }
    bool useAssetBundleLocalServer() const { return m_UseAssetBundleLocalServer; }
    void SetUseAssetBundleLocalServer(bool i_Value) { m_UseAssetBundleLocalServer = i_Value; }
    const std::string& localServerAddress() const { return m_LocalServerAddress; }
    void SetLocalServerAddress(std::string i_Value) { m_LocalServerAddress = std::move(i_Value); }
    const std::string& localServerPort() const { return m_LocalServerPort; }
    void SetLocalServerPort(std::string i_Value) { m_LocalServerPort = std::move(i_Value); }

    // Load does not use this path on its own; the caller passes it in.
    static inline const std::string s_ResourcePath = "Config/ksGameOptionsConfig";

    // Nothing when the record is missing or not a JSON object; members that are missing or of
    // another kind keep the record's defaults.
    static std::optional<ksGameOptionsConfig> Load(std::string_view i_Path);

private:
    // The one switch that starts as true: a record without this key gives a config in debug mode,
    // so turning it off takes an explicit false.
    bool m_DebugMode = true;
    bool m_ForceCustomId = false;
    std::string m_ForcedCustomId;
    bool m_UploadReplayLogic = false;
    bool m_SendGAEvents = false;
    bool m_PrintGAEvents = false;
    bool m_SendAdjustEvents = false;
    bool m_PrintAdjustEvents = false;
    bool m_UseAssetBundleLocalServer = false;
    // Loopback, so the address refers to the device itself until a record or setter replaces it.
    // The port has no such default and starts empty.
    std::string m_LocalServerAddress = "127.0.0.1";
    std::string m_LocalServerPort;
};
