/*
 * Fills the options service from its configuration record, field by field.
 */
#include "game/gamedata/state/ksGameOptions.h"

void ksGameOptions::InitializeMain(const ksGameOptionsConfig* i_Config)
{
    // The instance is obtained before the record is tested, so a null record still leaves a
    // service holding its member defaults.
    ksGameOptions* self = Instance();
    if (self != nullptr && i_Config != nullptr)
        self->CopyFrom(*i_Config);
}

// Overwrites every option, including values changed at run time and strings that are empty in the
// record.
void ksGameOptions::CopyFrom(const ksGameOptionsConfig& i_Config)
{
    m_DebugMode = i_Config.debugMode();
    m_ForceCustomId = i_Config.forceCustomId();
    m_ForcedCustomId = i_Config.forcedCustomId();
    m_UploadReplayLogic = i_Config.uploadReplayLogic();
    m_SendGAEvents = i_Config.sendGAEvents();
    m_PrintGAEvents = i_Config.printGAEvents();
    m_SendAdjustEvents = i_Config.sendAdjustEvents();
    m_PrintAdjustEvents = i_Config.printAdjustEvents();
    m_UseAssetBundleLocalServer = i_Config.useAssetBundleLocalServer();
    m_LocalServerAddress = i_Config.localServerAddress();
    m_LocalServerPort = i_Config.localServerPort();
}
