/*
 * Gives scripted answers for service start, sign-in and achievement reports, and keeps
 * achievements and notifications in the shared key-value store. The two lists are loaded lazily:
 * every method that reads or changes them calls LoadStored first, and a change writes both back
 * through Store. Without that first load, a write would replace the stored lists with the new
 * entries alone. Answers are taken from the script at the call and delivered by a step posted to
 * the engine.
 */
#include "platform/gameservices/GameServicesPlatform.h"

#include "base/Json.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonInput.h"
#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace
{
const std::string kAchievementsKey = "GameServices_Achievements";
const std::string kNotificationsKey = "GameServices_Notifications";
}

GameServicesPlatform& GameServicesPlatform::Get()
{
    static GameServicesPlatform s_Platform;
    return s_Platform;
}

// This clears m_Loaded as well, so the next access reads the store again. Nothing is written here,
// so stored entries survive.
void GameServicesPlatform::Reset() { *this = GameServicesPlatform(); }

void GameServicesPlatform::LoadStored()
{
    if (m_Loaded)
        return;
    // Set before anything is read, so the early return below also counts as loaded and a second
    // call cannot append the achievements twice.
    m_Loaded = true;
    const KeyValueStore& store = KeyValueStore::Shared();
    const auto achievements = JsonInput::Parse(store.GetString(kAchievementsKey, "[]"));
    if (achievements.is_array())
        for (const auto& id : achievements)
            if (id.is_string())
                m_Reported.push_back(id.get<std::string>());
    const auto notifications = JsonInput::Parse(store.GetString(kNotificationsKey, "[]"));
    if (!notifications.is_array())
        return;
    for (const auto& n : notifications)
    {
        // A stored entry of another shape is dropped, not fatal.
        const std::optional<int64_t> id = JsonInput::Int(n, "id");
        // The largest int is refused as well, because id + 1 below must still fit. With ids 3 and
        // 7 stored, the next id becomes 8.
        if (!id || *id < 0 || *id >= std::numeric_limits<int>::max())
            continue;
        Notification stored{static_cast<int>(*id), JsonInput::String(n, "title").value_or(""), JsonInput::String(n, "text").value_or(""),
                            JsonInput::String(n, "channel").value_or(""),
                            DateTime{JsonInput::Int(n, "fireTicks").value_or(0), DateTimeKind::Local}};
        m_Notifications[stored.id] = stored;
        m_NextNotificationId = std::max(m_NextNotificationId, stored.id + 1);
    }
}

void GameServicesPlatform::Store() const
{
    nlohmann::json notifications = nlohmann::json::array();
    for (const auto& [id, n] : m_Notifications)
        notifications.push_back({{"id", id}, {"title", n.title}, {"text", n.text}, {"channel", n.channel}, {"fireTicks", n.fireTimeLocal.ticks}});
    KeyValueStore& store = KeyValueStore::Shared();
    // Both lists are written whichever one changed, and Save follows once both keys are set.
    store.SetString(kAchievementsKey, Json::Dump(nlohmann::json(m_Reported)));
    store.SetString(kNotificationsKey, Json::Dump(notifications));
    store.Save();
}

const std::map<int, GameServicesPlatform::Notification>& GameServicesPlatform::notifications()
{
    LoadStored();
    return m_Notifications;
}

const std::vector<std::string>& GameServicesPlatform::reportedAchievements()
{
    LoadStored();
    return m_Reported;
}

void GameServicesPlatform::CancelNotification(int i_Id)
{
    LoadStored();
    // An id that is not scheduled changes nothing, so the store is not written.
    if (m_Notifications.erase(i_Id) > 0)
        Store();
}

void GameServicesPlatform::StartServices(const std::string&, std::function<void(bool, const std::string&)> i_Done)
{
    const bool ok = script.servicesStartSucceeds;
    const std::string error = ok ? std::string() : script.servicesStartError;
    Engine::Get().Post([this, ok, error, done = std::move(i_Done)] {
        // The flag follows the latest start: a failed one clears what an earlier success had set.
        m_ServicesInitialized = ok;
        if (done)
            done(ok, error);
    });
}

void GameServicesPlatform::SignInLocalPlayer(std::function<void(bool)> i_Done)
{
    ++m_SignInRequests;
    if (!script.answerSignIn)
        return;
    const bool answer = script.signInAnswer;
    Engine::Get().Post([answer, done = std::move(i_Done)] {
        if (done)
            done(answer);
    });
}

void GameServicesPlatform::ReportAchievement(const std::string& i_Id, double, std::function<void(bool)> i_Done)
{
    LoadStored();
    // The report is kept whatever the script answers, and an id reported twice is listed twice.
    m_Reported.push_back(i_Id);
    Store();
    const bool answer = script.reportAnswer;
    Engine::Get().Post([answer, done = std::move(i_Done)] {
        if (done)
            done(answer);
    });
}

int GameServicesPlatform::ScheduleNotification(const std::string& i_Title, const std::string& i_Text, DateTime i_FireTimeLocal,
                                               const std::string& i_Channel)
{
    LoadStored();
    // The counter is raised past the stored ids by LoadStored, so without the load above a new
    // notification could take the id of a stored one and overwrite it.
    const int id = m_NextNotificationId++;
    m_Notifications[id] = Notification{id, i_Title, i_Text, i_Channel, i_FireTimeLocal};
    Store();
    return id;
}
