#pragma once
#include "engine/routine/Coroutine.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// The premium-tournament snapshot: the back end's current tournament calendar, fetched with
// "GetPremiumTournamentTitleData" and put in place of the title data's configuration, and
// the event pictures fetched for the records it brought. The events screen, the ranking and
// the completion check all refresh the calendar this one way; each of them sends the call
// with its own context and decides on its own what a failure means.
class ksPremiumTournamentSnapshot
{
public:
    static inline const std::string s_FunctionName = "GetPremiumTournamentTitleData";
    static inline const std::string s_TitleDataKey = "pt_title_data";

    // One call's outcome, shared with its callbacks so that an answer arriving after the
    // caller stopped waiting writes into nothing the caller still reads.
    struct Call
    {
        bool arrived = false;
        bool succeeded = false;
    };

    // Puts the answer's "pt_title_data" object in place of the configuration (which also
    // recomputes the snapshot's invalidation time). False for no answer, an answer that is
    // not a JSON object (or the text of one), one without a "pt_title_data" object, and a
    // configuration that cannot be read; the configuration then holds what was read of it
    // and the caller asks again. Without a title-data catalogue a good answer is dropped and
    // still counts as a success.
    static bool ApplyAnswer(const nlohmann::json* i_Result);

    // Sends the call with the caller's context; its success callback applies the answer.
    static std::shared_ptr<Call> Begin(const std::string& i_Context);
    // The routine's wait for that call.
    static WaitUntil Arrived(const std::shared_ptr<Call>& i_Call);
    // One attempt, for `co_await` from a routine: sends, waits, applies; true on success.
    static Coroutine Request(std::string i_Context, std::shared_ptr<bool> o_Succeeded);

    // Downloads, one at a time, the picture of every event of the configuration that has an
    // address and no picture yet or still the default one (running, next and future event of
    // each tournament in order, then its last completed events). A failed download leaves the
    // default picture, so the next call tries it again; an event with another picture is
    // skipped, so a picture survives until a snapshot replaces its record. A caller that can be
    // stopped half-way starts it on a handle of its own and stops that too: a routine awaited
    // with `co_await` keeps running when the routine awaiting it is stopped.
    static Coroutine DownloadEventPictures();
};
