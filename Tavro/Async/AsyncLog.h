#pragma once

#include <QLoggingCategory>

// "tavro.async": the serial queues' threads. Debug lines are off unless asked for with
// QT_LOGGING_RULES="tavro.async.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcAsync)
