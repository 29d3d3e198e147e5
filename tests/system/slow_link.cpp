#include "tests/system/slow_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <stdexcept>
#include <string>

namespace dashboard {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// What one side sent, held until it is due at the other; an empty piece is the end of what that side sends.
struct Piece {
    Clock::time_point due;
    std::string bytes;
};

/// One direction of a connection.
struct Way {
    int from = -1;
    int to = -1;
    bool ended = false; ///< `from` has sent all it will send.
    std::deque<Piece> held;
};

} // namespace

SlowLink::SlowLink(std::uint16_t server_port, std::chrono::milliseconds delay, std::chrono::milliseconds longest)
    : server_port_(server_port), delay_(delay), end_(Clock::now() + longest) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("slow link: cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_all(); });
}

SlowLink::~SlowLink() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
}

void SlowLink::accept_all() {
    while (!stopping_ && Clock::now() < end_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const std::scoped_lock lock(mutex_);
        connections_.emplace_back([this, client] { carry(client); });
    }
}

void SlowLink::carry(int client) {
    // The handshake's round trip, before the server hears of the connection.
    ++round_trips_;
    const Clock::time_point connected = Clock::now() + 2 * delay_;
    while (!stopping_ && Clock::now() < std::min(connected, end_)) std::this_thread::sleep_for(5ms);
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(server_port_);
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) close(server);
        close(client);
        return;
    }
    std::array<Way, 2> ways{Way{client, server}, Way{server, client}};
    int last_sender = server; // the server answers what the client sent first
    std::array<char, 65536> buffer{};
    const auto done = [&] { return ways[0].ended && ways[0].held.empty() && ways[1].ended && ways[1].held.empty(); };
    while (!stopping_ && Clock::now() < end_ && !done()) {
        std::array<pollfd, 2> sides{};
        for (std::size_t i = 0; i < ways.size(); ++i)
            sides[i] = {ways[i].from, short(ways[i].ended || silent_ ? 0 : POLLIN), 0};
        if (poll(sides.data(), sides.size(), 5) < 0) break;
        bool broken = false;
        for (std::size_t i = 0; i < ways.size(); ++i) {
            Way& way = ways[i];
            if (!(sides[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t length = recv(way.from, buffer.data(), buffer.size(), 0);
            if (length < 0) {
                broken = true;
                continue;
            }
            if (length > 0 && way.from == server && last_sender == client) ++round_trips_;
            if (length > 0) last_sender = way.from;
            way.ended = length == 0;
            way.held.push_back({Clock::now() + delay_, std::string(buffer.data(), std::size_t(length))});
        }
        for (Way& way : ways) {
            while (!silent_ && !way.held.empty() && way.held.front().due <= Clock::now()) {
                const std::string& bytes = way.held.front().bytes;
                if (bytes.empty())
                    shutdown(way.to, SHUT_WR);
                else if (send(way.to, bytes.data(), bytes.size(), MSG_NOSIGNAL) != ssize_t(bytes.size()))
                    broken = true;
                way.held.pop_front();
            }
        }
        if (broken) break;
    }
    close(server);
    close(client);
}

} // namespace dashboard
