#pragma once

#include <QLoggingCategory>

// "tavro.handover": links handed to Tavro, its socket and its lock file. Info lines (a request
// refused or dropped) are off unless asked for with QT_LOGGING_RULES="tavro.handover.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcHandOver)
