#pragma once

#include <optional>

namespace tavro {

class FlowerNode;

// How the picker moves: the petals springing out of the hub one after another, a petal's selection
// and the hub's hover springing to their new scale, and the fade to or from private mode. A value
// asked at a time, in seconds on one clock: each change starts a transition at the time it is made.
class PickerMotion
{
public:
    // Spring of the petals leaving the hub, and the stagger between petals.
    static constexpr double kSpringResponse = 0.23;
    static constexpr double kSpringDamping = 0.7;
    static constexpr double kPetalStagger = 0.012;
    // Springs of a petal's selection and of the hub's hover.
    static constexpr double kSelectionResponse = 0.3;
    static constexpr double kSelectionDamping = 0.65;
    static constexpr double kHubResponse = 0.25;
    static constexpr double kHubDamping = 0.7;
    // Long enough for a spring to come to rest (it is within 0.01 % of 1 by then).
    static constexpr double kSettleSeconds = 0.6;
    static constexpr double kPrivateFadeSeconds = 0.16;

    // Where an underdamped spring released from 0 towards 1 is after `seconds` (it overshoots a little).
    static double spring(double seconds, double response = kSpringResponse, double damping = kSpringDamping);

    // `bloom` is where the flower starts: 0 closed, 1 fully open; `selection` is the petal selected.
    PickerMotion(double bloom, int selection) : m_bloom(bloom), m_shownSelection(selection) { }

    // The petals spring out of the hub from `now`; false when they are open or on their way already.
    bool startBloom(double now);
    // A bloom that has come to rest stays open, whatever the count of petals later.
    void settleBloom(int petalCount, double now);
    bool isBloomFinished(int petalCount, double now) const;
    double petalBloom(int index, int petalCount, double now) const;

    // The selection moves to `index`: it grows while the one selected before eases back down.
    void select(int index, double now);
    // The petal's scale for its selection, moving with the selection spring.
    double petalSelectionScale(int index, const FlowerNode& petal, double now) const;

    bool hubHovered() const { return m_hubHovered; }
    // The hub grows while hovered, unless it is dimmed; false when the hover has not changed.
    bool setHubHovered(bool hovered, bool dimmed, double now);
    double hubScale(bool dimmed, double now) const;

    // How far the change to or from private mode has faded in, 0 to 1 (ease in and out).
    void startPrivateFade(double now);
    double privateFadeProgress(double now) const;

    bool isAnimating(int petalCount, double now) const;

private:
    // Seconds from `start` to `now`, none when that transition never began.
    static std::optional<double> since(std::optional<double> start, double now);
    static bool isRunning(std::optional<double> start, double now);

    double m_bloom;
    std::optional<double> m_bloomStart;
    // Selection and hub-hover transitions: when they began and what they came from.
    std::optional<double> m_selectionStart;
    int m_previousSelection = -1;
    int m_shownSelection;
    bool m_hubHovered = false;
    std::optional<double> m_hubStart;
    double m_hubScaleFrom = 1.0;
    std::optional<double> m_fadeStart;
};

} // namespace tavro
