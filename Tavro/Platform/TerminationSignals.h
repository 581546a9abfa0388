#pragma once
// Stands for the system asking the application to quit: Ctrl+C in the terminal Tavro holds
// (SIGINT), `kill` or the session ending (SIGTERM), the terminal closing (SIGHUP). Each becomes
// `requested` on the GUI thread, so that Tavro ends as "Quit Tavro" ends it: its link socket
// removed, a write under way finished. A signal that comes again after that ends the process at
// once, as the signal itself would.

#include "Tavro/Starting/FileDescriptor.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace tavro {

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Takes the three signals from now on; one object at a time. Needs the application object.
    explicit TerminationSignals(QObject* parent = nullptr);
    // The signals' own actions come back.
    ~TerminationSignals() override;

Q_SIGNALS:
    void requested();

private:
    void read();

    FileDescriptor m_readEnd;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tavro
