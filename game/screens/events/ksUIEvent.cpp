/*
 * Drives one event card: SetData looks up the event and league by id and fills the widgets, then
 * Update keeps the time labels and the registration state current each frame. A click raises
 * onSelectedEvent with the three stored ids. Because cards are copied from a template, EnsureParts
 * first points the copied widget references at the card's own parts. m_HasValidData gates the live
 * updates, and m_CurrentState remembers which state was last evaluated so that widgets change only
 * on a transition.
 */
#include "game/screens/events/ksUIEvent.h"

#include "engine/scene/CopyRemap.h"
#include "engine/scene/SceneObject.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/events/EventWidgetUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

using Kestrune::EventWidgetUtils;
using Kestrune::PremiumTournamentTexts;
using Kestrune::GameCategory;
using Kestrune::PremiumTournamentUtils;

// Copies only the references set up on the source, which at this point still name the source's
// widgets, and remembers the source for EnsureParts. Ids, dates, state and the click connection
// are not taken over, so a copy starts without event data.
ksUIEvent::ksUIEvent(const ksUIEvent& i_Other)
    : Component(i_Other), m_Back(i_Other.m_Back), m_SelectionButton(i_Other.m_SelectionButton), m_Title(i_Other.m_Title),
      m_Wallpaper(i_Other.m_Wallpaper), m_CategoryIcon_Iron(i_Other.m_CategoryIcon_Iron), m_CategoryIcon_Acog(i_Other.m_CategoryIcon_Acog),
      m_CategoryIcon_Tele(i_Other.m_CategoryIcon_Tele), m_MinRequiredLevel(i_Other.m_MinRequiredLevel), m_CurrencySprites(i_Other.m_CurrencySprites),
      m_MaxReward(i_Other.m_MaxReward), m_BuyIn(i_Other.m_BuyIn), m_StartDateLabel(i_Other.m_StartDateLabel), m_EndDateLabel(i_Other.m_EndDateLabel),
      m_StartCountdown(i_Other.m_StartCountdown), m_Duration(i_Other.m_Duration), m_LockMask(i_Other.m_LockMask), m_BuyInRoot(i_Other.m_BuyInRoot),
      m_RegisteredRoot(i_Other.m_RegisteredRoot), m_DefaultWallpaper(i_Other.m_DefaultWallpaper), m_IconCoins(i_Other.m_IconCoins),
      m_IconBucks(i_Other.m_IconBucks), m_CopiedFrom(&i_Other)
{
}

// Does its work once per copy, and only when the copy is attached to a scene object; until then it
// returns and keeps m_CopiedFrom for a later call. Awake, OnEnable and SetData all call it, so the
// references are right whichever comes first. A widget reference added to the class needs a line
// here and in the copy constructor, or the copy would go on changing the source's widget.
void ksUIEvent::EnsureParts()
{
    const ksUIEvent* from = m_CopiedFrom.Get();
    if (!from || !gameObject())
        return;
    // Reset before the remapping so that later calls return early; from still holds the source for
    // the lines below.
    m_CopiedFrom.Reset();
    auto part = [&](auto& io_Ref) { io_Ref = CopyRemap::Part(*from, *this, io_Ref.Get()); };
    auto object = [&](WeakRef<SceneObject>& io_Ref) { io_Ref = CopyRemap::Object(*from, *this, io_Ref.Get()); };
    part(m_Back);
    part(m_SelectionButton);
    part(m_Title);
    part(m_Wallpaper);
    object(m_CategoryIcon_Iron);
    object(m_CategoryIcon_Acog);
    object(m_CategoryIcon_Tele);
    part(m_MinRequiredLevel);
    for (WeakRef<UISprite>& sprite : m_CurrencySprites)
        part(sprite);
    part(m_MaxReward);
    part(m_BuyIn);
    part(m_StartDateLabel);
    part(m_EndDateLabel);
    part(m_StartCountdown);
    part(m_Duration);
    object(m_LockMask);
    object(m_BuyInRoot);
    object(m_RegisteredRoot);
}

void ksUIEvent::Awake() { EnsureParts(); }

void ksUIEvent::OnEnable()
{
    EnsureParts();
    // The connected check keeps a repeated enable from adding a second handler, which would raise
    // the selection twice per click.
    if (UIButton* button = m_SelectionButton.Get(); button && !m_SelectionButtonClicked.connected())
        m_SelectionButtonClicked = button->onClick.Connect(this, &ksUIEvent::OnSelectionButtonClicked);
}

void ksUIEvent::OnDisable() { m_SelectionButtonClicked.Disconnect(); }

void ksUIEvent::Update()
{
    // Without an event there is no countdown to advance and no registration to look up.
    if (!m_HasValidData)
        return;
    UpdateTimeLabels();
    UpdateState();
}

void ksUIEvent::OnSelectionButtonClicked() { onSelectedEvent.Raise(m_TournamentId, m_EventId, m_LeagueId); }

void ksUIEvent::Clear()
{
    m_TournamentId.clear();
    m_EventId.clear();
    m_LeagueId.clear();
    m_Start = DateTime::MinValue();
    m_End = DateTime::MinValue();
    // Lowered before the two updates below, which read it: the labels get the no-data form and the
    // state becomes None.
    m_HasValidData = false;
    ClearDisplay();
    UpdateTimeLabels();
    UpdateState();
}

void ksUIEvent::ClearDisplay()
{
    if (UIWidget* back = m_Back.Get())
        back->color = Color::white();
    EventWidgetUtils::SetText(m_Title.Get(), "");
    PremiumTournamentTexts::SetIcon(m_Wallpaper.Get(), m_DefaultWallpaper);
    EventWidgetUtils::SetActive(m_CategoryIcon_Iron, false);
    EventWidgetUtils::SetActive(m_CategoryIcon_Acog, false);
    EventWidgetUtils::SetActive(m_CategoryIcon_Tele, false);
    EventWidgetUtils::SetText(m_MinRequiredLevel.Get(), "1");
    EventWidgetUtils::SetSprites(m_CurrencySprites, "");
    EventWidgetUtils::SetText(m_MaxReward.Get(), "0");
    EventWidgetUtils::SetText(m_BuyIn.Get(), "0");
}

void ksUIEvent::SetData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    EnsureParts();
    m_TournamentId = i_TournamentId;
    m_EventId = i_EventId;
    m_LeagueId = i_LeagueId;
    // Data is marked invalid until both lookups succeed, so an unknown event or league leaves a
    // blank card that Update skips. This first pass also puts m_CurrentState to None. A card going
    // from one registered event to another thus passes Registered, None, Registered, and the last
    // step applies the widgets again.
    m_HasValidData = false;
    ClearDisplay();
    UpdateTimeLabels();
    UpdateState();

    const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetEvent(m_TournamentId, m_EventId);
    // The league is looked up only when the event exists; either one missing ends the fill with
    // the cleared display.
    const ksTDPremiumTournamentEventLeague* league = event ? event->leagues().GetLeague(m_LeagueId) : nullptr;
    if (!event || !league)
        return;
    m_Start = event->startDate();
    m_End = event->endDate();
    m_HasValidData = true;

    if (UIWidget* back = m_Back.Get())
        back->color = event->mainColor();
    EventWidgetUtils::SetText(m_Title.Get(), TextManager::GetLocalizedTextMain(event->name()));
    // The picture is read only here, so one that is downloaded later shows up after the next
    // SetData; Update does not touch the wallpaper.
    PremiumTournamentTexts::SetIcon(m_Wallpaper.Get(), event->image() ? event->image() : m_DefaultWallpaper);
    // An event may allow several categories and lights one icon for each; whatever is neither Iron
    // nor Acog lights the Tele icon. ClearDisplay has switched all three off beforehand.
    for (GameCategory category : PremiumTournamentUtils::GetEventAllowedCategories(event))
        EventWidgetUtils::SetActive(category == GameCategory::Iron   ? m_CategoryIcon_Iron
                  : category == GameCategory::Acog ? m_CategoryIcon_Acog
                                                   : m_CategoryIcon_Tele,
                  true);
    EventWidgetUtils::SetText(m_MinRequiredLevel.Get(), std::to_string(league->minPlayerLevel()));
    // The currency decides both the sprites and which buy-in of the league is shown, so the two
    // agree.
    const Kestrune::CurrencyType currency = PremiumTournamentUtils::GetEventCurrencyType(event, league);
    EventWidgetUtils::SetSprites(m_CurrencySprites, EventWidgetUtils::CurrencySprite(currency, m_IconCoins, m_IconBucks));
    EventWidgetUtils::SetText(m_MaxReward.Get(), std::to_string(EventWidgetUtils::MaxReward(*event, *league)));
    EventWidgetUtils::SetText(m_BuyIn.Get(), std::to_string(EventWidgetUtils::BuyIn(currency, *league)));
    UpdateTimeLabels();
    UpdateState();
}

void ksUIEvent::UpdateTimeLabels()
{
    EventWidgetUtils::UpdateTimeLabels(m_HasValidData, m_Start, m_End, m_StartDateLabel.Get(), m_EndDateLabel.Get(), m_StartCountdown.Get(),
                                       m_Duration.Get());
}

void ksUIEvent::UpdateState()
{
    UIEventState state = UIEventState::None;
    if (m_HasValidData)
    {
        // Registration is tested first, so a player who has already registered sees Registered
        // even when CanRegisterTo would refuse.
        if (PremiumTournamentUtils::GetRegistration(m_TournamentId, m_EventId, ""))
            state = UIEventState::Registered;
        else if (PremiumTournamentUtils::CanRegisterTo(m_TournamentId, m_EventId))
            state = UIEventState::Default;
        else
            state = UIEventState::Unavailable;
    }
    const UIEventState previous = m_CurrentState;
    m_CurrentState = state;
    // None is recorded but changes no widget, so the roots, mask and button keep their last look
    // until a real state follows.
    if (state == previous || state == UIEventState::None)
        return;
    EventWidgetUtils::SetActive(m_BuyInRoot, state != UIEventState::Registered);
    EventWidgetUtils::SetActive(m_RegisteredRoot, state == UIEventState::Registered);
    EventWidgetUtils::SetActive(m_LockMask, state == UIEventState::Unavailable);
    // Only Unavailable disables the button; a Registered card can still be selected.
    if (UIButton* button = m_SelectionButton.Get())
        button->SetIsEnabled(state != UIEventState::Unavailable);
}
