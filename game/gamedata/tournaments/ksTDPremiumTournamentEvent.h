/*
 * Carries the data of one event from the parser to its readers: scalar fields with plain setters,
 * and three nested parts that are filled in place through non-const references. Dates are held
 * twice, as the received text and as a DateTime, and no setter keeps the two in step. A
 * default-constructed event is a usable empty one, which is how an event missing from the document
 * appears.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventLeagues.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardConfig.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRules.h"

#include <cstdint>
#include <memory>
#include <string>

// A forward declaration is enough here, because a shared_ptr can be held and copied without the
// complete type.
class Texture;

// One period of a premium tournament (UTC start and end), with its entry rules, leagues and
// prize-pool rules. The picture is the one field written after the parse, by the screens.
class ksTDPremiumTournamentEvent
{
public:
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Value) { m_Id = std::move(i_Value); }
    // Text id of the name.
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    const std::string& imageUrl() const { return m_ImageUrl; }
    void SetImageUrl(std::string i_Value) { m_ImageUrl = std::move(i_Value); }
    const std::shared_ptr<Texture>& image() const { return m_Image; }
    void SetImage(std::shared_ptr<Texture> i_Value) { m_Image = std::move(i_Value); }
    // Setting the text does not parse it; ReadEvent sets the text and the date from the same
    // document member.
    const std::string& startDateStr() const { return m_StartDateStr; }
    void SetStartDateStr(std::string i_Value) { m_StartDateStr = std::move(i_Value); }
    const std::string& endDateStr() const { return m_EndDateStr; }
    void SetEndDateStr(std::string i_Value) { m_EndDateStr = std::move(i_Value); }
    DateTime startDate() const { return m_StartDate; }
    void SetStartDate(DateTime i_Value) { m_StartDate = i_Value; }
    DateTime endDate() const { return m_EndDate; }
    void SetEndDate(DateTime i_Value) { m_EndDate = i_Value; }
    // Stored as read and not checked against the start and end dates.
    int32_t duration() const { return m_Duration; }
    void SetDuration(int32_t i_Value) { m_Duration = i_Value; }
    const std::string& statistic() const { return m_Statistic; }
    void SetStatistic(std::string i_Value) { m_Statistic = std::move(i_Value); }
    bool opened() const { return m_Opened; }
    void SetOpened(bool i_Value) { m_Opened = i_Value; }
    // Open and closed share one flag, so the later of SetOpened and SetClosed wins;
    // SetClosed(true) makes opened() false.
    bool closed() const { return !m_Opened; }
    void SetClosed(bool i_Value) { m_Opened = !i_Value; }
    Color mainColor() const { return m_MainColor; }
    void SetMainColor(Color i_Value) { m_MainColor = i_Value; }

    ksTDPremiumTournamentEventRules& rules() { return m_Rules; }
    const ksTDPremiumTournamentEventRules& rules() const { return m_Rules; }
    ksTDPremiumTournamentEventLeagues& leagues() { return m_Leagues; }
    const ksTDPremiumTournamentEventLeagues& leagues() const { return m_Leagues; }
    ksTDPremiumTournamentEventRewardConfig& reward() { return m_Reward; }
    const ksTDPremiumTournamentEventRewardConfig& reward() const { return m_Reward; }

private:
    std::string m_Id;
    std::string m_Name;
    std::string m_ImageUrl;
    // Null until SetImage is called, since the parser fills in only the address of the picture.
    std::shared_ptr<Texture> m_Image;
    std::string m_StartDateStr;
    std::string m_EndDateStr;
    // An event that was never read keeps these minimum dates, so it compares as ended before any
    // real date.
    DateTime m_StartDate = DateTime::MinValue();
    DateTime m_EndDate = DateTime::MinValue();
    int32_t m_Duration = 0;
    std::string m_Statistic;
    bool m_Opened = false;
    Color m_MainColor = Color::white();
    ksTDPremiumTournamentEventRules m_Rules;
    ksTDPremiumTournamentEventLeagues m_Leagues;
    ksTDPremiumTournamentEventRewardConfig m_Reward;
};
