#pragma once
#include "engine/web/WebClient.h"

// Where the back-end client's HTTP requests go in place of the web client, so tests can
// script the back end's answers. Each sent request gets one callback, on the main thread in a
// later frame, unless it was cancelled first.
class BackendTransport
{
public:
    virtual ~BackendTransport() = default;
    virtual WebRequestId Send(WebRequest i_Request, WebClient::Callback i_Done) = 0;
    virtual void Cancel(WebRequestId i_Id) = 0;
};
