#pragma once

#include "Tavro/Launch/BrowserLaunchError.h"
#include "Tavro/Launch/PrivateWindowError.h"
#include "Tavro/Launch/SafariLaunchError.h"
#include "Tavro/Platform/Workspace.h"

#include <expected>
#include <variant>

namespace tavro {

// Why a link could not be opened: one of the launch errors, or a system error of a URL
// hand-over that passes through unchanged.
using LaunchFailure = std::variant<BrowserLaunchError, SafariLaunchError, PrivateWindowError, WorkspaceError>;

// What every launch road completes with.
using LaunchResult = std::expected<void, LaunchFailure>;

// The text the shell shows for a failure.
QString description(const LaunchFailure& failure);
// Failures the shell answers with its own alert that offers the Accessibility settings.
bool isAccessibilityDenied(const LaunchFailure& failure);

} // namespace tavro
