#pragma once
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

// The steps every cloud-function result record shares.
class ksResultRecordUtils
{
public:
    // The answer as a JSON object; nothing for no result (or a JSON null result); JSON null for
    // a text that parses to nothing ("null"). A result that is a JSON text is read from its
    // content. Throws for an answer that is no JSON object.
    static std::optional<nlohmann::json> ReadAnswer(const nlohmann::json* i_Result);

    // A record read from the answer object by i_Read, or nothing: for no result, for the
    // text "null" and for an answer that is malformed anywhere (never a half-filled record).
    template <typename T, typename F>
    static std::optional<T> Build(const nlohmann::json* i_Result, F&& i_Read)
    {
        try
        {
            const std::optional<nlohmann::json> answer = ReadAnswer(i_Result);
            if (!answer || answer->is_null())
                return std::nullopt;
            return std::optional<T>(i_Read(*answer));
        }
        catch (const std::bad_alloc&)
        {
            throw;
        }
        catch (const std::exception&)
        {
            return std::nullopt;
        }
    }
};
