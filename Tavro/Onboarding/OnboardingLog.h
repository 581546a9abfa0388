#pragma once

#include <QLoggingCategory>

// "tavro.onboarding": the "Welcome to Tavro" window.
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
