/*
 * Shows one player in a ranking list. SetData hands the picture, by address or as a ready sprite,
 * to the player plate and then runs SetCommon, which fills in place, name, level and score and
 * decides whether the inspect button shows. Rows are copied from a template, so the references are
 * first moved to the copy's own parts; the setters for name, level and score rely on that having
 * happened. The click is bound only while the row is enabled.
 */
#include "game/screens/ranking/ksUIRankingEntry.h"

#include "engine/scene/CopyRemap.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/match/hud/widgets/ksUIXPBar.h"

#include <algorithm>

void ksUIRankingEntry::EnsureParts()
{
    const ksUIRankingEntry* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Cleared before the work starts, so the re-pointing runs once even though Awake, OnEnable and
    // several setters all ask for it.
    m_CopiedFrom.Reset();
    auto part = [&](auto& io_Ref) { io_Ref = CopyRemap::Part(*from, *this, io_Ref.Get()); };
    part(m_Back);
    part(m_PositionIcon);
    part(m_PositionIconLabel);
    part(m_PositionLabel);
    part(m_Score);
    part(m_MainButton);
    const ksUIPlayer* plate = from->m_Player.Get();
    SceneObject* target = plate ? CopyRemap::Object(*from, *this, plate->gameObject()) : nullptr;
    // When the plate's object maps to itself there is no separate plate to fill, and writing on
    // would change the template's own; m_Player then stays as it is.
    if (!target || target == plate->gameObject())
        return;
    // The plate component is reused when the copy has one and added otherwise, then given the
    // template plate's settings and the copy's own parts.
    ksUIPlayer* copy = target->GetComponent<ksUIPlayer>();
    if (!copy)
        copy = target->AddComponent<ksUIPlayer>();
    copy->m_TimeBetweenURLRequests = plate->m_TimeBetweenURLRequests;
    copy->m_DefaultIcon = plate->m_DefaultIcon;
    copy->m_MaxNameLength = plate->m_MaxNameLength;
    copy->m_ProfilePicture = CopyRemap::Part(*from, *this, plate->m_ProfilePicture.Get());
    copy->m_ProfilePictureLoading = CopyRemap::Object(*from, *this, plate->m_ProfilePictureLoading.Get());
    copy->m_PlayerName = CopyRemap::Part(*from, *this, plate->m_PlayerName.Get());
    const ksUIXPBar* fromBar = plate->m_XPBar.Get();
    ksUIXPBar* bar = fromBar ? CopyRemap::Part(*from, *this, const_cast<ksUIXPBar*>(fromBar)) : nullptr;
    // The bar's inner references are rewritten only on a separate bar. If the lookup gave back the
    // template's bar, these lines would overwrite the template.
    if (bar && bar != fromBar)
    {
        bar->m_XP = CopyRemap::Part(*from, *this, fromBar->m_XP.Get());
        bar->m_Level = CopyRemap::Part(*from, *this, fromBar->m_Level.Get());
        bar->m_Bar = CopyRemap::Part(*from, *this, fromBar->m_Bar.Get());
    }
    copy->m_XPBar = bar;
    m_Player = copy;
}

void ksUIRankingEntry::Awake() { EnsureParts(); }

void ksUIRankingEntry::OnEnable()
{
    EnsureParts();
    // The handler reads the account id at the moment of the click, so the id may be set or changed
    // after the row is enabled.
    if (UIButton* button = m_MainButton.Get(); button && !m_MainButtonClick.connected())
        m_MainButtonClick = button->onClick.Connect([this] { onEntrySelected.Raise(m_PlayerPlayFabId); });
}

void ksUIRankingEntry::OnDisable() { m_MainButtonClick.Disconnect(); }

void ksUIRankingEntry::SetData(int i_Position, const std::string& i_IconUrl, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score,
                               bool i_IsLocalPlayer)
{
    // The picture goes first and may be the first use of the copy, which is why SetPlayerIcon
    // calls EnsureParts itself.
    SetPlayerIcon(i_IconUrl);
    SetCommon(i_Position, i_Name, i_Level, i_XpPoints, i_Score, i_IsLocalPlayer);
}

void ksUIRankingEntry::SetData(int i_Position, std::shared_ptr<Sprite> i_Icon, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score,
                               bool i_IsLocalPlayer)
{
    SetPlayerIcon(std::move(i_Icon));
    SetCommon(i_Position, i_Name, i_Level, i_XpPoints, i_Score, i_IsLocalPlayer);
}

void ksUIRankingEntry::SetCommon(int i_Position, const std::string& i_Name, int i_Level, int i_XpPoints, int i_Score, bool i_IsLocalPlayer)
{
    // SetPosition, SetPlayerName, SetLevel and SetScore write straight to the parts without this
    // call, so it has to come before them.
    EnsureParts();
    SetPosition(i_Position, i_IsLocalPlayer);
    SetPlayerName(i_Name);
    SetLevel(i_Level, i_XpPoints);
    SetScore(i_Score);
    // Nobody inspects themself.
    SetMainButtonVisible(!i_IsLocalPlayer);
}

void ksUIRankingEntry::SetPosition(int i_Position, bool i_IsLocalPlayer)
{
    // Anything below 1 counts as first place: 0 gives the number 1 on a gold row.
    const int place = std::max(i_Position, 1);
    if (place > 3)
    {
        if (UISprite* back = m_Back.Get())
            back->spriteName = i_IsLocalPlayer ? m_LocalPlayerBack : m_DefaultBack;
        // Only from the fourth place on does the local player get a background of their own; place
        // 4 reads "# 4".
        ShowPositionLabel("# " + std::to_string(place));
        return;
    }
    // The first three take their medal, the player's own row as well.
    const std::string& back = i_Position == 2 ? m_SilverBack : i_Position == 3 ? m_BronzeBack : m_GoldBack;
    // Only 2 and 3 are tested, so every other value that gets here, 0 and negatives included,
    // takes gold, in line with the clamped number.
    const std::string& medal = i_Position == 2 ? m_SilverMedal : i_Position == 3 ? m_BronzeMedal : m_GoldMedal;
    if (UISprite* sprite = m_Back.Get())
        sprite->spriteName = back;
    ShowPositionIcon(medal);
    if (UILabel* number = m_PositionIconLabel.Get())
        number->SetText(std::to_string(place));
}

void ksUIRankingEntry::ShowPositionIcon(const std::string& i_Sprite)
{
    if (UISprite* icon = m_PositionIcon.Get())
    {
        icon->spriteName = i_Sprite;
        icon->gameObject()->SetActive(true);
    }
    // Medal and plain label exclude each other. Each of the two show methods hides the other part,
    // so a reused row can move from place 3 to 4 and back.
    if (UILabel* label = m_PositionLabel.Get())
        label->gameObject()->SetActive(false);
}

void ksUIRankingEntry::ShowPositionLabel(const std::string& i_Text)
{
    if (UILabel* label = m_PositionLabel.Get())
    {
        label->SetText(i_Text);
        label->gameObject()->SetActive(true);
    }
    if (UISprite* icon = m_PositionIcon.Get())
        icon->gameObject()->SetActive(false);
}

void ksUIRankingEntry::SetPlayerIcon(const std::string& i_Url)
{
    EnsureParts();
    if (ksUIPlayer* plate = m_Player.Get())
        plate->SetProfilePicture(i_Url);
}

void ksUIRankingEntry::SetPlayerIcon(std::shared_ptr<Sprite> i_Icon)
{
    EnsureParts();
    if (ksUIPlayer* plate = m_Player.Get())
        plate->SetProfilePicture(std::move(i_Icon));
}

void ksUIRankingEntry::SetPlayerName(const std::string& i_Name)
{
    if (ksUIPlayer* plate = m_Player.Get())
        plate->SetPlayerName(i_Name);
}

void ksUIRankingEntry::SetLevel(int i_Level, int i_XpPoints)
{
    // The plate needs the experience required for the next level as well, and that is computed
    // from the level alone.
    if (ksUIPlayer* plate = m_Player.Get())
        plate->SetXP(i_Level, i_XpPoints, Kestrune::PlayerLevel::ComputeNextLevelXp(i_Level));
}

void ksUIRankingEntry::SetScore(int i_Score)
{
    if (UILabel* label = m_Score.Get())
        label->SetText(std::to_string(i_Score));
}

void ksUIRankingEntry::SetMainButtonVisible(bool i_Visible)
{
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(i_Visible);
}
