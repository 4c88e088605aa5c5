/*
 * Copies the settings' template and event names into the helper, starts the attribution SDK from
 * that copy, then turns event names into tokens for tracking. Initialize has to succeed first:
 * until then the setters drop their values and NewSimpleEvent returns at once. Sending is off by
 * default, so no event is tracked until SetbSendEvents(true) is called after it.
 */
#include "game/presentation/attribution/AdjustHelper.h"

const AdjustHelper::EventMapEntry* AdjustHelper::EventMap::GetEntryByIndex(int i_Index) const
{
    return i_Index < 0 || i_Index >= entryCount() ? nullptr : &m_List[static_cast<size_t>(i_Index)];
}

const AdjustHelper::EventMapEntry* AdjustHelper::EventMap::GetEntryByEventHumanName(const std::string& i_EventHumanName) const
{
    if (i_EventHumanName.empty())
        return nullptr;
    auto it = m_Dictionary.find(i_EventHumanName);
    // The dictionary holds indexes rather than pointers, so it stays valid when the list grows.
    // The returned pointer does not: a later AddEntry or Clear can invalidate it.
    return it == m_Dictionary.end() ? nullptr : &m_List[it->second];
}

void AdjustHelper::EventMap::AddEntry(const EventMapEntry& i_Entry)
{
    if (i_Entry.eventHumanName().empty() || i_Entry.eventToken().empty() || m_Dictionary.count(i_Entry.eventHumanName()))
        return;
    // The size before the push is the new entry's index: with two entries stored, the third is
    // mapped to 2. Pushing first would map it to 3, past the end.
    m_Dictionary[i_Entry.eventHumanName()] = m_List.size();
    m_List.push_back(i_Entry);
}

void AdjustHelper::EventMap::Clear()
{
    m_List.clear();
    m_Dictionary.clear();
}

void AdjustHelper::Initialize(std::shared_ptr<const AdjustHelperSettings> i_AdjustHelperSettings)
{
    // A refused call leaves the flag unset, so Initialize can be tried again with usable settings.
    // After a success, further calls change nothing.
    if (m_bInitialized || !i_AdjustHelperSettings || !i_AdjustHelperSettings->adjustTemplate())
        return;
    // Stored before the copy is filled, because FindAppToken reads the token from m_Settings.
    m_Settings = std::move(i_AdjustHelperSettings);
    // The copy starts manually, so only the configuration below starts the SDK; the
    // settings' template itself is left as it was.
    AttributionComponent copy = *m_Settings->adjustTemplate();
    copy.startManually = true;
    // Replaces whatever environment the settings gave: FindAdjustEnvironment returns Production.
    copy.environment = FindAdjustEnvironment();
    copy.appToken = FindAppToken();
    m_AdjustComp = copy;

    AttributionConfig config(copy.appToken, copy.environment, copy.logLevel == AttributionLogLevel::Suppress);
    config.SetLogLevel(copy.logLevel);
    config.SetSendInBackground(copy.sendInBackground);
    config.SetEventBufferingEnabled(copy.eventBuffering);
    config.SetLaunchDeferredDeeplink(copy.launchDeferredDeeplink);
    AttributionSdk::Get().Start(config);

    m_EventMap = std::make_unique<EventMap>();
    const AdjustHelperSettings::EventMap& entries = m_Settings->eventMap();
    for (int i = 0; i < entries.entryCount(); ++i)
        if (const AdjustHelperSettings::EventMapEntry* entry = entries.GetEntryByIndex(i))
            m_EventMap->AddEntry(EventMapEntry(entry->eventHumanName(), entry->eventToken()));
    m_bInitialized = true;
}

std::string AdjustHelper::FindAppToken() const
{
    return m_Settings && m_Settings->adjustTemplate() ? m_Settings->adjustTemplate()->appToken : std::string();
}

const AdjustHelper::EventMapEntry* AdjustHelper::FindEventMapEntry(const std::string& i_Event) const
{
    return m_EventMap ? m_EventMap->GetEntryByEventHumanName(i_Event) : nullptr;
}

void AdjustHelper::NewSimpleEvent(const std::string& i_EventToken, const std::string& i_CallbackId)
{
    if (!m_bInitialized || !m_EventMap)
        return;
    const EventMapEntry* entry = m_EventMap->GetEntryByEventHumanName(i_EventToken);
    if (!entry)
        return;
    AttributionEvent event(entry->eventToken());
    // The id passed in wins over the stored one; when both are empty the event goes out without a
    // callback id.
    if (!i_CallbackId.empty())
        event.SetCallbackId(i_CallbackId);
    else if (!m_CallbackId.empty())
        event.SetCallbackId(m_CallbackId);
    if (m_bSendEvents)
        AttributionSdk::Get().TrackEvent(event);
}

void AdjustHelper::SetCallbackId(const std::string& i_CallbackId)
{
    // An id set before Initialize is lost, not kept for later.
    if (m_bInitialized)
        m_CallbackId = i_CallbackId;
}

void AdjustHelper::SetbPrintEvents(bool i_Value)
{
    if (m_bInitialized)
        m_bPrintEvents = i_Value;
}

void AdjustHelper::SetbPrintSimpleEvents(bool i_Value)
{
    if (m_bInitialized)
        m_bPrintSimpleEvents = i_Value;
}

void AdjustHelper::SetbPrintRevenueEvents(bool i_Value)
{
    if (m_bInitialized)
        m_bPrintRevenueEvents = i_Value;
}

void AdjustHelper::SetbSendEvents(bool i_Value)
{
    if (m_bInitialized)
        m_bSendEvents = i_Value;
}
