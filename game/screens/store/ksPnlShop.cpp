/*
 * Fills the shop with copies of one card template, one for each catalogue crate visible in the
 * menu, and passes clicks on. Awake runs BuildCrates once, so the template and the title data must
 * be there by then, or the list stays empty. A card's purchase request goes through
 * OnCratePurchaseRequested to the panel's own event with the crate's id.
 */
#include "game/screens/store/ksPnlShop.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

void ksPnlShop::Awake()
{
    ksUIPanel::Awake();
    BuildCrates();
}

void ksPnlShop::OnEnable()
{
    ksUIPanel::OnEnable();
    // The check keeps a repeated enable from replacing a live connection; OnDisable drops it.
    if (UIButton* button = m_BackButton.Get(); button && !m_BackClick.connected())
        m_BackClick = button->onClick.Connect(this, &ksPnlShop::OnBackClicked);
}

void ksPnlShop::BuildCrates()
{
    const ksUICrate* entryTemplate = m_CrateTemplate.Get();
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!entryTemplate || !titleData)
        return;
    const ksTDCrates& crates = titleData->crates();
    SceneObject* parent = m_Grid ? m_Grid->gameObject() : gameObject();
    UIScrollView* scrollView = m_ScrollView.Get();
    for (int i = 0; i < crates.crateCount(); ++i)
    {
        const ksTDCrate* crate = crates.GetCrate(i);
        if (!crate || !crate->visibleInMenu())
            continue;
        SceneObject* row = SceneObject::Instantiate(*entryTemplate->gameObject(), nullptr);
        row->SetName(crate->id());
        row->SetParent(parent, false);
        row->SetActive(true);
        ksUICrate* entry = row->GetComponent<ksUICrate>();
        if (!entry)
            continue;
        entry->SetData(crate);
        m_CrateRequests.push_back(entry->onPurchaseRequestedEvent().Connect(this, &ksPnlShop::OnCratePurchaseRequested));
        if (scrollView)
        {
            UIDragScrollView* drag = row->GetComponent<UIDragScrollView>();
            if (!drag)
                drag = row->AddComponent<UIDragScrollView>();
            drag->scrollView = scrollView;
            if (UIWidget* widget = row->GetComponent<UIWidget>())
            {
                // The paddings are offsets from the scroll area's edges: with 20 and -20, a 480
                // high area gives a 440 high card.
                widget->bottomAnchor = {scrollView->gameObject(), 0.0f, m_BottomPadding};
                widget->topAnchor = {scrollView->gameObject(), 1.0f, m_TopPadding};
            }
        }
        m_Crates.push_back(entry);
    }
    if (UIGrid* grid = m_Grid.Get())
        grid->Reposition();
}
