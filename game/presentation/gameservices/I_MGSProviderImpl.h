/*
 * Sets the sign-in contract that MGSProvider calls through; Connect delivers its outcome by
 * callback, either at once or later.
 */
#pragma once
#include <functional>

// A platform's sign-in to its games service.
class I_MGSProviderImpl
{
public:
    virtual ~I_MGSProviderImpl() = default;
    virtual bool isInitialized() const = 0;
    virtual bool isConnected() const = 0;
    virtual void Init() = 0;
    virtual void Connect(std::function<void(bool)> i_Callback) = 0;
    virtual void Update() = 0;
    virtual void Restart() = 0;
};
