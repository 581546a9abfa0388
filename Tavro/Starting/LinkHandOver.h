#pragma once
// The link socket's exchange in plain C++: the request as it travels, the sending half's talk with
// the listener, and the links that go over as they were typed. The `tavro` command hands those over
// itself, so that a link clicked while Tavro runs loads no library; `LinkForwarding` reads every
// other link with Qt and sends it through here, and `LinkIntake` is the listening half.

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

enum class LinkIntakeError {
    noRunningInstance,  // nobody listens on the socket, or a Tavro that is ending dropped the connection
    unanswered,         // a process holds the socket but did not take the links: it refused them or was too late
    socketUnavailable,  // the socket could not be created or bound
    heldByAnotherTavro, // another Tavro of this home holds the lock (without one, the socket) and does not answer
    foreignListener,    // the process listening on the socket belongs to another user
    otherDisplay,       // the running Tavro shows its pickers on another X display than the sender's
};

namespace LinkHandOver {

inline constexpr std::chrono::milliseconds kTimeout{3000};

// The line a program prints when `error` keeps it from handing over its links to the socket at
// `socketPath`, which it names where the socket itself is at fault, as it names this home's lock
// where the Tavro that holds it may not answer; `listenerDisplay` is the display the running Tavro
// recorded, which it names where that is not the sender's.
std::string failureLine(LinkIntakeError error, std::string_view socketPath, std::string_view listenerDisplay = {});

// Whether `argument` is a web link that reads the same whether it is read strictly or tolerantly,
// and that every reader of links takes: "http" or "https" in any case, "://", a host name (labels
// of letters, digits and inner hyphens, the last one not a number) or a dotted IPv4 address, an
// optional port, then a path, query and fragment of the characters a URL holds as they are, "%"
// only before two hex digits. Such a link goes over as it is; anything else is read with Qt.
bool isPlainWebLink(std::string_view argument);

// The X display this process shows its windows on: DISPLAY, empty where it is unset.
std::string_view thisDisplay();
// Whether two display names name the same display: the screen number aside, and "unix" the
// host of a local display as none is.
bool isSameDisplay(std::string_view first, std::string_view second);

// The request: the sender's display on a line of its own where it has one ("display " and its
// name, which no reader takes for a link), one link per line in its encoded form, then an empty
// line. The listener refuses a request from another display with `otherDisplayAnswer`; otherwise
// it answers one line once the application has taken the request: the acknowledgement when it
// took every link, `partAnswer` when it took only the first ones; anything else when it refuses it.
inline constexpr std::string_view kAcknowledgement = "ok\n";
inline constexpr std::string_view kRefusal = "refused\n";
std::string request(const std::vector<std::string_view>& encodedLinks, std::string_view display = thisDisplay());
bool isCompleteRequest(std::string_view request);
// The sender's display as a request names it; nothing where it names none.
std::optional<std::string_view> requestDisplay(std::string_view request);
// The answer for a request of which `taken` links were taken, not all.
std::string partAnswer(std::size_t taken);
// The answer for a request from another display than `listenerDisplay`.
std::string otherDisplayAnswer(std::string_view listenerDisplay);

// Hands `request` to the Tavro listening on `socketPath` and waits for its answer until `timeout`:
// the number of its links that Tavro took. A listener of another user is refused before anything
// is sent. Only the acknowledgement and a part answer are success; a listener that ends the
// connection before it answers a byte is a Tavro that is ending, as good as none.
[[nodiscard]] std::expected<std::size_t, LinkIntakeError> send(
    std::string_view request, const std::string& socketPath, std::chrono::milliseconds timeout = kTimeout);

// The exit status of a program whose `sent` links were handed over and `taken` of them taken: 0
// when all were, else 1, said on standard error as "Tavro: N of M links taken".
int exitStatus(std::size_t taken, std::size_t sent);

// Whether the process at the other end of a connected socket runs as this user: for a listener,
// the user that made it listen.
bool peerIsThisUser(int fd);

} // namespace LinkHandOver

} // namespace tavro
