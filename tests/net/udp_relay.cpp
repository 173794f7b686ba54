/*
 * Runs a loopback UDP relay on its own thread, forwarding client datagrams from the front socket
 * to the server port and server replies back to each client. Each client gets its own back socket
 * towards the server. Every datagram is either dropped, on a seeded draw or while blackout is set,
 * or queued with a due time. Queued datagrams are sent once that time passes, so they can leave
 * out of order. StartUdpRelay builds the shared state before starting Run, and StopUdpRelay frees
 * it only after the thread has joined.
 */
#include "tests/net/udp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <queue>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Datagram {
  Clock::time_point due;
  uint64_t order = 0;  // ties leave in arrival order
  int fd = -1;
  sockaddr_in to{};
  std::vector<uint8_t> bytes;
};

struct Later {
  // Comparing with "greater" makes std::priority_queue a min-heap, so top() is the earliest due
  // datagram and, among equal due times, the lowest order.
  bool operator()(const Datagram& a, const Datagram& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

int BoundSocket() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a = Loopback(0);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// One socket per client towards the server, so the server tells them apart.
struct UdpRelayState {
  UdpRelayOptions options;
  int front = -1;
  struct Client {
    sockaddr_in address{};
    int back = -1;
  };
  std::vector<Client> clients;
  std::priority_queue<Datagram, std::vector<Datagram>, Later> waiting;
  std::mt19937 random;
  uint64_t order = 0;

  ~UdpRelayState() {
    if (front >= 0) close(front);
    for (const Client& c : clients) close(c.back);
  }
};

namespace {

void Take(UdpRelay* relay, UdpRelayState& s, int from, int sendOn, const sockaddr_in& to) {
  uint8_t buffer[65536];
  // The 64 KiB buffer holds any UDP payload; a failed read is neither dropped nor forwarded in the
  // counts.
  const ssize_t n = recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n < 0) return;
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> jitter(-s.options.jitterMs, s.options.jitterMs);
  // Both draws happen before the drop test, so every received datagram uses the same amount of the
  // seeded sequence whether it is kept or not.
  const double draw = chance(s.random);
  // With delay 30 and jitter 10 the wait is 20 to 40 ms; a jitter above the delay can make it
  // negative, and the datagram then goes out on the next loop.
  const int wait = s.options.delayMs + jitter(s.random);
  if (relay->blackout || draw < s.options.dropRate) {
    ++relay->dropped;
    return;
  }
  Datagram d;
  d.due = Clock::now() + std::chrono::milliseconds(wait);
  d.order = s.order++;
  d.fd = sendOn;
  d.to = to;
  d.bytes.assign(buffer, buffer + n);
  s.waiting.push(std::move(d));
}

void Run(UdpRelay* relay) {
  UdpRelayState& s = *relay->state;
  const sockaddr_in server = Loopback(s.options.serverPort);
  while (!relay->stop) {
    while (!s.waiting.empty() && s.waiting.top().due <= Clock::now()) {
      const Datagram& d = s.waiting.top();
      sendto(d.fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to),
             sizeof d.to);
      ++relay->forwarded;
      s.waiting.pop();
    }
    std::vector<pollfd> fds{{s.front, POLLIN, 0}};
    for (const auto& c : s.clients) fds.push_back({c.back, POLLIN, 0});
    // The 5 ms cap lets the loop notice stop; a top due in 3 ms gives 3, and an overdue one gives
    // 0.
    int waitMs = 5;
    if (!s.waiting.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(s.waiting.top().due - Clock::now());
      waitMs = std::max<int>(0, std::min<int>(waitMs, static_cast<int>(left.count())));
    }
    if (poll(fds.data(), fds.size(), waitMs) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      sockaddr_in from{};
      socklen_t length = sizeof from;
      uint8_t peek;
      // Peeking one byte learns the sender without consuming the datagram, which Take then reads
      // whole.
      if (recvfrom(s.front, &peek, 1, MSG_PEEK | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length) >= 0) {
        size_t i = 0;
        while (i < s.clients.size() && std::memcmp(&s.clients[i].address, &from, sizeof from) != 0) ++i;
        if (i == s.clients.size()) {
          const int back = BoundSocket();
          if (back >= 0) s.clients.push_back({from, back});
        }
        // When no back socket could be made, the one-byte recv discards the whole datagram so poll
        // stops reporting it.
        if (i < s.clients.size()) Take(relay, s, s.front, s.clients[i].back, server);
        else recv(s.front, &peek, 1, MSG_DONTWAIT);
      }
    }
    // fds[0] is the front socket, so fds[i] belongs to clients[i - 1]; clients added above are
    // polled from the next loop.
    for (size_t i = 1; i < fds.size(); ++i)
      if (fds[i].revents & POLLIN) Take(relay, s, s.clients[i - 1].back, s.front, s.clients[i - 1].address);
  }
}

}  // namespace

bool StartUdpRelay(UdpRelay* relay, const UdpRelayOptions& options, std::string* error) {
  relay->state = std::make_unique<UdpRelayState>();
  relay->state->options = options;
  relay->state->random.seed(options.seed);
  relay->state->front = BoundSocket();
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (relay->state->front < 0 ||
      getsockname(relay->state->front, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    *error = std::string("the relay cannot make its socket: ") + std::strerror(errno);
    relay->state.reset();
    return false;
  }
  // The front socket was bound to port 0, so the kernel's chosen port is read back here.
  relay->port = ntohs(bound.sin_port);
  relay->stop = false;
  relay->thread = std::thread(Run, relay);
  return true;
}

void StopUdpRelay(UdpRelay* relay) {
  relay->stop = true;
  if (relay->thread.joinable()) relay->thread.join();
  // The state is freed only after the join, since Run reads it until it returns.
  relay->state.reset();
}

UdpRelay::UdpRelay() = default;
UdpRelay::~UdpRelay() { StopUdpRelay(this); }
