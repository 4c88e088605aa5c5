/*
 * Carries a bundle's name, its callbacks and its link to related requests from the queue to the
 * download code. The accessors are read-only, but the chain they return is shared and can be
 * changed, which is how one request's failure reaches another.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

enum class BundleRequestError
{
    None = 0,
    InvalidURL = 1,
    ProviderBusy = 2,
    UnknownBundle = 3,
    InternalError = 4,
};

using OnBundleRequestCompleted = std::function<void()>;
using OnBundleRequestFailed = std::function<void(BundleRequestError, const std::string&)>;

// One queued bundle download. The requests queued for a bundle's dependencies share a chain
// with the bundle's own request, so a failed dependency fails the bundle that needs it.
class BundleRequest
{
public:
    // Starts as not failed; the other fields have meaning only once failed is set.
    struct Chain
    {
        bool failed = false;
        std::string failedBundle;
        BundleRequestError error = BundleRequestError::None;
        std::string errorText;
    };

    // Callbacks may be empty, so they have to be tested before a call. Without a chain the request
    // stands alone, and chain() returns null.
    BundleRequest(std::string i_BundleName, OnBundleRequestCompleted i_OnCompleted, OnBundleRequestFailed i_OnFailed,
                  std::shared_ptr<Chain> i_Chain = nullptr, bool i_IsDependency = false)
        : m_BundleName(std::move(i_BundleName)), m_OnCompleted(std::move(i_OnCompleted)),
          m_OnFailed(std::move(i_OnFailed)), m_Chain(std::move(i_Chain)), m_IsDependency(i_IsDependency)
    {
    }

    const std::string& bundleName() const { return m_BundleName; }
    const OnBundleRequestCompleted& onCompleted() const { return m_OnCompleted; }
    const OnBundleRequestFailed& onFailed() const { return m_OnFailed; }
    const std::shared_ptr<Chain>& chain() const { return m_Chain; }
    bool isDependency() const { return m_IsDependency; }

private:
    std::string m_BundleName;
    OnBundleRequestCompleted m_OnCompleted;
    OnBundleRequestFailed m_OnFailed;
    std::shared_ptr<Chain> m_Chain;
    bool m_IsDependency = false;
};
