#include "Tavro/HandOver/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "tavro.platform", QtInfoMsg)
