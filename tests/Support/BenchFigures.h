#pragma once
// How the benchmarks time a road and report it: each run beside its reference from the same round,
// the median of the rounds' ratios printed beside its aim in a line `scripts/bench` gathers.

#include "tests/Support/Median.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <functional>
#include <iostream>
#include <string_view>

namespace tavro::test {

// The pairs each figure takes: TAVRO_BENCH_PAIRS, 15 where it is not set (or not a positive number).
inline int benchPairs()
{
    const int asked = qEnvironmentVariableIntValue("TAVRO_BENCH_PAIRS");
    return asked > 0 ? asked : 15;
}

inline double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs the event loop until `done` holds; `done` is asked after every event, so the moment it turns
// true is seen as it happens (a polling wait would add its interval to the time).
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(50);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The processor time the main thread of process `pid` has had, in milliseconds (the scheduler's
// nanoseconds where it keeps them, else the clock ticks of its user and system time); -1 where the
// process is gone.
inline double mainThreadMilliseconds(qint64 pid)
{
    QFile schedule(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (schedule.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = schedule.readAll().split(' ');
        if (!fields.isEmpty() && fields.first().toDouble() > 0)
            return fields.first().toDouble() / 1e6;
    }
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis, the state first: utime and stime are the
    // 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000 / 100 : -1;
}

// A figure's rounds: each run's ratio to its reference from the same round.
class PairedRatios
{
public:
    void add(double run, double reference)
    {
        m_runs.append(run);
        m_references.append(reference);
        m_ratios.append(run / reference);
    }
    int pairs() const { return int(m_ratios.size()); }
    double medianRun() const { return median(m_runs); }
    double medianReference() const { return median(m_references); }
    double medianRatio() const { return median(m_ratios); }

    // Prints "[figure] NAME: median ratio R of N pairs (aim: at most AIM)", and the runs' and
    // references' own medians in UNIT beside it.
    void print(std::string_view name, std::string_view unit, double aim) const
    {
        std::cout << "[bench] " << name << ": run " << medianRun() << ' ' << unit << ", reference " << medianReference()
                  << ' ' << unit << " (medians of " << pairs() << ")\n"
                  << "[figure] " << name << ": median ratio " << medianRatio() << " of " << pairs()
                  << " pairs (aim: at most " << aim << ")" << std::endl;
    }

private:
    QList<double> m_runs, m_references, m_ratios;
};

} // namespace tavro::test
