/*
 * Fills a player plate and runs the download of its picture. A picture comes either as a sprite,
 * which is shown at once, or as an address, which a coroutine fetches while the component is
 * enabled; each choice cancels the other. The address outlives a disable, so OnEnable can start an
 * unfinished download again, while a finished picture is kept and not fetched twice.
 */
#include "game/match/hud/widgets/ksUIPlayer.h"

#include "base/Unicode.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/net/URLDispatcher.h"

void ksUIPlayer::SetPlayerName(const std::string& i_Name)
{
    UILabel* label = m_PlayerName.Get();
    if (!label)
        return;
    if (m_MaxNameLength <= 0)
    {
        label->SetText(i_Name);
        return;
    }
    // Counts decoded characters, not bytes, so the cut doesn't split one. With a limit of 3,
    // "Zoë12" stops at byte 4 of 6 and shows "Zoë…"; a name of exactly 3 characters reaches its
    // end and stays whole.
    size_t end = 0;
    int characters = 0;
    while (end < i_Name.size() && characters < m_MaxNameLength)
    {
        end += Utf8::DecodeAt(i_Name, end).length;
        ++characters;
    }
    label->SetText(end < i_Name.size() ? i_Name.substr(0, end) + "\u2026" : i_Name);
}

void ksUIPlayer::SetProfilePictureLoadingActive(bool i_Active)
{
    if (SceneObject* marker = m_ProfilePictureLoading.Get())
        marker->SetActive(i_Active);
}

void ksUIPlayer::ShowPicture(std::shared_ptr<Sprite> i_Sprite)
{
    m_Shown = i_Sprite ? std::move(i_Sprite) : m_DefaultIcon;
    if (UITexture* picture = m_ProfilePicture.Get())
        picture->mainTexture = m_Shown ? m_Shown->texture() : nullptr;
}

void ksUIPlayer::SetDownloadedProfilePicture(std::shared_ptr<Sprite> i_Sprite)
{
    // Copied here because the next line moves the pointer away.
    m_DownloadedProfileImage = i_Sprite;
    ShowPicture(std::move(i_Sprite));
}

void ksUIPlayer::SetXP(int i_Level, int i_Current, int i_Next)
{
    if (ksUIXPBar* bar = m_XPBar.Get())
        bar->SetData(i_Level, i_Current, i_Next);
}

void ksUIPlayer::SetProfilePicture(std::shared_ptr<Sprite> i_Sprite)
{
    StopDownloadImageRoutine();
    m_DownloadingImage = false; // the download just stopped
    m_UsingLocalImage = true;
    m_ProfileImageUrl.clear();
    m_DownloadedProfileImage.reset();
    SetProfilePictureLoadingActive(false);
    ShowPicture(std::move(i_Sprite));
}

void ksUIPlayer::SetProfilePicture(const std::string& i_Url)
{
    if (i_Url.empty())
    {
        // The typed empty pointer selects the sprite overload, which drops the address and shows
        // the default icon.
        SetProfilePicture(std::shared_ptr<Sprite>());
        return;
    }
    // A repeated address is ignored while its download runs or once its picture is here, so
    // repeated calls don't restart it.
    if (!m_UsingLocalImage && i_Url == m_ProfileImageUrl && (m_DownloadingImage || m_DownloadedProfileImage))
        return;
    StopDownloadImageRoutine();
    m_ProfileImageUrl = i_Url;
    m_UsingLocalImage = false;
    m_DownloadingImage = false;
    m_DownloadedProfileImage.reset();
    // While disabled only the address is stored; OnEnable starts the download.
    if (m_Open)
        StartDownloadImageRoutine();
}

void ksUIPlayer::StartDownloadImageRoutine()
{
    StopDownloadImageRoutine();
    m_DownloadImageRoutine = StartCoroutine(DownloadImageRoutine());
}

// A stopped routine doesn't reach its last lines, so SetProfilePicture and OnDisable clear
// m_DownloadingImage themselves.
void ksUIPlayer::StopDownloadImageRoutine()
{
    if (m_DownloadImageRoutine.IsRunning())
        StopCoroutine(m_DownloadImageRoutine);
    m_DownloadImageRoutine = {};
}

Coroutine ksUIPlayer::DownloadImageRoutine()
{
    m_DownloadedProfileImage.reset();
    ShowPicture(nullptr);
    SetProfilePictureLoadingActive(true);
    m_DownloadingImage = true;
    if (m_ProfileImageUrl.empty())
        co_return;
    // Repeats without a limit until a sprite exists or the routine is stopped; a success without a
    // texture counts as a failure and waits before the next try.
    while (!m_DownloadedProfileImage)
    {
        // The answers land in a shared record, so one that comes after this routine stopped
        // writes nothing the plate reads.
        auto answer = std::make_shared<int>(0); // 0 waiting, 1 success, 2 failure
        auto texture = std::make_shared<std::shared_ptr<Texture>>();
        URLDispatcher::TextureCallMain(
            m_ProfileImageUrl,
            [answer, texture](std::shared_ptr<Texture> i_Texture) {
                *texture = std::move(i_Texture);
                *answer = 1;
            },
            [answer](const std::string&) { *answer = 2; }, "");
        auto answered = [answer] { return *answer != 0; };
        co_await WaitUntil(answered);
        if (*answer == 1 && *texture)
            m_DownloadedProfileImage = Sprite::Create(*texture);
        if (!m_DownloadedProfileImage)
            co_await WaitForSeconds(m_TimeBetweenURLRequests);
    }
    SetProfilePictureLoadingActive(false);
    m_DownloadingImage = false;
    ShowPicture(m_DownloadedProfileImage);
}

void ksUIPlayer::OnEnable()
{
    m_Open = true;
    if (!m_ProfileImageUrl.empty() && !m_DownloadedProfileImage)
        StartDownloadImageRoutine();
}

void ksUIPlayer::OnDisable()
{
    m_Open = false;
    StopDownloadImageRoutine();
    m_DownloadingImage = false;
}
