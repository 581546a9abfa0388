#pragma once

#include <QLoggingCategory>

// "tavro.shell": the delegate, the link queue, routing, the tray, hot keys and updates.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
