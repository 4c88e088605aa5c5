/*
 * Fills a scrolling list with cards made from the catalogue and orders it by the player's
 * progress. Awake builds the cards once; each OnEnable then updates their states if asked to,
 * sorts them and lays out the grid, and the first Update after it scrolls to the top. The cards
 * are stored in build order and the sorted ids apart from them, so an id links the two. Clicks go
 * out as events, and a claimed card changes its look through Refresh.
 */
#include "game/screens/achievements/ksPnlAchievements.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/catalogue/ksTDAchievements.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/presentation/gameservices/MobileGameServices.h"

using Kestrune::AchievementState;

namespace
{
// Null while there is no title data, so both callers check; it is asked for on each use instead of
// being kept.
const ksTDAchievements* Catalogue()
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? &titleData->achievements() : nullptr;
}
}

void ksPnlAchievements::Awake()
{
    ksUIPanel::Awake();
    if (UIGrid* grid = m_Grid.Get())
        m_CenterOnChild = grid->gameObject()->GetComponent<UICenterOnChild>();
    SetupAchievementsButton();
    BuildCards();
}

void ksPnlAchievements::SetupAchievementsButton()
{
    // Decided once: a page made while the game services are away keeps the button hidden.
    UITexture* icon = m_AchievementsIcon.Get();
    if (!icon)
        return;
    const bool connected = MobileGameServices::isConnectedMain();
    icon->textureName.clear();
    icon->mainTexture = connected && m_PlayStoreIcon ? m_PlayStoreIcon->texture() : nullptr;
    icon->gameObject()->SetActive(connected);
}

// Runs only from Awake, so the template, the grid and the catalogue must be there by then: with
// one missing, the list gets no cards.
void ksPnlAchievements::BuildCards()
{
    ksUIAchievement* cardTemplate = m_UIAchievementTemplate.Get();
    UIGrid* grid = m_Grid.Get();
    const ksTDAchievements* catalogue = Catalogue();
    if (!cardTemplate || !grid || !catalogue)
        return;
    UIScrollView* view = m_ScrollView.Get();
    SceneObject* scrollObject = view ? view->gameObject() : nullptr;
    for (int i = 0; i < catalogue->achievementCount(); ++i)
    {
        const ksTDAchievement* record = catalogue->GetAchievement(i);
        if (!record)
            continue;
        SceneObject* copy = SceneObject::Instantiate(*cardTemplate->gameObject(), grid->gameObject());
        copy->SetName(record->name());
        ksUIAchievement* card = copy->GetComponent<ksUIAchievement>();
        if (!card)
            continue;
        // Passes the card's claim on under the page's own event, so listeners bind once to the
        // page instead of to each card.
        card->onClaimRequestedEvent.Subscribe([this](const std::string& i_Id) { onClaimAchievementRequested.Raise(i_Id); });
        card->SetData(record);
        // SetData leaves a card in state None without a state's look; Locked gives it a full one
        // even when Refresh finds no player record.
        card->SetState(AchievementState::Locked);
        copy->AddComponent<UIDragScrollView>()->scrollView = view;
        if (UIWidget* widget = copy->GetComponent<UIWidget>(); widget && scrollObject)
        {
            // Ties the card's sides to the scroll view's: with paddings of 20 the left edge sits
            // 20 in from the near side and the right one 20 short of the far side, hence the
            // minus.
            widget->leftAnchor = {scrollObject, 0.0f, m_LeftPadding};
            widget->rightAnchor = {scrollObject, 1.0f, -m_RightPadding};
        }
        copy->SetActive(true);
        m_UIAchievements.push_back(card);
    }
}

void ksPnlAchievements::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect([this] { onBackRequestedEvent.Raise(); });
    if (UIButton* button = m_AchievementsButton.Get(); button && !m_AchievementsClick.connected())
        m_AchievementsClick = button->onClick.Connect([this] { onShowAchievementsRequestedEvent.Raise(); });
    if (m_RefreshOnOpen)
        Refresh();
    // Sort has to come before Reposition, which places the cards by their sibling order.
    Sort();
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
    // Lets the next Update scroll to the top again, after the grid has been laid out.
    m_FirstUpdateDone = false;
}

void ksPnlAchievements::OnDisable()
{
    m_BackClick.Disconnect();
    m_AchievementsClick.Disconnect();
}

void ksPnlAchievements::Update()
{
    if (m_FirstUpdateDone)
        return;
    ScrollToTop();
    m_FirstUpdateDone = true;
}

void ksPnlAchievements::Refresh()
{
    // A card without a player record keeps the look it has.
    for (const WeakRef<ksUIAchievement>& ref : m_UIAchievements)
        if (ksUIAchievement* card = ref.Get())
            if (const ksPDAchievement* record = Kestrune::AchievementUtils::GetPDAchievement(card->achievementId()))
                card->SetState(record->state());
}

// Goes by the player's data, not by the state a card shows. With A locked, B unlocked, C collected
// and D unlocked, the list grows from A to C A, then D C A and last B D C A. A record whose state
// is none of the three is left out of the ids, and its card ends up below the sorted ones.
void ksPnlAchievements::Sort()
{
    m_SortedAchievementIds.clear();
    const ksTDAchievements* catalogue = Catalogue();
    if (!catalogue)
        return;
    // Each pass lifts its group above the ones before, so the last pass ends on top; going
    // through the catalogue backwards keeps each group in catalogue order.
    for (AchievementState pass : {AchievementState::Locked, AchievementState::Collected, AchievementState::Unlocked})
        for (int i = catalogue->achievementCount() - 1; i >= 0; --i)
        {
            const ksTDAchievement* record = catalogue->GetAchievement(i);
            if (!record || ksUIAchievement::GetAchievementState(record->id()) != pass)
                continue;
            ksUIAchievement* card = GetUIAchievement(record->id());
            if (!card)
                continue;
            card->transform().SetAsFirstSibling();
            m_SortedAchievementIds.insert(m_SortedAchievementIds.begin(), record->id());
        }
}

void ksPnlAchievements::ScrollToTop()
{
    // Centring the second card leaves the first at the top of the view.
    UICenterOnChild* center = m_CenterOnChild.Get();
    // With fewer than two sorted cards there is no second one to centre, and the view stays where
    // it is.
    if (!center || m_SortedAchievementIds.size() < 2)
        return;
    ksUIAchievement* card = GetUIAchievement(m_SortedAchievementIds[1]);
    if (!card)
        return;
    center->SetEnabled(true);
    center->CenterOn(card->gameObject());
    center->SetEnabled(false);
}

// An unknown id turns into -1 here, which the index overload answers with null.
ksUIAchievement* ksPnlAchievements::GetUIAchievement(std::string_view i_AchievementId) const
{
    return GetUIAchievement(FindIndexOf(i_AchievementId));
}

// The index counts cards in build order, not from the top of the sorted list. A valid one still
// gives null once its card is gone.
ksUIAchievement* ksPnlAchievements::GetUIAchievement(int i_Index) const
{
    if (i_Index < 0 || i_Index >= cardCount())
        return nullptr;
    return m_UIAchievements[static_cast<size_t>(i_Index)].Get();
}

int ksPnlAchievements::FindIndexOf(std::string_view i_AchievementId) const
{
    for (int i = 0; i < cardCount(); ++i)
        if (const ksUIAchievement* card = m_UIAchievements[static_cast<size_t>(i)].Get(); card && card->achievementId() == i_AchievementId)
            return i;
    return -1;
}
