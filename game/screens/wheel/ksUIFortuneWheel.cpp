/*
 * Fills the slices from the daily bonus and spins the wheel with two rotation tweens, one looping
 * and one that runs once. FinishRotation ends the loop that PlayRotation started and begins a
 * coroutine for the stopping turn. The final tween's finished event only sets
 * m_FinalRotationCompleted; the coroutine waits on that flag and then runs the callback. Disabling
 * the wheel stops a pending turn, whose callback is then not run.
 */
#include "game/screens/wheel/ksUIFortuneWheel.h"

#include "game/gamedata/catalogue/metagame/ksTDDailyBonus.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/audio/SfxPlayer.h"

void ksUIFortuneWheel::Awake()
{
    if (TweenRotation* loop = m_LoopRotationTween.Get())
    {
        loop->ResetToBeginning();
        loop->style = UITweener::Style::Loop;
        loop->SetEnabled(false);
    }
    if (TweenRotation* final = m_FinalRotationTween.Get())
    {
        final->ResetToBeginning();
        // The final turn must come to an end, because FinalRotation_Routine waits for its finished
        // event.
        final->style = UITweener::Style::Once;
        final->SetEnabled(false);
    }
}

void ksUIFortuneWheel::OnEnable()
{
    if (TweenRotation* final = m_FinalRotationTween.Get())
        m_FinalFinished = final->onFinished.Connect(this, &ksUIFortuneWheel::OnFinalRotationFinished);
}

void ksUIFortuneWheel::OnDisable()
{
    m_FinalFinished.Disconnect();
    if (m_FinalRotationRoutine.IsRunning())
        StopCoroutine(m_FinalRotationRoutine);
    m_FinalRotationRoutine = {};
}

void ksUIFortuneWheel::Setup(const ksTDDailyBonus* i_DailyBonus)
{
    if (!i_DailyBonus)
        return;
    // Entries and slices are paired by index. With 8 entries and 6 slices, entries 6 and 7 find no
    // slice and are skipped.
    for (int i = 0; i < i_DailyBonus->entryCount(); ++i)
    {
        const ksTDDailyBonusEntry* data = i_DailyBonus->GetEntry(i);
        ksUIFortuneWheelEntry* entry = GetWheelEntry(i);
        if (!data || !entry)
            continue;
        entry->SetBonusId(data->id());
        // Only currencies show their quantity: a "Coins" entry of 250 reads "250", while an entry
        // of another type reads "1" whatever its quantity.
        const bool currency = data->type() == "Coins" || data->type() == "Bucks";
        entry->SetData(currency ? std::to_string(data->quantity()) : "1", Kestrune::ksAssetUtils::GetAsset<Texture>("icone", data->menuIconName()));
        entry->SetHoleVisible(false);
    }
}

void ksUIFortuneWheel::PlayRotation()
{
    if (TweenRotation* loop = m_LoopRotationTween.Get())
        loop->PlayForward();
    if (AudioSource* source = m_LoopRotationAudioSource.Get())
        source->Play();
}

void ksUIFortuneWheel::StopRotation()
{
    if (TweenRotation* loop = m_LoopRotationTween.Get())
        loop->SetEnabled(false);
    if (AudioSource* source = m_LoopRotationAudioSource.Get())
        source->Stop();
}

void ksUIFortuneWheel::FinishRotation(Callback i_Callback)
{
    if (m_FinalRotationRoutine.IsRunning())
        StopCoroutine(m_FinalRotationRoutine);
    m_FinalRotationRoutine = {};
    if (!isActiveAndEnabled())
    {
        // A hidden wheel cannot turn; the caller still goes on.
        StopRotation();
        if (i_Callback)
            i_Callback();
        return;
    }
    m_FinalRotationRoutine = StartCoroutine(FinalRotation_Routine(std::move(i_Callback)));
}

Coroutine ksUIFortuneWheel::FinalRotation_Routine(Callback i_Callback)
{
    StopRotation();
    SfxPlayer::PlayMain(&m_FinalRotationSfx);
    if (TweenRotation* final = m_FinalRotationTween.Get())
    {
        // Cleared before the tween starts, since a flag left true by the previous turn would end
        // the wait at once.
        m_FinalRotationCompleted = false;
        final->ResetToBeginning();
        final->PlayForward();
        auto completed = [this] { return m_FinalRotationCompleted; };
        co_await WaitUntil(completed);
    }
    // Cleared before the callback, so that a callback calling FinishRotation again does not stop
    // the very coroutine it is running in.
    m_FinalRotationRoutine = {};
    if (i_Callback)
        i_Callback();
}

void ksUIFortuneWheel::ClearHoles()
{
    for (const WeakRef<ksUIFortuneWheelEntry>& entry : m_Entries)
        if (ksUIFortuneWheelEntry* e = entry.Get())
            e->SetHoleVisible(false);
}

int ksUIFortuneWheel::FindIndexOf(std::string_view i_BonusId) const
{
    for (int i = 0; i < entryCount(); ++i)
        if (const ksUIFortuneWheelEntry* entry = GetWheelEntry(i); entry && entry->bonusId() == i_BonusId)
            return i;
    return -1;
}
