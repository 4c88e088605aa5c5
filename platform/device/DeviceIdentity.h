#pragma once
#include <optional>
#include <string>
#include <string_view>

// The phone's identity sources as the game reaches them through the platform bridge: the
// telephony device id, the secure settings, the file system and the engine's device id.
// The live stand-in reads this machine's id and files; tests install a scripted one.
class DeviceIdentity
{
public:
    virtual ~DeviceIdentity() = default;

    // The telephony service's device id; nothing when it has none. Throws when the service
    // refuses (on a phone: without the phone-state permission).
    virtual std::optional<std::string> GetTelephonyDeviceId() = 0;
    // A value of the system's secure settings ("android_id"); nothing when unset.
    virtual std::optional<std::string> GetSecureSetting(std::string_view i_Key) = 0;
    // The first line of a file without its line break; nothing when the file cannot be
    // opened or read or holds no line.
    virtual std::optional<std::string> ReadFirstLine(const std::string& i_Path) = 0;
    // The engine's unique device identifier.
    virtual std::string GetDeviceUniqueIdentifier() = 0;

    // The installed identity (the live one unless a test installed another).
    static DeviceIdentity& Current();
    // Installs an identity (not owned); nothing restores the live one.
    static void SetCurrent(DeviceIdentity* i_Identity);
};

// This machine: the machine id stands in for the secure Android id and for the engine's
// device id; there is no telephony service, so asking for its id fails as without the
// permission; files are read from the real file system.
class LocalDeviceIdentity final : public DeviceIdentity
{
public:
    explicit LocalDeviceIdentity(std::string i_MachineIdPath = "/etc/machine-id") : m_MachineIdPath(std::move(i_MachineIdPath)) {}

    std::optional<std::string> GetTelephonyDeviceId() override;
    std::optional<std::string> GetSecureSetting(std::string_view i_Key) override;
    std::optional<std::string> ReadFirstLine(const std::string& i_Path) override;
    std::string GetDeviceUniqueIdentifier() override;

private:
    std::string m_MachineIdPath;
};
