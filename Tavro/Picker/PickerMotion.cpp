#include "Tavro/Picker/PickerMotion.h"

#include "Tavro/Picker/FlowerNode.h"

#include <QEasingCurve>

#include <cmath>
#include <numbers>
#include <utility>

namespace tavro {

double PickerMotion::spring(double seconds, double response, double damping)
{
    if (seconds <= 0)
        return 0;
    const double omega = 2 * std::numbers::pi / response;
    const double decay = damping * omega;
    const double damped = omega * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * seconds) * (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

std::optional<double> PickerMotion::since(std::optional<double> start, double now)
{
    if (!start)
        return std::nullopt;
    return now - *start;
}

bool PickerMotion::isRunning(std::optional<double> start, double now)
{
    return since(start, now).value_or(kSettleSeconds) < kSettleSeconds;
}

bool PickerMotion::startBloom(double now)
{
    if (m_bloom >= 1 || m_bloomStart)
        return false;
    m_bloomStart = now;
    return true;
}

void PickerMotion::settleBloom(int petalCount, double now)
{
    if (isBloomFinished(petalCount, now) && m_bloom < 1)
        m_bloom = 1;
}

bool PickerMotion::isBloomFinished(int petalCount, double now) const
{
    if (m_bloom >= 1)
        return true;
    return m_bloomStart && now - *m_bloomStart >= kSettleSeconds + kPetalStagger * double(petalCount);
}

double PickerMotion::petalBloom(int index, int petalCount, double now) const
{
    if (isBloomFinished(petalCount, now))
        return 1;
    if (!m_bloomStart)
        return m_bloom;
    return spring(now - *m_bloomStart - kPetalStagger * index);
}

void PickerMotion::select(int index, double now)
{
    m_previousSelection = std::exchange(m_shownSelection, index);
    m_selectionStart = now;
}

double PickerMotion::petalSelectionScale(int index, const FlowerNode& petal, double now) const
{
    const double target = petal.selectionScale();
    if (!petal.isEnabled || !isRunning(m_selectionStart, now))
        return target;
    const double progress = spring(now - *m_selectionStart, kSelectionResponse, kSelectionDamping);
    if (petal.isSelected)
        return 1.0 + 0.1 * progress;
    // The petal that was selected before eases back down.
    if (index == m_previousSelection)
        return 1.1 - 0.1 * progress;
    return target;
}

bool PickerMotion::setHubHovered(bool hovered, bool dimmed, double now)
{
    if (hovered == m_hubHovered)
        return false;
    m_hubScaleFrom = hubScale(dimmed, now);
    m_hubHovered = hovered;
    m_hubStart = now;
    return true;
}

double PickerMotion::hubScale(bool dimmed, double now) const
{
    const double target = m_hubHovered && !dimmed ? 1.05 : 1.0;
    if (!isRunning(m_hubStart, now))
        return target;
    return m_hubScaleFrom + (target - m_hubScaleFrom) * spring(now - *m_hubStart, kHubResponse, kHubDamping);
}

void PickerMotion::startPrivateFade(double now)
{
    m_fadeStart = now;
}

double PickerMotion::privateFadeProgress(double now) const
{
    const auto elapsed = since(m_fadeStart, now);
    if (!elapsed || *elapsed >= kPrivateFadeSeconds)
        return 1;
    return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(*elapsed / kPrivateFadeSeconds);
}

bool PickerMotion::isAnimating(int petalCount, double now) const
{
    return !isBloomFinished(petalCount, now) || isRunning(m_selectionStart, now) || isRunning(m_hubStart, now)
        || privateFadeProgress(now) < 1;
}

} // namespace tavro
