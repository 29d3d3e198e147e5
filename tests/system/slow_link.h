#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace dashboard {

/// A link to a server on the loopback interface that holds what passes it for `delay` each way, as a distant server's
/// network does, and counts the round trips of what goes over it. It listens on a free loopback port, in a process of
/// its own, so that the sockets of a test's process are only the clients'; it ends every connection and itself after
/// `longest`, or when the test's process ends, so that a test that forgets it stops nothing.
class SlowLink {
public:
    SlowLink(std::uint16_t server_port, std::chrono::milliseconds delay, std::chrono::milliseconds longest);
    ~SlowLink();
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;

    /// Where clients connect to reach the server.
    std::uint16_t port() const { return port_; }

    /// Round trips so far: each connection's handshake, and each time the server answered what a client sent.
    int round_trips() const { return shared_->round_trips; }

    /// What the link's process and the test's share.
    struct Shared {
        std::atomic<int> round_trips = 0;
        std::atomic<bool> silent = false;
    };

    /// For as long as it lives, nothing passes either way, as over a network that has gone silent; the connections
    /// stay open, and what was held passes afterwards.
    class Silence {
    public:
        explicit Silence(SlowLink& link) : link_(link) { link_.shared_->silent = true; }
        ~Silence() { link_.shared_->silent = false; }
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;

    private:
        SlowLink& link_;
    };

private:
    std::uint16_t port_ = 0;
    Shared* shared_ = nullptr; ///< In memory that both processes map.
    pid_t process_ = -1;
};

} // namespace dashboard
