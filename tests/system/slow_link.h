#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace dashboard {

/// A link to a server on the loopback interface that holds what passes it for `delay` each way, as a distant server's
/// network does, and counts the round trips of what goes over it. It listens on a free loopback port, and ends every
/// connection and itself after `longest`, so that a test that forgets it stops nothing.
class SlowLink {
public:
    SlowLink(std::uint16_t server_port, std::chrono::milliseconds delay, std::chrono::milliseconds longest);
    ~SlowLink();
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;

    /// Where clients connect to reach the server.
    std::uint16_t port() const { return port_; }

    /// Round trips so far: each connection's handshake, and each time the server answered what a client sent.
    int round_trips() const { return round_trips_; }

    /// For as long as it lives, nothing passes either way, as over a network that has gone silent; the connections
    /// stay open, and what was held passes afterwards.
    class Silence {
    public:
        explicit Silence(SlowLink& link) : link_(link) { link_.silent_ = true; }
        ~Silence() { link_.silent_ = false; }
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;

    private:
        SlowLink& link_;
    };

private:
    void accept_all();
    void carry(int client);

    const std::uint16_t server_port_;
    const std::chrono::milliseconds delay_;
    const std::chrono::steady_clock::time_point end_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<int> round_trips_ = 0;
    std::atomic<bool> silent_ = false;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::vector<std::thread> connections_; ///< Guarded by mutex_.
    std::thread acceptor_;
};

} // namespace dashboard
