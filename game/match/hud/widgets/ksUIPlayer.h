#pragma once
#include "engine/render/Sprite.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIXPBar.h"

#include <memory>
#include <string>

// A player plate: name, profile picture and experience bar. A picture given by address is
// downloaded while the plate is shown, retried until it arrives.
class ksUIPlayer : public Component
{
public:
    float m_TimeBetweenURLRequests = 2.0f;
    std::shared_ptr<Sprite> m_DefaultIcon;
    WeakRef<UITexture> m_ProfilePicture;
    WeakRef<SceneObject> m_ProfilePictureLoading;
    WeakRef<UILabel> m_PlayerName;
    WeakRef<ksUIXPBar> m_XPBar;
    // Characters of a name shown before it is cut short with an ellipsis, so that a long name
    // stays on its plate; 0 shows every name whole.
    int m_MaxNameLength = 0;

    void SetPlayerName(const std::string& i_Name);
    void SetProfilePicture(const std::string& i_Url);
    void SetProfilePicture(std::shared_ptr<Sprite> i_Sprite);
    void SetXP(int i_Level, int i_Current, int i_Next);
    void SetDownloadedProfilePicture(std::shared_ptr<Sprite> i_Sprite);
    void SetProfilePictureLoadingActive(bool i_Active);
    void StartDownloadImageRoutine();
    void StopDownloadImageRoutine();

    bool isOpen() const { return m_Open; }
    bool isDownloadingImage() const { return m_DownloadingImage; }
    const std::shared_ptr<Sprite>& downloadedProfileImage() const { return m_DownloadedProfileImage; }
    const std::string& profileImageUrl() const { return m_ProfileImageUrl; }
    // The picture shown now (the default icon when there is none).
    const std::shared_ptr<Sprite>& shownPicture() const { return m_Shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine DownloadImageRoutine();
    void ShowPicture(std::shared_ptr<Sprite> i_Sprite);

    bool m_Open = false;
    bool m_UsingLocalImage = false;
    bool m_DownloadingImage = false;
    std::shared_ptr<Sprite> m_DownloadedProfileImage;
    std::string m_ProfileImageUrl;
    CoroutineHandle m_DownloadImageRoutine;
    std::shared_ptr<Sprite> m_Shown;
};
