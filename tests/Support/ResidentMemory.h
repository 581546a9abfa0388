#pragma once

#include <QFile>

#include <malloc.h>

namespace tavro::test {

// The process's anonymous resident memory in KiB, as it stands; 0 where it cannot be read.
inline double heldAnonymousKiB()
{
    // Counted from the page tables: the status file's RssAnon is read from counters kept per CPU,
    // which may lag the pages a thread just touched by hundreds of KiB.
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// The same, after the C library gave back what it holds free.
inline double residentAnonymousKiB()
{
    malloc_trim(0);
    return heldAnonymousKiB();
}

} // namespace tavro::test
