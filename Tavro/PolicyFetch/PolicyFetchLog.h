#pragma once

#include <QLoggingCategory>

// "tavro.policyfetch": the daily fetch of the support policy.
Q_DECLARE_LOGGING_CATEGORY(lcPolicyFetch)
