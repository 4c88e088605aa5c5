/*
 * Builds one card per range from the title data, training and tutorial ranges excepted, sorts the
 * cards into a list per category and shows one category's grid at a time. Awake runs BuildCards,
 * which fills m_UISceneries and m_CenterOnChilds; showing, centring and the lookups then work from
 * those maps and from m_Grids. A card's selection is passed on through the panel's own event.
 * Cards are appended in title data order, so an index into a category's list follows that order.
 */
#include "game/screens/ranges/ksPnlScenerySelection.h"

#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/catalogue/ksTDSceneries.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/SceneryUtils.h"

using Kestrune::GameCategory;

void ksPnlScenerySelection::Awake()
{
    ksUIPanel::Awake();
    BuildCards();
}

void ksPnlScenerySelection::BuildCards()
{
    if (m_Built)
        return;
    // Set before the work, so a repeated call cannot add a second set of cards.
    m_Built = true;
    for (const ContentGrid& entry : m_Grids)
    {
        // Grids entered under None or All get no list, so a range of such a category is left out
        // below.
        if (entry.m_Category == GameCategory::None || entry.m_Category == GameCategory::All)
            continue;
        // The first entry of a category wins, which agrees with GetGrid: it also returns the first
        // match.
        if (m_UISceneries.contains(entry.m_Category))
        {
            Log::Warning("Range selection: a second grid for the category " + Kestrune::GameCategoryUtils::GetGameCategory(entry.m_Category, false) +
                         " is ignored.");
            continue;
        }
        // The bare index creates an empty list. The card loop looks lists up with find, so without
        // this entry every range of the category would be left out.
        m_UISceneries[entry.m_Category];
        if (UIGrid* grid = entry.m_Grid.Get())
            if (UICenterOnChild* center = grid->GetComponent<UICenterOnChild>())
                m_CenterOnChilds[entry.m_Category] = center;
    }

    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksUIScenery* cardTemplate = m_SceneryTemplate.Get();
    if (titleData && cardTemplate)
    {
        const ksTDSceneries& sceneries = titleData->sceneries();
        for (int i = 0; i < sceneries.sceneriesCount(); ++i)
        {
            const ksTDScenery* scenery = sceneries.GetScenery(i);
            if (scenery->useInTraining() || scenery->id() == Kestrune::SceneryUtils::s_TutorialSceneryId)
                continue;
            UIGrid* grid = GetGrid(scenery->category());
            auto list = m_UISceneries.find(scenery->category());
            // A range whose category has no list on this screen cannot be shown; it is left out
            // rather than placed where no category would ever show it.
            if (!grid || list == m_UISceneries.end())
            {
                Log::Warning("Range selection: the range " + scenery->id() + " is left out: no grid for its category \"" +
                             Kestrune::GameCategoryUtils::GetGameCategory(scenery->category(), false) + "\".");
                continue;
            }
            SceneObject* object = SceneObject::Instantiate(*cardTemplate->gameObject(), grid->gameObject());
            object->SetName(scenery->id());
            // Switched on explicitly, so the template may itself be kept inactive.
            object->SetActive(true);
            ksUIScenery* card = object->GetComponent<ksUIScenery>();
            if (!card)
            {
                Object::Destroy(object);
                continue;
            }
            card->Bind(scenery);
            // A scoped connection ends when it is destroyed, so the panel stores one for each
            // card.
            m_CardConnections.push_back(card->onScenerySelectedEvent().Connect(this, &ksPnlScenerySelection::OnCardSelected));
            // Drags on a card reach the scroll view above it, which moves the list.
            if (UIScrollView* view = m_ScrollView.Get())
                if (UIWidget* widget = object->GetComponent<UIWidget>())
                {
                    // Both edges hang on the scroll view: fraction 0 is its bottom and 1 its top,
                    // each shifted by its padding.
                    widget->bottomAnchor = {view->gameObject(), 0.0f, m_BottomPadding};
                    widget->topAnchor = {view->gameObject(), 1.0f, m_TopPadding};
                }
            list->second.push_back(card);
        }
    }
    for (GameCategory category : {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele})
        m_CategoryVisited[category] = false;
}

void ksPnlScenerySelection::OnEnable()
{
    ksUIPanel::OnEnable();
    if (m_RefreshOnOpen)
        Refresh();
}

UIGrid* ksPnlScenerySelection::GetGrid(GameCategory i_Category) const
{
    for (const ContentGrid& entry : m_Grids)
        if (entry.m_Category == i_Category)
            return entry.m_Grid.Get();
    return nullptr;
}

bool ksPnlScenerySelection::categoryVisited(GameCategory i_Category) const
{
    auto found = m_CategoryVisited.find(i_Category);
    return found != m_CategoryVisited.end() && found->second;
}

// With m_AlwaysCenterOnLastClicked off, showing Iron, Acog and then Iron again centres on the
// first two calls but not on the third.
void ksPnlScenerySelection::ShowCategory(GameCategory i_Category)
{
    // The old grid must be hidden before m_CurrentShowedCategory changes, as that field is the
    // record of which grid is up. Asking for the category already shown hides its grid and shows
    // it again.
    if (UIGrid* shown = GetGrid(m_CurrentShowedCategory))
        shown->gameObject()->SetActive(false);
    m_CurrentShowedCategory = i_Category;
    if (UIGrid* grid = GetGrid(i_Category))
    {
        // The grid is active and enabled while Reposition lays it out, and is left disabled
        // afterwards.
        grid->gameObject()->SetActive(true);
        grid->SetEnabled(true);
        grid->Reposition();
        grid->SetEnabled(false);
    }
    if (m_AlwaysCenterOnLastClicked || !categoryVisited(i_Category))
    {
        m_CategoryVisited[i_Category] = true;
        CenterOnLastClicked(i_Category);
    }
}

void ksPnlScenerySelection::CenterOnLastClicked(GameCategory i_Category)
{
    UIScrollView* view = m_ScrollView.Get();
    if (!view)
        return;
    std::string sceneryId;
    // Each category has its own stored id; with none stored, the category's range at index 0
    // stands in.
    if (!GameSettings::TryGetStringMain(Kestrune::Settings::GetLastSceneryClickedSettingId(i_Category), sceneryId))
    {
        const ksTDScenery* first = Kestrune::SceneryUtils::GetTDSceneryByIndex(i_Category, 0, true);
        if (!first)
            return;
        sceneryId = first->id();
    }
    // The id may have no card in this list, for instance when the stored range is not in the title
    // data; the view then stays where it is.
    ksUIScenery* card = GetScenery(i_Category, sceneryId);
    if (!card)
        return;
    if (const UIPanel* panel = view->panel())
    {
        const Rect clip = panel->clipRect();
        const Vector2 middle{clip.x + clip.width * 0.5f, clip.y + clip.height * 0.5f};
        const Vector3 at = card->transform().position();
        // The shift is the clip's middle minus the card's position: a clip starting at x 0 with
        // width 800 and a card at x 1000 give 400 - 1000 = -600.
        view->MoveRelative(middle - Vector2{at.x, at.y});
    }
    auto center = m_CenterOnChilds.find(i_Category);
    if (center != m_CenterOnChilds.end())
        if (UICenterOnChild* centering = center->second.Get())
            centering->CenterOn(card->gameObject());
}

void ksPnlScenerySelection::SetBetDiscountPercentage(int32_t i_Percent)
{
    for (auto& [category, cards] : m_UISceneries)
        for (const WeakRef<ksUIScenery>& card : cards)
            if (ksUIScenery* c = card.Get())
                c->SetBetDiscountPercentage(i_Percent);
}

void ksPnlScenerySelection::Refresh()
{
    for (auto& [category, cards] : m_UISceneries)
        for (const WeakRef<ksUIScenery>& card : cards)
            if (ksUIScenery* c = card.Get())
                c->RefreshData();
}

// Counts list slots, also those whose card is gone, so it is the upper bound for the index
// overload below.
int ksPnlScenerySelection::GetSceneryCount(GameCategory i_Category) const
{
    auto found = m_UISceneries.find(i_Category);
    return found == m_UISceneries.end() ? 0 : static_cast<int>(found->second.size());
}

// Null means either an index outside the list or a slot whose card no longer exists.
ksUIScenery* ksPnlScenerySelection::GetScenery(GameCategory i_Category, int i_Index) const
{
    auto found = m_UISceneries.find(i_Category);
    if (found == m_UISceneries.end() || i_Index < 0 || i_Index >= static_cast<int>(found->second.size()))
        return nullptr;
    return found->second[static_cast<size_t>(i_Index)].Get();
}

ksUIScenery* ksPnlScenerySelection::GetScenery(GameCategory i_Category, const std::string& i_SceneryId, int& o_Index) const
{
    // Written first, so every way out without a card leaves -1, an unknown category included.
    o_Index = -1;
    auto found = m_UISceneries.find(i_Category);
    if (found == m_UISceneries.end())
        return nullptr;
    for (size_t i = 0; i < found->second.size(); ++i)
        if (ksUIScenery* card = found->second[i].Get(); card && card->sceneryId() == i_SceneryId)
        {
            // This is the slot in the list, so it can be passed to the index overload.
            o_Index = static_cast<int>(i);
            return card;
        }
    return nullptr;
}
