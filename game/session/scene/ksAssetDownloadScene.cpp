/*
 * Builds the asset download scene in code: the title backdrop, the loading and version panels
 * under one UI root, and a separate object for the flow. Register only stores the builder under
 * the scene's name; the objects are made when Build runs.
 */
#include "game/session/scene/ksAssetDownloadScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/session/assetdownload/ksNewAssetDownloadFSM.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/panels/ksPnlVersion.h"
#include "game/session/scene/ksSessionScenes.h"

#include "BuildConfig.h"

void ksAssetDownloadScene::Register(Engine& io_Engine)
{
    io_Engine.RegisterScene(s_SceneName, [](Scene&) { Build(); });
}

void ksAssetDownloadScene::Build()
{
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();
    ksSessionScenes::BuildTitleBackdrop(ui);
    ksPnlLoginLoading* loading = ksPnlLoginLoading::Create(ui);
    // The version in its corner, as on the login screen.
    ksPnlVersion* version = ksPnlVersion::Create(ui);
    version->SetVersion(KS_VERSION);
    // Create returns the panel inactive, and the flow gets no reference to this one, so it is
    // shown here. The loading panel stays hidden and is handed to the flow.
    version->gameObject()->SetActive(true);

    SceneObject* flowObject = SceneObject::Create(s_FlowName);
    flowObject->SetActive(false); // wired first, then created
    auto* flow = flowObject->AddComponent<ksNewAssetDownloadFSM>();
    flow->m_Pnl_Loading = loading;
    flow->m_Playlist = ksAudioLibrary::Playlist({"theme_login"});
    flowObject->SetActive(true);
}
