#include "service/CloudFunctions.h"
#include "service/game/GameFunctions.h"

// Each file of service/cloud/ offers one Register...(registry) function; list it here.
void RegisterGameCloudFunctions(CloudFunctionRegistry& o_Registry)
{
    RegisterGameServerFunctions(o_Registry, GameEnvironment::System());
}
