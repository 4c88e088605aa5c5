#include "service/CloudFunctions.h"

// Each file of service/cloud/ offers one Register...(registry) function; list it here.
void RegisterGameCloudFunctions(CloudFunctionRegistry& o_Registry)
{
    (void)o_Registry;
}
