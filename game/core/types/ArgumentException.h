#pragma once
#include <stdexcept>
#include <string>

// A programming error in the arguments of a call, naming the argument at fault.
class ArgumentException : public std::invalid_argument
{
public:
    ArgumentException(const std::string& i_Message, std::string i_ParamName)
        : std::invalid_argument(i_Message + " (Parameter '" + i_ParamName + "')"), m_Message(i_Message), m_ParamName(std::move(i_ParamName)) {}

    const std::string& message() const { return m_Message; }
    const std::string& paramName() const { return m_ParamName; }

private:
    std::string m_Message;
    std::string m_ParamName;
};
