#include "Tavro/PolicyFetch/PolicyFetchLog.h"

Q_LOGGING_CATEGORY(lcPolicyFetch, "tavro.policyfetch", QtInfoMsg)
