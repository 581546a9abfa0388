#include "Tavro/Starting/LinkSocketName.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavro::LinkSocketName {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b,
    0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc,
    0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1,
    0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08,
    0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814,
    0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

using State = std::array<std::uint32_t, 8>;

// One 64-byte block into the running state.
void compress(State& state, const unsigned char* block)
{
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16
            | std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    State v = state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + kRoundConstants[i] + w[i];
        const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        state[i] += v[i];
}

// Whether `path` is absolute and cleaning it as a path would leave it as it is: no empty, "." or
// ".." part, and no "/" at the end but the root's.
bool isCleanAbsolutePath(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return false;
    if (path == "/")
        return true;
    std::string_view rest = path.substr(1);
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest = rest.substr(slash + 1);
    }
}

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The most a record holds: two paths.
constexpr std::size_t kMaximumRecordBytes = 8192;

// The whole of the plain file at `path`, up to `kMaximumRecordBytes`: nothing where it is no plain
// file of this size, or cannot be read. It is not waited for: a pipe or a device is never opened to block.
std::optional<std::string> readSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status
    { };
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && std::size_t(status.st_size) <= kMaximumRecordBytes) {
        std::string bytes(kMaximumRecordBytes + 1, '\0');
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
        if (n >= 0 && std::size_t(n) <= kMaximumRecordBytes)
            text = bytes.substr(0, std::size_t(n));
    }
    ::close(fd);
    return text;
}

} // namespace

std::string sha256Hex(std::string_view bytes)
{
    // The initial state: the first 32 bits of the fractional parts of the square roots of the
    // first 8 primes.
    State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t offset = 0; offset < whole; offset += 64)
        compress(state, reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
    // The rest, a 1 bit, zeros, and the length in bits as 64 bits big-endian: one block or two.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    std::copy(bytes.begin() + std::ptrdiff_t(whole), bytes.end(), tail.begin());
    tail[rest] = 0x80;
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t offset = 0; offset < tailSize; offset += 64)
        compress(state, tail.data() + offset);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint32_t word : state) {
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += kDigits[(word >> shift) & 0xf];
    }
    return hex;
}

std::string fileName(std::string_view home)
{
    return "tavro-" + sha256Hex(home).substr(0, 16) + ".sock";
}

std::string lockPath(std::string_view home)
{
    const std::string folder = home == "/" ? std::string() : std::string(home);
    return folder + "/Library/Preferences/" TAVRO_BUNDLE_IDENTIFIER ".lock";
}

std::string recordText(const Record& record)
{
    return record.socketPath + '\n' + record.display + '\n';
}

std::optional<Record> recorded(std::string_view home)
{
    const std::optional<std::string> text = readSmallFile(lockPath(home));
    if (!text)
        return std::nullopt;
    const std::size_t firstEnd = text->find('\n');
    const std::size_t secondEnd = firstEnd == std::string::npos ? firstEnd : text->find('\n', firstEnd + 1);
    if (secondEnd == std::string::npos || secondEnd + 1 != text->size() || text->front() != '/')
        return std::nullopt;
    return Record{text->substr(0, firstEnd), text->substr(firstEnd + 1, secondEnd - firstEnd - 1)};
}

std::optional<std::string> pathFromEnvironment()
{
    std::string_view home = environment("HOME");
    if (home.empty())
        home = "/";
    if (!isCleanAbsolutePath(home))
        return std::nullopt;
    if (const std::optional<Record> running = recorded(home))
        return running->socketPath;
    const std::string_view runtimeFolder = environment("XDG_RUNTIME_DIR");
    if (runtimeFolder.empty() || runtimeFolder.front() != '/')
        return std::nullopt;
    return std::string(runtimeFolder) + '/' + fileName(home);
}

std::optional<std::string> relativeHomeRefusal()
{
    const std::string_view home = environment("HOME");
    if (home.empty() || home.front() == '/')
        return std::nullopt;
    return "Tavro: HOME is a relative path (" + std::string(home) + "); set it to the home folder's absolute path\n";
}

} // namespace tavro::LinkSocketName
