#include "Tavro/HandOver/HandOverLog.h"

Q_LOGGING_CATEGORY(lcHandOver, "tavro.handover", QtInfoMsg)
