#pragma once
#include "service/CloudFunctions.h"
#include "service/Database.h"
#include "service/PlayerStore.h"
#include "service/ServiceContent.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct ServiceAnswer
{
    int httpStatus = 200;
    std::string body; // the wire answer, JSON text
};

// The web API's operations over the database, without HTTP: one call per request, each in
// its own transaction, answering the wire format's success or error object.
class ServiceApi
{
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    // Deeper request bodies are malformed: the values are copied and printed recursively.
    static constexpr size_t kMaxNesting = 64;

    ServiceApi(Database& i_Db, const ServiceContent& i_Content, const CloudFunctionRegistry& i_Functions, std::string i_FacebookSecret,
               std::string i_AppleSecret = "");

    ServiceAnswer Handle(const std::string& i_Operation, const std::string& i_Body, const std::string& i_SessionTicket);
    PlayerStore& store() { return m_Store; }
    // Whether clients may change their own currencies and statistics directly (tests only).
    void SetClientEconomyWrites(bool i_Allowed) { m_ClientEconomyWrites = i_Allowed; }
    std::mutex& mutex() { return m_Mutex; }
    // Read-only calls open connections of their own on this database file and no longer wait
    // for the writers' lock. Without it (a database in memory) every call takes the lock.
    void EnableReaders(std::string i_DatabasePath);

private:
    struct Reader
    {
        Reader(const std::string& i_Path, const ServiceContent& i_Content);
        Database db;
        PlayerStore store;
    };
    // A reader from the pool for a read-only call, given back at the end of the call; empty
    // for other calls and when readers are not enabled.
    class ReaderLease
    {
    public:
        ReaderLease(ServiceApi& i_Api, bool i_Wanted);
        ~ReaderLease();
        ReaderLease(const ReaderLease&) = delete;
        ReaderLease& operator=(const ReaderLease&) = delete;
        explicit operator bool() const { return m_Reader != nullptr; }
        Reader* operator->() const { return m_Reader.get(); }

    private:
        ServiceApi& m_Api;
        std::unique_ptr<Reader> m_Reader;
    };

    // The store the current call works on.
    PlayerStore& Store();
    static thread_local PlayerStore* t_Store;

    using Handler = nlohmann::json (ServiceApi::*)(const nlohmann::json& i_Request, const std::string& i_Account);

    nlohmann::json Login(const std::string& i_Kind, const std::string& i_Key, const nlohmann::json& i_Request);
    nlohmann::json Link(const std::string& i_Account, const std::string& i_Kind, const std::string& i_Key, bool i_Force);
    void Unlink(const std::string& i_Account, const std::string& i_Kind, const std::optional<std::string>& i_Key);
    std::string FacebookSubject(const nlohmann::json& i_Request);
    std::string AppleSubject(const nlohmann::json& i_Request);
    std::string TargetAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    void CheckCatalogVersion(const nlohmann::json& i_Request);
    void CheckClientEconomyWrite(const char* i_Operation) const;

    nlohmann::json LoginWithCustomID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithAndroidDeviceID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithIOSDeviceID(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LoginWithFacebook(const nlohmann::json& i_Request, const std::string&);
    nlohmann::json LinkCustomID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkAndroidDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkIOSDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json LinkFacebookAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkCustomID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkAndroidDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkIOSDeviceID(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlinkFacebookAccount(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetTitleData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetUserData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdateUserData(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdateUserTitleDisplayName(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetPlayerStatistics(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UpdatePlayerStatistics(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetUserInventory(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json ConsumeItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json PurchaseItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json UnlockContainerItem(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetCatalogItems(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetStoreItems(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json AddUserVirtualCurrency(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json SubtractUserVirtualCurrency(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json ExecuteCloudScript(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetLeaderboard(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetLeaderboardAroundPlayer(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetFriendsList(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json AddFriend(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json RemoveFriend(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetPlayerSegments(const nlohmann::json& i_Request, const std::string& i_Account);
    nlohmann::json GetTime(const nlohmann::json& i_Request, const std::string& i_Account);

    Database& m_Db;
    const ServiceContent& m_Content;
    const CloudFunctionRegistry& m_Functions;
    std::string m_FacebookSecret;
    std::string m_AppleSecret;
    PlayerStore m_Store;
    std::mutex m_Mutex;
    struct Operation
    {
        Handler handler;
        bool needsSession;
        bool readOnly = false; // changes nothing: answered from a reader
    };
    std::map<std::string, Operation, std::less<>> m_Operations;
    // Set while a cloud function ran and threw: the request's changes are dropped.
    bool m_RollBack = false;
    bool m_ClientEconomyWrites = false;
    std::mutex m_ReadersMutex;
    std::string m_ReaderPath;
    std::vector<std::unique_ptr<Reader>> m_IdleReaders;
};
