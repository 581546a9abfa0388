#include "Tavro/Async/AsyncLog.h"

Q_LOGGING_CATEGORY(lcAsync, "tavro.async", QtInfoMsg)
