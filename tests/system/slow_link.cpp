/*
 * Forks a process that stands between clients and a server on the loopback interface and relays
 * their bytes late. The constructor opens the listener, maps the memory for the counters and
 * forks; the child then runs accept_all, which gives each connection a thread in carry. There,
 * bytes read from one side are queued with a due time and sent to the other side once it has
 * passed. The two processes share just the round trip count and the silent flag, both atomic. The
 * destructor kills and reaps the child.
 */
#include "tests/system/slow_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dashboard {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Port 0 lets the kernel choose a free port, which the constructor then reads back with
// getsockname.
sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// What one side sent, held until it is due at the other; an empty piece is the end of what that side sends.
struct Piece {
    // When it was read plus the delay, so the pieces of one way fall due in the order they were
    // read.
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

/// The link's process: it carries each connection in a thread of its own until `end`.
class Carrier {
public:
    Carrier(int listener, std::uint16_t server_port, std::chrono::milliseconds delay, Clock::time_point end,
            SlowLink::Shared& shared)
        : listener_(listener), server_port_(server_port), delay_(delay), end_(end), shared_(shared) {}

    // The 50 ms timeout of poll lets the loop notice `end_` when nobody connects. The threads
    // watch `end_` too, so the joins do not wait for clients to hang up.
    void accept_all() {
        std::vector<std::thread> connections;
        while (Clock::now() < end_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) connections.emplace_back([this, client] { carry(client); });
        }
        for (std::thread& connection : connections) connection.join();
    }

private:
    void carry(int client);

    const int listener_;
    const std::uint16_t server_port_;
    const std::chrono::milliseconds delay_;
    const Clock::time_point end_;
    SlowLink::Shared& shared_;
};

// Owns `client` and closes it on every path. One thread serves both ways, so the queues need no
// lock.
void Carrier::carry(int client) {
    // The handshake's round trip, before the server hears of the connection.
    ++shared_.round_trips;
    // The kernel completes the client's connect by itself, so the handshake's cost shows up later:
    // with a delay of 50 ms the server is reached after 100 ms, and the answer to a first request
    // arrives after about 200 ms.
    const Clock::time_point connected = Clock::now() + 2 * delay_;
    while (Clock::now() < std::min(connected, end_)) std::this_thread::sleep_for(5ms);
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(server_port_);
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) close(server);
        close(client);
        return;
    }
    std::array<Way, 2> ways{Way{client, server}, Way{server, client}};
    // Starting with the server keeps a greeting it sends unasked from counting as a round trip.
    int last_sender = server; // the server answers what the client sent first
    std::array<char, 65536> buffer{};
    const auto done = [&] { return ways[0].ended && ways[0].held.empty() && ways[1].ended && ways[1].held.empty(); };
    while (Clock::now() < end_ && !done()) {
        std::array<pollfd, 2> sides{};
        // A side that has ended, or any side during silence, is not asked for input; what arrives
        // meanwhile waits in the socket's buffer.
        for (std::size_t i = 0; i < ways.size(); ++i)
            sides[i] = {ways[i].from, short(ways[i].ended || shared_.silent ? 0 : POLLIN), 0};
        // The short timeout also drives delivery: a piece that falls due while both sides are
        // quiet goes out about 5 ms late at most.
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
            // Must precede the update of last_sender. If the client sends two pieces and the
            // server answers with three, only the first of the three counts.
            if (length > 0 && way.from == server && last_sender == client) ++shared_.round_trips;
            if (length > 0) last_sender = way.from;
            way.ended = length == 0;
            // A length of 0 queues an empty piece, so the end of the stream is delayed as well and
            // cannot overtake bytes sent before it.
            way.held.push_back({Clock::now() + delay_, std::string(buffer.data(), std::size_t(length))});
        }
        for (Way& way : ways) {
            // Pieces that fall due during silence stay queued and go out together, in order, once
            // it is over.
            while (!shared_.silent && !way.held.empty() && way.held.front().due <= Clock::now()) {
                // Refers into the queue, so the piece may be popped only after it has been sent.
                // The end closes just one way and leaves the other running; MSG_NOSIGNAL keeps a
                // vanished receiver from killing the whole process with SIGPIPE.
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

} // namespace

SlowLink::SlowLink(std::uint16_t server_port, std::chrono::milliseconds delay, std::chrono::milliseconds longest) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) close(listener);
        throw std::runtime_error("slow link: cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        close(listener);
        throw std::runtime_error("slow link: no shared memory");
    }
    // The mapping is MAP_SHARED, so it stays common after the fork; ordinary memory would be
    // copied and the test would never see the counts.
    shared_ = new (memory) Shared;
    const Clock::time_point end = Clock::now() + longest;
    process_ = fork();
    if (process_ == 0) {
        // Linux sends this signal when the thread that forked ends, so the link must be created on
        // a thread that outlives its use.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Nothing of the test's, as its connections, stays open in this process.
        for (int descriptor = 3; descriptor < 4096; ++descriptor)
            if (descriptor != listener) close(descriptor);
        Carrier(listener, server_port, delay, end, *shared_).accept_all();
        // Skips the exit handlers and the flushing of output buffers that were copied from the
        // test's process.
        _exit(0);
    }
    close(listener);
    if (process_ < 0) {
        munmap(shared_, sizeof(Shared));
        throw std::runtime_error("slow link: cannot start its process");
    }
}

// A child that ended by itself stays a zombie until waitpid, so its number cannot have passed to
// another process.
SlowLink::~SlowLink() {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    munmap(shared_, sizeof(Shared));
}

} // namespace dashboard
