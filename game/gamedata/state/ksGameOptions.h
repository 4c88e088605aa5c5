/*
 * Holds the run's option values in one singleton and offers two ways to reach them. Code that has
 * the instance uses the member getters and setters, while other code uses the static twins, which
 * look the instance up on each call. InitializeMain has to run before the twins are useful,
 * because they never create the service. Writes through a twin end in the same setter as direct
 * ones, so both routes see the same values.
 */
#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/gamedata/state/ksGameOptionsConfig.h"

#include <string>

// The developer options of this run, copied from the configuration record at start-up and
// changed at run time only by the login scene's developer controls; nothing is stored.
// The static twins read false or "" and ignore writes while the service does not exist.
class ksGameOptions : public Singleton<ksGameOptions>
{
public:
    // Makes the service if needed and copies every option from the record; no record changes nothing.
    static void InitializeMain(const ksGameOptionsConfig* i_Config);
    // A new option needs a line in this method as well as a member and accessors; otherwise it
    // keeps its default whatever the record says.
    void CopyFrom(const ksGameOptionsConfig& i_Config);

    bool debugMode() const { return m_DebugMode; }
    void SetDebugMode(bool i_Value) { m_DebugMode = i_Value; }
    // This switch and the id text are independent: setting one leaves the other as it was, so the
    // switch can be on while the id is empty.
    bool forceCustomId() const { return m_ForceCustomId; }
    void SetForceCustomId(bool i_Value) { m_ForceCustomId = i_Value; }
    // Returns a reference into the service, so a later setter call or CopyFrom changes what the
    // caller sees. Copy the string to keep the old value.
    const std::string& forcedCustomId() const { return m_ForcedCustomId; }
    // Taken by value and moved in, so a caller passing a temporary pays for no extra copy.
    void SetForcedCustomId(std::string i_Value) { m_ForcedCustomId = std::move(i_Value); }
    bool uploadReplayLogic() const { return m_UploadReplayLogic; }
    void SetUploadReplayLogic(bool i_Value) { m_UploadReplayLogic = i_Value; }
    // Sending and printing are separate flags, and neither setter touches the other; all four
    // combinations can be held.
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
    // The port is kept as text and is not parsed or range-checked here.
    const std::string& localServerPort() const { return m_LocalServerPort; }
    void SetLocalServerPort(std::string i_Value) { m_LocalServerPort = std::move(i_Value); }

    static bool debugModeMain()
    {
        // ExistingInstance is used rather than Instance so that a mere read does not bring the
        // service into being. The false given without a service therefore looks the same as an
        // option that is off.
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_DebugMode : false;
    }
    // Shares its name with the reader and is told apart by the argument: debugModeMain() reads,
    // debugModeMain(true) writes. A default argument here would make the empty call ambiguous.
    static void debugModeMain(bool i_Value)
    {
        // A write made before the service exists is dropped, not kept for later, so it has to come
        // after InitializeMain.
        if (ksGameOptions* self = ExistingInstance())
            self->SetDebugMode(i_Value);
    }
    static bool forceCustomIdMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_ForceCustomId : false;
    }
    static void forceCustomIdMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetForceCustomId(i_Value);
    }
    // Returns a copy, unlike the member getter, because without a service there is no member a
    // reference could point to.
    static std::string forcedCustomIdMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_ForcedCustomId : std::string();
    }
    static void forcedCustomIdMain(std::string i_Value)
    {
        // The move happens only when there is a service to receive the string; otherwise the
        // argument is simply destroyed.
        if (ksGameOptions* self = ExistingInstance())
            self->SetForcedCustomId(std::move(i_Value));
    }
    static bool uploadReplayLogicMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_UploadReplayLogic : false;
    }
    static void uploadReplayLogicMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetUploadReplayLogic(i_Value);
    }
    static bool sendGAEventsMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_SendGAEvents : false;
    }
    static void sendGAEventsMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetSendGAEvents(i_Value);
    }
    static bool printGAEventsMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_PrintGAEvents : false;
    }
    static void printGAEventsMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetPrintGAEvents(i_Value);
    }
    static bool sendAdjustEventsMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_SendAdjustEvents : false;
    }
    static void sendAdjustEventsMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetSendAdjustEvents(i_Value);
    }
    static bool printAdjustEventsMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_PrintAdjustEvents : false;
    }
    static void printAdjustEventsMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetPrintAdjustEvents(i_Value);
    }
    static bool useAssetBundleLocalServerMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_UseAssetBundleLocalServer : false;
    }
    static void useAssetBundleLocalServerMain(bool i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetUseAssetBundleLocalServer(i_Value);
    }
    static std::string localServerAddressMain()
    {
        const ksGameOptions* self = ExistingInstance();
        // Without a service this gives an empty string, not the member's non-empty default, so the
        // two cases can be told apart until a record with an empty address is copied in.
        return self ? self->m_LocalServerAddress : std::string();
    }
    static void localServerAddressMain(std::string i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetLocalServerAddress(std::move(i_Value));
    }
    static std::string localServerPortMain()
    {
        const ksGameOptions* self = ExistingInstance();
        return self ? self->m_LocalServerPort : std::string();
    }
    static void localServerPortMain(std::string i_Value)
    {
        if (ksGameOptions* self = ExistingInstance())
            self->SetLocalServerPort(std::move(i_Value));
    }

private:
    // These initial values hold when the service exists but no record was copied: every switch is
    // off, so each flag has to be turned on by the record or a setter.
    bool m_DebugMode = false;
    bool m_ForceCustomId = false;
    std::string m_ForcedCustomId;
    bool m_UploadReplayLogic = false;
    bool m_SendGAEvents = false;
    bool m_PrintGAEvents = false;
    bool m_SendAdjustEvents = false;
    bool m_PrintAdjustEvents = false;
    bool m_UseAssetBundleLocalServer = false;
    // The one string with a non-empty default. Copying a record replaces it even when the record's
    // address is empty, so the default does not serve as a fallback for an unfilled record.
    std::string m_LocalServerAddress = "127.0.0.1";
    std::string m_LocalServerPort;
};
