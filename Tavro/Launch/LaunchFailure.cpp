#include "Tavro/Launch/LaunchFailure.h"

namespace tavro {

QString description(const LaunchFailure& failure)
{
    return std::visit(
        [](const auto& error) -> QString {
            if constexpr (std::is_same_v<std::decay_t<decltype(error)>, WorkspaceError>)
                return error.localizedDescription;
            else
                return error.description();
        },
        failure);
}

bool isAccessibilityDenied(const LaunchFailure& failure)
{
    if (const auto* safari = std::get_if<SafariLaunchError>(&failure))
        return safari->kind() == SafariLaunchError::Kind::accessibilityDenied;
    if (const auto* privateWindow = std::get_if<PrivateWindowError>(&failure))
        return privateWindow->kind() == PrivateWindowError::Kind::accessibilityDenied;
    return false;
}

} // namespace tavro
