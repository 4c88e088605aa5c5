/*
 * Turns prize bands into rows: each band becomes a copy of the template row under the grid, and a
 * weak reference to it is kept in the order of adding. Lookups and the tint of the current band
 * walk that list and compare zone ids, so a band has to be added before it can be marked. A row
 * destroyed elsewhere is skipped but keeps its index until Clear empties the list.
 */
#include "game/screens/ranking/ksUIPremiumTournamentRewards.h"

#include "engine/scene/SceneObject.h"
#include "game/screens/ranking/RankingListUtils.h"

void ksUIPremiumTournamentRewards::OnEnable()
{
    // The connected() test keeps a repeated enable from binding the button a second time.
    if (UIButton* button = m_CloseButton.Get(); button && !m_CloseClick.connected())
        m_CloseClick = button->onClick.Connect([this] { onCloseEvent.Raise(); });
}

void ksUIPremiumTournamentRewards::OnDisable() { m_CloseClick.Disconnect(); }

void ksUIPremiumTournamentRewards::Clear()
{
    for (const WeakRef<ksUIPremiumTournamentRewardLevel>& ref : m_PremiumTournamentRewardLevels)
        if (ksUIPremiumTournamentRewardLevel* row = ref.Get())
            Kestrune::RankingListUtils::DestroyRow(row->gameObject());
    // The stale references go too, so the next fill counts its indexes from 0 again.
    m_PremiumTournamentRewardLevels.clear();
}

void ksUIPremiumTournamentRewards::AddRewardLevel(const ksPremiumTournamentRewardLevel* i_Level)
{
    ksUIPremiumTournamentRewardLevel* rowTemplate = m_RewardLevelTemplate.Get();
    UIGrid* grid = m_Grid.Get();
    if (!i_Level || !rowTemplate || !grid)
        return;
    SceneObject* object = SceneObject::Instantiate(*rowTemplate->gameObject(), grid->gameObject());
    object->SetName(i_Level->id());
    // Switched on explicitly, so the template itself can stay inactive in the scene.
    object->SetActive(true);
    ksUIPremiumTournamentRewardLevel* row = object->GetComponent<ksUIPremiumTournamentRewardLevel>();
    if (!row)
        return;
    row->SetPremiumTournamentRewardLevelId(i_Level->id());
    row->SetPlayers(i_Level->minPosition(), i_Level->maxPosition());
    row->SetRewards(i_Level->coins(), i_Level->bucks());
    Kestrune::RankingListUtils::ScrollWith(object, m_ScrollView.Get(), m_LeftPadding, m_RightPadding);
    m_PremiumTournamentRewardLevels.push_back(row);
    // Laid out again after each added row, so the list is in order without a closing call from the
    // filler.
    grid->Reposition();
}

void ksUIPremiumTournamentRewards::SetAsCurrent(std::string_view i_ZoneId)
{
    // Every living row is written, not just the match: that is what takes the tint off the band
    // marked before.
    for (const WeakRef<ksUIPremiumTournamentRewardLevel>& ref : m_PremiumTournamentRewardLevels)
        if (ksUIPremiumTournamentRewardLevel* row = ref.Get())
            row->SetIsCurrent(row->premiumTournamentRewardLevelId() == i_ZoneId);
}

ksUIPremiumTournamentRewardLevel* ksUIPremiumTournamentRewards::GetUIPremiumTournamentRewardLevel(std::string_view i_ZoneId) const
{
    // An absent id arrives as -1, which the range check of the index overload turns into null.
    return GetUIPremiumTournamentRewardLevel(FindIndexOf(i_ZoneId));
}

ksUIPremiumTournamentRewardLevel* ksUIPremiumTournamentRewards::GetUIPremiumTournamentRewardLevel(int i_Index) const
{
    if (i_Index < 0 || i_Index >= static_cast<int>(m_PremiumTournamentRewardLevels.size()))
        return nullptr;
    return m_PremiumTournamentRewardLevels[static_cast<size_t>(i_Index)].Get();
}

int ksUIPremiumTournamentRewards::FindIndexOf(std::string_view i_ZoneId) const
{
    // Counts stored references, dead ones included, so the result fits the index overload
    // directly.
    for (size_t i = 0; i < m_PremiumTournamentRewardLevels.size(); ++i)
        if (const ksUIPremiumTournamentRewardLevel* row = m_PremiumTournamentRewardLevels[i].Get();
            row && row->premiumTournamentRewardLevelId() == i_ZoneId)
            return static_cast<int>(i);
    return -1;
}
