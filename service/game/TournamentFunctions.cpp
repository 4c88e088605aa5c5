/*
 * Runs tournament events from schedule to payout, as cloud functions that answer in JSON.
 * Functions that deal with events build a Schedule for the current time, find an Event in it and
 * derive a statistic name from the event and a league. That name ties the steps together: Register
 * creates the player's row under it, AddTournamentPoints raises it while the event runs, the
 * boards rank by it, and Check reads it after the end to pay a prize. Registrations live in the
 * player's own data and move to the completed list when Check settles them. Event pointers are
 * valid only while the Schedule that gave them is alive.
 */
#include "service/ServiceError.h"
#include "service/game/GameFunctions.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <mutex>
#include <cmath>
#include <cstdio>

// Premium tournaments: the schedule from the title data's "PremiumTournamentsConfig", the
// registrations in the player's "PremiumTournamentData", one statistic per league of an
// event (the event's statistic, "_", the league id) fed by ranked matches, and the payout
// at the end by the event's prize zones.
namespace
{
using nlohmann::json;

constexpr const char* kConfigKey = "PremiumTournamentsConfig";
constexpr const char* kDataKey = "PremiumTournamentData";
// Bounds the rows of one page. Entry makes eight store lookups for each row, so a full page
// already costs 800 of them.
constexpr int64_t kMaxPage = 100;

// Accepts a JSON integer or a text that holds one. A missing member, a fraction such as 5.5 or an
// unparsable text reads as 0, so callers cannot tell these from a real 0.
int64_t ReadInt(const json& i_Object, const char* i_Key)
{
    auto found = i_Object.find(i_Key);
    if (found == i_Object.end())
        return 0;
    if (found->is_number_integer())
        return found->get<int64_t>();
    return found->is_string() ? GameText::ParseInt(found->get<std::string>()).value_or(0) : 0;
}

// Like ReadInt, but fractions are kept; used for factors, percentages and multipliers.
double ReadNumber(const json& i_Object, const char* i_Key)
{
    auto found = i_Object.find(i_Key);
    if (found == i_Object.end())
        return 0;
    if (found->is_number())
        return found->get<double>();
    return found->is_string() ? GameText::ParseNumber(found->get<std::string>()).value_or(0) : 0;
}

std::string ReadText(const json& i_Object, const char* i_Key)
{
    auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Never fails: a missing member or one of another type gives a shared empty object, so lookups can
// be chained. The reference otherwise points into i_Object, which must outlive it.
const json& Member(const json& i_Object, const char* i_Key)
{
    static const json s_Empty = json::object();
    auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_object() ? *found : s_Empty;
}

// The counterpart of Member for lists: a loop over the result simply runs zero times when the list
// is missing or of another type. The same lifetime rule holds.
const json& Array(const json& i_Object, const char* i_Key)
{
    static const json s_Empty = json::array();
    auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_array() ? *found : s_Empty;
}

// "YYYY-MM-DDTHH:MM:SSZ" as Unix milliseconds; nothing for any other text.
std::optional<int64_t> ParseDate(const std::string& i_Text)
{
    // The length test and the seventh conversion, the tail character, together rule out text that
    // is cut short or goes on after the "Z".
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (i_Text.size() != 20 || std::sscanf(i_Text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 7 || tail != 'Z' ||
        mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian).
    const int yy = y - (mo <= 2 ? 1 : 0);
    // Years are counted from March here, so a leap day is the last day of its year, and grouped in
    // eras of 400 years, or 146097 days. For 1970-01-01, yy is 1969, era 4, yoe 369, doy 306 and
    // doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    return ((days * 24 + h) * 60 + mi) * 60000 + s * 1000;
}

// One event of the schedule, as a view: document points at JSON owned elsewhere, and start and end
// are its dates in Unix milliseconds. An event runs from start up to, but not including, end.
struct Event
{
    std::string tournamentId;
    const json* document = nullptr;
    int64_t start = 0;
    int64_t end = 0;

    std::string id() const { return ReadText(*document, "event_id"); }
    // The flag is the text "true"; a JSON boolean reads as empty text and therefore as not opened.
    bool opened() const { return ReadText(*document, "opened") == "true"; }
    // Gives a pointer into the event's document, or null for an unknown league. With a repeated
    // league id the first one counts.
    const json* League(const std::string& i_LeagueId) const
    {
        for (const json& league : Array(*document, "leagues"))
            if (league.is_object() && ReadText(league, "league_id") == i_LeagueId)
                return &league;
        return nullptr;
    }
    // The key of a league's table in the store. A statistic "pt_w2026_52" and a league "gold" give
    // "pt_w2026_52_gold". Changing the form would cut running events off from the points already
    // stored.
    std::string Statistic(const std::string& i_LeagueId) const { return ReadText(*document, "statistic") + "_" + i_LeagueId; }
};

// Unix milliseconds as "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatDate(int64_t i_Ms)
{
    // Division truncates towards zero, so negative remainders are corrected to round down. For -1
    // ms, seconds is -1, days is -1 and inDay is 86399, which prints as 1969-12-31T23:59:59Z.
    int64_t seconds = i_Ms / 1000 - (i_Ms % 1000 < 0 ? 1 : 0);
    int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const int64_t inDay = seconds - days * 86400;
    // Civil date from days (proleptic Gregorian).
    days += 719468;
    // The reverse of the calculation in ParseDate: split the days into an era, a year of that era
    // and a day of a year that begins in March.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year; hence the 1 added to y for them.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d), static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                  static_cast<long long>(inDay % 60));
    return text;
}

// A weekly event is named by the ISO week it starts in ("W2026_52"); any other length by its
// start ("E202612211200").
std::string EventIdFor(int64_t i_Start, int64_t i_DurationMs)
{
    const std::string date = FormatDate(i_Start);
    // Picks the digits of year, month, day, hour and minute out of the formatted date, so these
    // ids tell starts apart down to the minute.
    if (i_DurationMs != 7 * 86400000LL)
        return "E" + date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) + date.substr(11, 2) + date.substr(14, 2);
    const int64_t day = i_Start / 86400000 - (i_Start % 86400000 < 0 ? 1 : 0);
    // The added 7 keeps the result from 0 to 6 for days before 1970, whose remainder is negative.
    const int64_t weekday = ((day % 7) + 7 + 3) % 7;    // Monday 0 (1970-01-01 was a Thursday)
    const int64_t thursday = day - weekday + 3;          // the ISO year is the year of the week's Thursday
    // Taking year and week from the Thursday settles weeks that span two years. An event starting
    // on Friday 2027-01-01 has its Thursday on 2026-12-31, 364 days after January 1, so it is week
    // 364 / 7 + 1 = 53 and named "W2026_53".
    const std::string thursdayDate = FormatDate(thursday * 86400000);
    const int64_t isoYear = std::stoll(thursdayDate.substr(0, 4));
    const int64_t jan1 = *ParseDate(thursdayDate.substr(0, 4) + "-01-01T00:00:00Z") / 86400000;
    const int64_t week = (thursday - jan1) / 7 + 1;
    char text[48];
    std::snprintf(text, sizeof text, "W%04lld_%02lld", static_cast<long long>(isoYear), static_cast<long long>(week));
    return text;
}

std::string Lower(std::string i_Text)
{
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values.
    std::transform(i_Text.begin(), i_Text.end(), i_Text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return i_Text;
}

// The schedule: the title data's configuration. A tournament whose "event_config" is an event
// with valid dates and a duration runs a rolling calendar: its events follow each other from
// that event's start, one duration each, and the running, next, future and last completed
// events are those around the call's clock. Other tournaments keep the events the
// configuration lists. Built once for a configuration text and the calendars' current
// periods, and shared by every call until either changes.
class Schedule
{
public:
    // How many completed events Roll writes into the document. The ones before them, up to
    // kCompletedKept periods back, are kept outside it in Data::older.
    static constexpr int kCompletedListed = 3;
    static constexpr int kCompletedKept = 52; // completions of older registrations still find their event

    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;
    // The configuration text is read from the store for each Schedule, so a changed text takes
    // effect with the next one built. Load decides whether the data built last can be used again.
    Schedule(PlayerStore& i_Store, int64_t i_Now) : m_Data(Load(i_Store.TitleValue(kConfigKey).value_or(""), i_Now)) {}

    // How late after an event's start the client may still see it as not started.
    int64_t toleranceMs() const { return m_Data->toleranceMs; }

    // The configuration with the rolled events filled in. It is shared with other calls; a caller
    // that wants to change something must copy it.
    const json& document() const { return m_Data->document; }
    // Listed events come first, then the older completions that document() does not show.
    const std::vector<Event>& events() const { return m_Data->events; }

    // The pointer refers to data this Schedule holds, so it must not be kept longer than the
    // Schedule. Null means the event is unknown or too old to be kept.
    const Event* Find(const std::string& i_TournamentId, const std::string& i_EventId) const
    {
        for (const Event& event : m_Data->events)
            if (event.tournamentId == i_TournamentId && event.id() == i_EventId)
                return &event;
        return nullptr;
    }

    // Whether the name is the statistic of some league of some event.
    bool IsLeagueStatistic(const std::string& i_Name) const
    {
        // The older completions are searched too, so their tables stay readable after they drop
        // out of the document.
        for (const Event& event : m_Data->events)
            for (const json& league : Array(*event.document, "leagues"))
                if (league.is_object() && event.Statistic(ReadText(league, "league_id")) == i_Name)
                    return true;
        return false;
    }

private:
    // Never copied or moved once built: the events point into its document and older events.
    struct Data
    {
        // Together with periods this is the key Load compares to decide whether the data is still
        // current.
        std::string text;
        std::vector<std::optional<int64_t>> periods; // each tournament's, in the configuration's order
        json document;
        std::vector<Event> events;
        int64_t toleranceMs = 0;
        // For each rolling tournament its id and its unlisted completed events. The events list
        // points into these arrays, so they must not change once Build has filled it.
        std::deque<std::pair<std::string, json>> older;
    };

    // The period of the rolling calendar the clock is in; nothing for a tournament without one.
    static std::optional<int64_t> PeriodOf(const json& i_Tournament, int64_t i_Now)
    {
        // Needs a valid "start_date" and a positive "duration" in the tournament's "event_config";
        // without either the tournament has no rolling calendar.
        const json& tmpl = Member(i_Tournament, "event_config");
        const std::optional<int64_t> anchor = ParseDate(ReadText(tmpl, "start_date"));
        // The configuration gives seconds, the code works in milliseconds: 604800 becomes
        // 604800000, exactly the week EventIdFor tests for.
        const int64_t duration = ReadInt(tmpl, "duration") * 1000;
        if (!anchor || duration <= 0)
            return std::nullopt;
        // Rounds down, so the calendar also reaches back before its anchor. One hour before the
        // anchor of a weekly event, since is -3600000, the quotient 0 and the remainder negative,
        // which gives period -1 instead of 0.
        const int64_t since = i_Now - *anchor;
        return since / duration - (since % duration < 0 ? 1 : 0);
    }

    // Every entry of the list gets a place, even one that is no object, so two results for the
    // same configuration can be compared position by position.
    static std::vector<std::optional<int64_t>> PeriodsOf(const json& i_Document, int64_t i_Now)
    {
        std::vector<std::optional<int64_t>> periods;
        for (const json& tournament : Array(i_Document, "tournaments"))
            periods.push_back(tournament.is_object() ? PeriodOf(tournament, i_Now) : std::nullopt);
        return periods;
    }

    // Returns the last built data while both the text and every tournament's period still match,
    // and builds new data otherwise. Earlier data is not changed or freed under a call that uses
    // it: each Schedule holds its own share.
    static std::shared_ptr<const Data> Load(const std::string& i_Text, int64_t i_Now)
    {
        static std::mutex s_Mutex;
        static std::shared_ptr<const Data> s_Last;
        {
            std::lock_guard lock(s_Mutex);
            // The stored document can serve for this test because Roll leaves "event_config" as it
            // was.
            if (s_Last && s_Last->text == i_Text && PeriodsOf(s_Last->document, i_Now) == s_Last->periods)
                return s_Last;
        }
        // Built outside the lock so that other calls are not held up. Two threads may build at the
        // same time; each returns its own complete data, and the last to take the lock leaves its
        // data for later calls.
        auto data = std::make_shared<Data>();
        Build(*data, i_Text, i_Now);
        std::lock_guard lock(s_Mutex);
        s_Last = data;
        return data;
    }

    // Fills the data in two passes: first every tournament is rolled, then the events are
    // collected. The order matters, because Roll replaces parts of the document and pointers taken
    // earlier would dangle.
    static void Build(Data& o_Data, const std::string& i_Text, int64_t i_Now)
    {
        o_Data.text = i_Text;
        // An empty, broken or non-object configuration becomes an empty object, which gives a
        // schedule without events instead of an error.
        o_Data.document = i_Text.empty() ? json::object() : json::parse(i_Text, nullptr, false);
        if (o_Data.document.is_discarded() || !o_Data.document.is_object())
            o_Data.document = json::object();
        json& document = o_Data.document;
        // Configured in seconds, with fractions allowed: 1.5 gives 1500. A negative value counts
        // as 0.
        o_Data.toleranceMs = static_cast<int64_t>(std::max(0.0, ReadNumber(Member(document, "client_config"), "time_tolerance")) * 1000.0);
        if (document.contains("tournaments") && document["tournaments"].is_array())
            for (json& tournament : document["tournaments"])
                if (tournament.is_object())
                    Roll(o_Data, tournament, i_Now);
        o_Data.periods = PeriodsOf(document, i_Now);
        for (const json& tournament : Array(document, "tournaments"))
        {
            if (!tournament.is_object())
                continue;
            const std::string id = ReadText(tournament, "tournament_id");
            // A slot the tournament lacks comes back from Member as the empty object, which Add
            // drops because it has no event id.
            for (const char* slot : {"running_event", "next_event", "future_event"})
                Add(o_Data, id, Member(tournament, slot));
            for (const json& event : Array(tournament, "last_completed_events"))
                Add(o_Data, id, event);
        }
        // Added last, so Find meets the events the document lists before these.
        for (const auto& [id, older] : o_Data.older)
            for (const json& event : older)
                Add(o_Data, id, event);
    }

    // Takes only events with an id, two valid dates and a start before the end; others are left
    // out silently. The address of i_Event is stored, so it must lie in io_Data's document or
    // older lists, never in a temporary.
    static void Add(Data& io_Data, const std::string& i_TournamentId, const json& i_Event)
    {
        if (!i_Event.is_object() || ReadText(i_Event, "event_id").empty())
            return;
        std::optional<int64_t> start = ParseDate(ReadText(i_Event, "start_date"));
        std::optional<int64_t> end = ParseDate(ReadText(i_Event, "end_date"));
        if (start && end && *start < *end)
            io_Data.events.push_back({i_TournamentId, &i_Event, *start, *end});
    }

    // Writes the events around the clock into a tournament with a rolling calendar, replacing
    // whatever the configuration had in those slots. Other tournaments are left alone.
    static void Roll(Data& io_Data, json& io_Tournament, int64_t i_Now)
    {
        const std::optional<int64_t> period = PeriodOf(io_Tournament, i_Now);
        if (!period)
            return;
        const json& tmpl = Member(io_Tournament, "event_config");
        const int64_t anchor = *ParseDate(ReadText(tmpl, "start_date"));
        const int64_t duration = ReadInt(tmpl, "duration") * 1000;
        const std::string prefix = ReadText(io_Tournament, "statistic_prefix");
        // Each event is a copy of "event_config" with its id, dates, statistic and opened flag
        // replaced. Leagues, rules and rewards thus come from the present template even for
        // completed events, so editing the template also changes what Check pays for past ones.
        auto make = [&](int64_t i_Period, bool i_Opened) {
            json event = tmpl;
            const int64_t start = anchor + i_Period * duration;
            const std::string id = EventIdFor(start, duration);
            event["event_id"] = id;
            event["start_date"] = FormatDate(start);
            event["end_date"] = FormatDate(start + duration);
            // Built from the id, so each period has tables of its own and points do not run on
            // into the next event.
            event["statistic"] = prefix + Lower(id);
            event["opened"] = i_Opened ? "true" : "false";
            return event;
        };
        // Registration is open for the running event's successor; the one after it opens
        // when it becomes next.
        io_Tournament["running_event"] = make(*period, true);
        io_Tournament["next_event"] = make(*period + 1, true);
        io_Tournament["future_event"] = make(*period + 2, false);
        // Newest first: the first entry ended at the moment the running event started.
        json completed = json::array();
        for (int back = 1; back <= kCompletedListed; ++back)
            completed.push_back(make(*period - back, false));
        io_Tournament["last_completed_events"] = std::move(completed);
        json& older = io_Data.older.emplace_back(ReadText(io_Tournament, "tournament_id"), json::array()).second;
        // Covers periods 4 to 52 back, 49 events, which is about a year for a weekly calendar.
        for (int back = kCompletedListed + 1; back <= kCompletedKept; ++back)
            older.push_back(make(*period - back, false));
    }

    std::shared_ptr<const Data> m_Data;
};

// The ids alone, copied out of the player's data. Whether they still name an event is for
// Schedule::Find to say.
struct Registration
{
    std::string tournamentId, eventId, leagueId;
};

// Reads the player's tournament data and ensures both lists exist as arrays, replacing a missing
// or malformed one by an empty one. Other members are kept, so saving the result does not lose
// them.
json LoadData(GamePlayer& io_Player)
{
    std::optional<json> data = io_Player.ReadJson(kDataKey);
    json result = data && data->is_object() ? *data : json::object();
    for (const char* key : {"registrations", "completed_events"})
        if (!result.contains(key) || !result[key].is_array())
            result[key] = json::array();
    return result;
}

// Replaces the whole stored document, so i_Data must come from LoadData with the changes made in
// it, not be a fragment.
void SaveData(GamePlayer& io_Player, const json& i_Data) { io_Player.store().SetUserValue(io_Player.account(), kDataKey, i_Data.dump()); }

// i_Data must come from LoadData, since a const lookup needs the list to exist. Entries that are
// no objects are skipped, so positions here may differ from those in the stored array; Check,
// which erases by position, walks the array itself.
std::vector<Registration> Registrations(const json& i_Data)
{
    std::vector<Registration> list;
    for (const json& entry : i_Data["registrations"])
        if (entry.is_object())
            list.push_back({ReadText(entry, "tournament_id"), ReadText(entry, "event_id"), ReadText(entry, "league_id")});
    return list;
}

// The players registered in a league: every registration stands in the league's table.
int64_t LeagueCount(PlayerStore& io_Store, const std::string& i_Statistic) { return io_Store.PlayerCount(i_Statistic); }

// The give-back factor of one currency's reward settings for a competitor count.
float GiveBackFactor(const json& i_Currency, int64_t i_Competitors)
{
    const int64_t minCount = ReadInt(i_Currency, "min_give_back_factor_competitors");
    const int64_t maxCount = ReadInt(i_Currency, "max_give_back_factor_competitors");
    // Without a range of competitor counts the flat factor applies. This also keeps the division
    // below from having a zero divisor.
    if (maxCount == 0 || maxCount == minCount)
        return static_cast<float>(ReadNumber(i_Currency, "give_back_factor"));
    // Interpolates between the two factors and stays at the nearer one outside the range. With
    // counts 10 and 110 and factors 0.5 and 0.9, 60 competitors give p = 0.5 and a factor of 0.7.
    const float p = std::clamp(static_cast<float>(std::max<int64_t>(i_Competitors, 0) - minCount) / static_cast<float>(maxCount - minCount), 0.0f, 1.0f);
    const float low = static_cast<float>(ReadNumber(i_Currency, "min_give_back_factor"));
    return low + (static_cast<float>(ReadNumber(i_Currency, "max_give_back_factor")) - low) * p;
}

// Works out what a league pays in one currency: the gathered amount times the give-back factor,
// cut by up to two caps. With an extra prize of 100, 10 per player, a buy-in of 50 and 20 players,
// 100 + 60 * 20 = 1300 is gathered, and a factor of 0.5 leaves 650. A threshold of 600 cuts that
// to 600, and a buy-in multiplier of 10 cuts it to 500.
int64_t RewardPool(const json& i_Currency, int64_t i_Players, int64_t i_BuyIn)
{
    const int64_t n = std::max<int64_t>(i_Players, 0);
    const int64_t b = std::max<int64_t>(i_BuyIn, 0);
    const int64_t gathered = ReadInt(i_Currency, "extra_prize_amount") + (ReadInt(i_Currency, "extra_prize_per_player") + b) * n;
    int64_t pool = static_cast<int64_t>(std::floor(GiveBackFactor(i_Currency, n) * static_cast<float>(gathered)));
    if (const int64_t threshold = ReadInt(i_Currency, "threshold"); threshold > 0)
        pool = std::min(pool, threshold);
    // Applies only to a league with a buy-in; for a free one the cap would come out as 0 and wipe
    // out the pool.
    if (const double multiplier = ReadNumber(i_Currency, "threshold_buy_in_multiplier"); i_BuyIn >= 1 && multiplier > 0)
        pool = std::min(pool, static_cast<int64_t>(std::floor(multiplier * static_cast<double>(b))));
    return std::max<int64_t>(pool, 0);
}

using Band = PrizeBand;

// The prize bands of a league with this many players, best place first.
std::vector<Band> PrizeBands(const Event& i_Event, const json& i_League, int64_t i_Players)
{
    // Uses the same function that is offered outside this namespace, so Check pays by the same
    // bands other callers of PrizesOfLeague get.
    return PrizesOfLeague(Member(*i_Event.document, "reward"), i_League, i_Players).bands;
}

// A leaderboard entry as the client reads it, with the player's profile statistics.
json Entry(PlayerStore& io_Store, const PlayerStore::BoardEntry& i_Row, const std::string& i_Viewer)
{
    const std::string& account = i_Row.account;
    // A statistic the player does not have yet is sent as 0. Numbers go out as text throughout the
    // entry, and so does the flag for the viewer's own row.
    auto stat = [&](const char* i_Name) { return GameText::Int(io_Store.GetStatistic(account, i_Name).value_or(0)); };
    return {{"playfab_id", account},
            {"display_name", i_Row.displayName.value_or("")},
            {"stat_value", GameText::Int(i_Row.value)},
            {"position", GameText::Int(i_Row.position)},
            {"is_local_player", account == i_Viewer ? "true" : "false"},
            {"stat_level", GameText::Int(std::max<int64_t>(1, io_Store.GetStatistic(account, "level").value_or(1)))},
            {"stat_matchPlayed", stat("matchPlayed")},
            {"stat_matchWon", stat("matchWon")},
            {"stat_perfectHit", stat("perfectHit")},
            {"stat_targhetHit", stat("targhetHit")},
            {"stat_totalShoot", stat("totalShoot")},
            {"stat_xpPoint", stat("xpPoint")},
            {"profile_image_url", io_Store.GetUserValue(account, "profileImageUrl").value_or("")}};
}

// Keeps the order of the rows, so an entry's index follows the board.
json Entries(PlayerStore& io_Store, const std::vector<PlayerStore::BoardEntry>& i_Rows, const std::string& i_Viewer)
{
    json page = json::array();
    for (const PlayerStore::BoardEntry& row : i_Rows)
        page.push_back(Entry(io_Store, row, i_Viewer));
    return page;
}

// A page of a statistic from a position, best first.
json Page(PlayerStore& io_Store, const std::string& i_Statistic, int64_t i_Start, int64_t i_Count, const std::string& i_Viewer)
{
    return Entries(io_Store, io_Store.BoardPage(i_Statistic, i_Start, i_Count), i_Viewer);
}

json TitleDataAnswer(GameCall& io_Call, const json&)
{
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    // A copy, because the schedule's document is shared between calls and the counts below are
    // written into it.
    json document = schedule.document();
    // The client sizes a league's prize bands by its competitors: the players registered now,
    // not the configuration's estimate.
    if (json* tournaments = document.contains("tournaments") ? &document["tournaments"] : nullptr; tournaments && tournaments->is_array())
        for (json& tournament : *tournaments)
        {
            if (!tournament.is_object())
                continue;
            auto count = [&](json& io_Event) {
                if (!io_Event.is_object() || !io_Event.contains("leagues") || !io_Event["leagues"].is_array())
                    return;
                // Only Statistic is needed, so the dates are left at 0. The document pointer
                // refers to the copy being edited, which is also where the counts go.
                const Event event{ReadText(tournament, "tournament_id"), &io_Event};
                for (json& league : io_Event["leagues"])
                    if (league.is_object())
                        league["competitors"] = GameText::Int(LeagueCount(io_Call.player.store(), event.Statistic(ReadText(league, "league_id"))));
            };
            // The test comes first because indexing a missing slot would insert a null member into
            // the answer.
            for (const char* slot : {"running_event", "next_event", "future_event"})
                if (tournament.contains(slot))
                    count(tournament[slot]);
            if (tournament.contains("last_completed_events") && tournament["last_completed_events"].is_array())
                for (json& event : tournament["last_completed_events"])
                    count(event);
        }
    return {{"pt_title_data", std::move(document)}};
}

// The one shape of Register's answers. A refusal leaves the amounts at their defaults and so
// reports a buy-in of 0.
json Answer(const std::string& i_Code, const std::string& i_Tournament, const std::string& i_Event, const std::string& i_League, int64_t i_Coins = 0,
            int64_t i_Bucks = 0)
{
    return {{"code", i_Code},          {"tournament_id", i_Tournament},          {"event_id", i_Event},
            {"league_id", i_League},   {"buy_in_coins", GameText::Int(i_Coins)}, {"buy_in_bucks", GameText::Int(i_Bucks)}};
}

// Enters the player in one league of an event and takes the buy-in. Each refusal returns before
// the first debit, so a refused call leaves balances, registrations and tables as they were.
json Register(GameCall& io_Call, const json& i_Parameters)
{
    const std::string tournamentId = GameParams::Text(i_Parameters, "premiumTournamentId");
    const std::string eventId = GameParams::Text(i_Parameters, "premiumTournamentEventId");
    const std::string leagueId = GameParams::Text(i_Parameters, "premiumTournamentEventLeagueId");
    auto refuse = [&](const char* i_Code) { return Answer(i_Code, tournamentId, eventId, leagueId); };
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    const Event* event = schedule.Find(tournamentId, eventId);
    // An unknown event and an unknown league of a known event get the same answer.
    const json* league = event ? event->League(leagueId) : nullptr;
    if (!league)
        return refuse("event_not_found");
    // The client lists an event until its start plus the tolerance, so the server accepts a
    // registration made in that window.
    const int64_t now = io_Call.rules.Now();
    // With a start at 12:00:00 and a tolerance of 30 seconds, a call at 12:00:29 is still accepted
    // and one at 12:00:30 is refused.
    if (!event->opened() || now >= event->start + schedule.toleranceMs())
        return refuse("registration_closed");
    const int64_t level = std::max<int64_t>(1, io_Call.player.level());
    // Both limits are inclusive. A missing "max_player_level" reads as 0 and refuses everyone,
    // since the level is at least 1 here.
    if (level < ReadInt(*league, "min_player_level") || level > ReadInt(*league, "max_player_level"))
        return refuse("level_not_allowed");
    json data = LoadData(io_Call.player);
    for (const Registration& held : Registrations(data))
    {
        // The league is not compared, so a player can hold only one league of an event.
        if (held.tournamentId == tournamentId && held.eventId == eventId)
            return refuse("already_registered");
        const Event* other = schedule.Find(held.tournamentId, held.eventId);
        // The comparisons are strict, so an event may start at the very moment another ends;
        // consecutive periods of one calendar can both be held. A registration whose event has
        // left the schedule blocks nothing.
        if (other && other->start < event->end && event->start < other->end)
            return refuse("overlapping_event");
    }
    const int64_t coins = std::max<int64_t>(0, ReadInt(*league, "coins_buy_in"));
    const int64_t bucks = std::max<int64_t>(0, ReadInt(*league, "bucks_buy_in"));
    // Both balances are checked before either is debited, so a player short of one currency does
    // not lose the other.
    if (io_Call.player.Balance(kCoins) < coins || io_Call.player.Balance(kBucks) < bucks)
        return refuse("insufficient_funds");
    io_Call.player.Debit(kCoins, coins);
    io_Call.player.Debit(kBucks, bucks);
    data["registrations"].push_back({{"tournament_id", tournamentId}, {"event_id", eventId}, {"league_id", leagueId}});
    SaveData(io_Call.player, data);
    // A registered player stands in the league's table from the start, with no points.
    io_Call.player.store().SetServerStatistic(io_Call.player.account(), event->Statistic(leagueId), 0);
    return Answer("ok", tournamentId, eventId, leagueId, coins, bucks);
}

// The player's registration for an event, and the event; refused when there is none.
std::pair<const Event*, Registration> RegisteredEvent(GameCall& io_Call, const Schedule& i_Schedule, const std::string& i_Tournament,
                                                      const std::string& i_Event)
{
    // The event pointer belongs to i_Schedule, so the caller must keep that Schedule while using
    // it. A registration whose event or league is no longer in the schedule is refused as if it
    // did not exist.
    for (const Registration& held : Registrations(LoadData(io_Call.player)))
        if (held.tournamentId == i_Tournament && held.eventId == i_Event)
            if (const Event* event = i_Schedule.Find(i_Tournament, i_Event); event && event->League(held.leagueId))
                return {event, held};
    throw ServiceError(ServiceErrorCode::InvalidParams, "not registered for " + i_Tournament + " " + i_Event);
}

json UserRank(GameCall& io_Call, const json& i_Parameters)
{
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    auto [event, held] = RegisteredEvent(io_Call, schedule, GameParams::Text(i_Parameters, "premiumTournamentId"),
                                         GameParams::Text(i_Parameters, "premiumTournamentEventId"));
    // The league comes from the stored registration, not from the call, so the rank is always that
    // of the table the player stands in.
    const std::string statistic = event->Statistic(held.leagueId);
    return {{"player_position", GameText::Int(io_Call.player.store().RankOf(io_Call.player.account(), statistic))},
            {"player_count", GameText::Int(LeagueCount(io_Call.player.store(), statistic))}};
}

json PlayerCount(GameCall& io_Call, const json& i_Parameters)
{
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    const Event* event = schedule.Find(GameParams::Text(i_Parameters, "premiumTournamentId"), GameParams::Text(i_Parameters, "premiumTournamentEventId"));
    const std::string leagueId = GameParams::Text(i_Parameters, "premiumTournamentEventLeagueId");
    // Unlike UserRank this asks for no registration, so the size of a league can be read before
    // joining it.
    if (!event || !event->League(leagueId))
        throw ServiceError(ServiceErrorCode::InvalidParams, "no such tournament event league");
    return {{"player_count", GameText::Int(LeagueCount(io_Call.player.store(), event->Statistic(leagueId)))}};
}

json TournamentLeaderboard(GameCall& io_Call, const json& i_Parameters)
{
    const int64_t count = GameParams::DecimalInt(i_Parameters, "maxResultCount", 1, kMaxPage);
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    auto [event, held] = RegisteredEvent(io_Call, schedule, GameParams::Text(i_Parameters, "premiumTournamentId"),
                                         GameParams::Text(i_Parameters, "premiumTournamentEventId"));
    // The named league must be the one held; another league's table is refused, not silently
    // swapped for the player's own.
    if (GameParams::Text(i_Parameters, "premiumTournamentEventLeagueId") != held.leagueId)
        throw ServiceError(ServiceErrorCode::InvalidParams, "not registered in that league");
    const std::string statistic = event->Statistic(held.leagueId);
    PlayerStore& store = io_Call.player.store();
    const std::string& me = io_Call.player.account();
    // The page is centred on the player's place.
    json top = Page(store, statistic, 0, 1, me);
    json answer = {{"statistic_name", statistic},
                   {"tournament_id", held.tournamentId},
                   {"event_id", held.eventId},
                   {"league_id", held.leagueId},
                   {"leaderboard", Entries(store, store.BoardAround(me, statistic, count), me)}};
    // An empty table gives an answer without "top_player", not one with an empty entry.
    if (!top.empty())
        answer["top_player"] = top[0];
    return answer;
}

// A page of a statistic from a position: "down" the places from it, "up" the places before it.
json StatisticPage(GameCall& io_Call, const std::string& i_Statistic, const json& i_Parameters)
{
    const int64_t count = GameParams::DecimalInt(i_Parameters, "maxResultCount", 1, kMaxPage);
    const int64_t position = GameParams::DecimalInt(i_Parameters, "startPosition", 0, 1'000'000'000);
    const std::string direction = GameParams::OptText(i_Parameters, "direction", 8).value_or("down");
    if (direction != "up" && direction != "down")
        throw ServiceError(ServiceErrorCode::InvalidParams, "direction must be \"up\" or \"down\"");
    // Going up ends just before the start position and is cut at the top of the board. With a
    // count of 10, position 25 gives places 15 to 24, position 5 gives places 0 to 4, and position
    // 0 gives a size of 0.
    const int64_t start = direction == "down" ? position : std::max<int64_t>(0, position - count);
    const int64_t size = direction == "down" ? count : position - start;
    PlayerStore& store = io_Call.player.store();
    const std::string& me = io_Call.player.account();
    return {{"statistic_name", i_Statistic},
            {"player_position", GameText::Int(store.RankOf(me, i_Statistic))},
            {"player_stat_value", GameText::Int(store.GetStatistic(me, i_Statistic).value_or(0))},
            {"leaderboard", Page(store, i_Statistic, start, size, me)}};
}

// The statistic is fixed here, so it needs no check against the schedule.
json DefaultLeaderboard(GameCall& io_Call, const json& i_Parameters) { return StatisticPage(io_Call, "globalChartPoint", i_Parameters); }

json StatisticLeaderboard(GameCall& io_Call, const json& i_Parameters)
{
    const std::string statistic = GameParams::Text(i_Parameters, "statisticName", 128);
    // The name comes from the call, so it is held to the tables of known leagues; otherwise this
    // function would read out any statistic in the store.
    if (!Schedule(io_Call.player.store(), io_Call.rules.Now()).IsLeagueStatistic(statistic))
        throw ServiceError(ServiceErrorCode::InvalidParams, "no tournament statistic " + statistic);
    return StatisticPage(io_Call, statistic, i_Parameters);
}

// Settles at most one finished registration per call, the first in the list, and answers with its
// result. Further finished ones wait for later calls, until the answer is "no_completed_event".
json Check(GameCall& io_Call, const json&)
{
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    json data = LoadData(io_Call.player);
    json& registrations = data["registrations"];
    const int64_t now = io_Call.rules.Now();
    for (size_t i = 0; i < registrations.size(); ++i)
    {
        const json& entry = registrations[i];
        if (!entry.is_object())
            continue;
        const Registration held{ReadText(entry, "tournament_id"), ReadText(entry, "event_id"), ReadText(entry, "league_id")};
        const Event* event = schedule.Find(held.tournamentId, held.eventId);
        const json* league = event ? event->League(held.leagueId) : nullptr;
        // AddTournamentPoints stops at the same moment this lets the event through, so no further
        // match adds to the value read below. A registration whose event is gone from the schedule
        // also passes and is closed without a prize.
        if (event && now < event->end)
            continue;
        // The full answer with zeros, so every outcome carries the same members; the results are
        // written over it below.
        json answer = {{"tournament_id", held.tournamentId}, {"event_id", held.eventId}, {"league_id", held.leagueId}, {"zone_id", ""},
                       {"player_position", "0"}, {"player_count", "0"}, {"player_statistic_value", "0"}, {"reward_coins", "0"},
                       {"reward_bucks", "0"}};
        int64_t coins = 0, bucks = 0, position = 0, players = 0, value = 0;
        if (!league)
            answer["code"] = "not_registered_completed_event"; // the event left the schedule
        else
        {
            const std::string statistic = event->Statistic(held.leagueId);
            PlayerStore& store = io_Call.player.store();
            value = store.GetStatistic(io_Call.player.account(), statistic).value_or(0);
            position = store.RankOf(io_Call.player.account(), statistic);
            players = LeagueCount(io_Call.player.store(), statistic);
            answer["code"] = "event_completed_no_reward";
            // Registration alone puts a row with 0 points in the table, so a place inside a prize
            // band is not enough: without a point there is no prize.
            if (value < 1)
                answer["code"] = "registered_but_not_ranked";
            else
                for (const Band& band : PrizeBands(*event, *league, players))
                    if (position >= band.first && position <= band.last)
                    {
                        coins = band.coins;
                        bucks = band.bucks;
                        answer["zone_id"] = band.zoneId;
                        answer["code"] = "event_completed_reward";
                    }
        }
        io_Call.player.Credit(kCoins, coins);
        io_Call.player.Credit(kBucks, bucks);
        answer["player_position"] = GameText::Int(position);
        answer["player_count"] = GameText::Int(players);
        answer["player_statistic_value"] = GameText::Int(value);
        answer["reward_coins"] = GameText::Int(coins);
        answer["reward_bucks"] = GameText::Int(bucks);
        // Copies the result into the player's history, since the registration itself is erased
        // next.
        data["completed_events"].push_back({{"tournament_id", held.tournamentId}, {"event_id", held.eventId}, {"league_id", held.leagueId},
                                            {"reward_coins", answer["reward_coins"]}, {"reward_bucks", answer["reward_bucks"]},
                                            {"player_position", answer["player_position"]}, {"player_count", answer["player_count"]},
                                            {"player_statistic_value", answer["player_statistic_value"]}});
        // This ends the use of entry, which refers into the array being changed; held has its own
        // copies, and the function returns without going on with the loop.
        registrations.erase(registrations.begin() + static_cast<std::ptrdiff_t>(i));
        // One save stores both the removal and the history entry. The removal is what keeps the
        // next call from paying the same event again.
        SaveData(io_Call.player, data);
        return answer;
    }
    return {{"code", "no_completed_event"}};
}

// Whether a match on the range with the weapon counts for an event: the range must be one the
// rules list (any, when they list none), and the weapon's sight category must be played on
// some listed range and its rarity listed for that category (any, when none is listed).
bool MatchCounts(const GameTitleData& i_Title, const json& i_Rules, const std::string& i_Range, const std::string& i_Weapon)
{
    const json& sceneries = Array(i_Rules, "sceneries");
    auto listed = [&](const std::string& i_Id) {
        return std::any_of(sceneries.begin(), sceneries.end(), [&](const json& i_Listed) { return i_Listed.is_string() && i_Listed == i_Id; });
    };
    // A list that holds nothing but empty texts counts as no list, and so does a missing one.
    bool anyRange = true;
    for (const json& listedRange : sceneries)
        if (listedRange.is_string() && !listedRange.get<std::string>().empty())
            anyRange = false;
    if (!anyRange && !listed(i_Range))
        return false;
    const GameWeapon* weapon = i_Title.FindWeapon(i_Weapon);
    if (!weapon || weapon->category == GameCategory::None)
        return false;
    // A weapon of this category passes on any accepted range, and its rarity is not looked at.
    if (weapon->category == GameCategory::All)
        return true;
    // Tests the category against all listed ranges, not just the one played on: some listed range
    // must have the weapon's category.
    if (!anyRange && std::none_of(i_Title.ranges.begin(), i_Title.ranges.end(),
                                  [&](const GameRange& i_Candidate) { return i_Candidate.category == weapon->category && listed(i_Candidate.id); }))
        return false;
    if (weapon->rarity.empty())
        return false;
    bool rarityListed = false;
    for (const json& entry : Array(i_Rules, "weapon_rarities"))
    {
        // Only entries for the weapon's own category count. Rarities listed solely for another
        // category leave rarityListed false, so they do not restrict this weapon.
        if (!entry.is_object() || GameCategory::FromText(ReadText(entry, "category")) != weapon->category || entry.value("category", "") == "all")
            continue;
        for (const json& rarity : Array(entry, "rarities"))
            if (rarity.is_string() && !rarity.get<std::string>().empty())
            {
                rarityListed = true;
                if (rarity == weapon->rarity)
                    return true;
            }
    }
    // Reached without a match: if the rules list only "rare" for the category, a "common" weapon
    // fails here, while with nothing listed any rarity passes.
    return !rarityListed;
}
}

// Adds a match's points to the player's table in every registered event that is running and whose
// rules accept the range and weapon. Unranked ranges and results without points leave before the
// schedule is built.
void AddTournamentPoints(GameCall& io_Call, const GameRange& i_Range, const std::string& i_WeaponId, int64_t i_Points)
{
    if (!i_Range.ranked() || i_Points <= 0)
        return;
    const Schedule schedule(io_Call.player.store(), io_Call.rules.Now());
    const int64_t now = io_Call.rules.Now();
    for (const Registration& held : Registrations(LoadData(io_Call.player)))
    {
        const Event* event = schedule.Find(held.tournamentId, held.eventId);
        // The start is included and the end is not. A registration made ahead of time therefore
        // collects nothing until its event begins.
        if (!event || !event->League(held.leagueId) || now < event->start || now >= event->end)
            continue;
        if (!MatchCounts(io_Call.title, Member(*event->document, "rules"), i_Range.id, i_WeaponId))
            continue;
        const std::string statistic = event->Statistic(held.leagueId);
        PlayerStore& store = io_Call.player.store();
        // The table holds a running total, so the old value is read and the sum written back; a
        // missing row counts as 0.
        store.SetServerStatistic(io_Call.player.account(), statistic, store.GetStatistic(io_Call.player.account(), statistic).value_or(0) + i_Points);
    }
}

// Works out both prize pools of a league and divides them among bands of places, best first.
// Places count from 0, and each band starts right after the one before it.
LeaguePrizes PrizesOfLeague(const nlohmann::json& i_Reward, const nlohmann::json& i_League, int64_t i_Players)
{
    using nlohmann::json;
    LeaguePrizes prizes;
    std::vector<PrizeBand>& bands = prizes.bands;
    const json& reward = i_Reward;
    // An empty league is treated as one with a single competitor, which keeps the last place from
    // being negative.
    const int64_t players = std::max<int64_t>(i_Players, 1);
    const int64_t coinsBuyIn = ReadInt(i_League, "coins_buy_in");
    const int64_t bucksBuyIn = ReadInt(i_League, "bucks_buy_in");
    const int64_t coinsPool = RewardPool(Member(reward, "coins"), players, coinsBuyIn);
    const int64_t bucksPool = RewardPool(Member(reward, "bucks"), players, bucksBuyIn);
    prizes.coinsPool = coinsPool;
    prizes.bucksPool = bucksPool;
    // With nothing in either pool there are no bands at all, so the minimum multipliers below do
    // not create prizes by themselves.
    if (coinsPool <= 0 && bucksPool <= 0)
        return prizes;
    const json& split = Member(reward, "split_rules");
    // The threshold itself still uses the fixed zones: with 50, a league of 50 players is fixed
    // and one of 51 goes by percentage.
    const bool percentage = players > ReadInt(split, "fixed_to_percentage_threshold");
    const json& zones = Array(split, percentage ? "percentage_zones" : "fixed_zones");
    const int64_t last = players - 1;
    int64_t first = 0;
    for (size_t i = 0; i < zones.size(); ++i)
    {
        const json& zone = zones[i];
        if (!zone.is_object())
            continue;
        // The percentage is a fraction of the players, rounded down: 0.1 of 25 players is 2.5 and
        // gives 2 places.
        const int64_t n = percentage ? static_cast<int64_t>(std::floor(static_cast<float>(ReadNumber(zone, "player_percentage")) * static_cast<float>(players)))
                                     : ReadInt(zone, "player_count");
        // A zone too small for one place is passed over and uses up no places, which also keeps n
        // from being a zero divisor below.
        if (n < 1)
            continue;
        const int64_t end = first + n - 1;
        const bool stop = end >= last;
        // A band never reaches past the last player, and the last zone in the list stretches to
        // that player. Fixed zones of 1, 2 and 3 places with 10 players give places 0 to 0, 1 to 2
        // and 3 to 9.
        PrizeBand band{ReadText(zone, "zone_id"), first, i + 1 == zones.size() ? last : std::min(end, last), 0, 0};
        // The amount is for each place, not for the band: a zone with 0.5 of a pool of 1000 and 2
        // places pays 250 to each.
        band.coins = static_cast<int64_t>(std::floor(static_cast<float>(ReadNumber(zone, "coins_percentage")) / static_cast<float>(n) * static_cast<float>(coinsPool)));
        band.bucks = static_cast<int64_t>(std::floor(static_cast<float>(ReadNumber(zone, "bucks_percentage")) / static_cast<float>(n) * static_cast<float>(bucksPool)));
        if (players == 1)
        {
            // A lone competitor gets the buy-in back.
            band.coins = std::max(band.coins, coinsBuyIn);
            band.bucks = std::max(band.bucks, bucksBuyIn);
        }
        else
        {
            const double low = ReadNumber(zone, "min_buy_in_multiplier");
            const double high = ReadNumber(zone, "max_buy_in_multiplier");
            // Holds the prize between two multiples of the buy-in. With a buy-in of 100 and
            // multipliers 1.5 and 4, a share of 120 rises to 150 and one of 500 falls to 400. The
            // upper bound is applied last, so it wins if the two cross; without a positive one
            // there is no upper bound.
            band.coins = std::max(band.coins, static_cast<int64_t>(std::floor(low * static_cast<double>(coinsBuyIn))));
            band.bucks = std::max(band.bucks, static_cast<int64_t>(std::floor(low * static_cast<double>(bucksBuyIn))));
            if (high > 0)
            {
                band.coins = std::min(band.coins, static_cast<int64_t>(std::floor(high * static_cast<double>(coinsBuyIn))));
                band.bucks = std::min(band.bucks, static_cast<int64_t>(std::floor(high * static_cast<double>(bucksBuyIn))));
            }
        }
        bands.push_back(band);
        // Going on from the band's real end keeps the bands free of gaps and overlaps, which
        // Check's search relies on.
        first = band.last + 1;
        if (stop)
            break;
    }
    return prizes;
}

void RegisterTournamentFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules)
{
    // The boards, ranks, counts and the schedule change nothing: readers answer them.
    constexpr auto kReads = CloudFunctionRegistry::Access::ReadOnly;
    o_Registry.Register("GetPremiumTournamentTitleData", GameFunction(i_Rules, TitleDataAnswer), kReads);
    // Registered without kReads because it debits the player, stores the registration and writes a
    // statistic.
    o_Registry.Register("RegisterForPremiumTournament", GameFunction(i_Rules, Register));
    o_Registry.Register("PremiumTournament_GetUserRank", GameFunction(i_Rules, UserRank), kReads);
    o_Registry.Register("PremiumTournament_GetPlayerCount", GameFunction(i_Rules, PlayerCount), kReads);
    o_Registry.Register("GetPremiumTournamentLeaderboard", GameFunction(i_Rules, TournamentLeaderboard), kReads);
    o_Registry.Register("GetDefaultLeaderboard", GameFunction(i_Rules, DefaultLeaderboard), kReads);
    o_Registry.Register("GetStatisticLeaderboard", GameFunction(i_Rules, StatisticLeaderboard), kReads);
    // Also without kReads: although it reads like a query, it credits prizes and rewrites the
    // player's registrations.
    o_Registry.Register("CheckPremiumTournaments", GameFunction(i_Rules, Check));
}
