// Test equipment: a UDP relay on the loopback that sits between clients and
// one server port, forwarding datagrams both ways, dropping some and
// delaying the rest (which also reorders them), by a seeded random draw.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

struct UdpRelayOptions {
  uint16_t serverPort = 0;
  double dropRate = 0.1;
  int delayMs = 30, jitterMs = 10;  // each datagram waits delay ± jitter
  uint32_t seed = 1;
};

struct UdpRelayState;

struct UdpRelay {
  uint16_t port = 0;  // clients send here
  std::atomic<bool> stop{false};
  // While true, every datagram is dropped (a peer gone silent).
  std::atomic<bool> blackout{false};
  std::atomic<uint64_t> forwarded{0}, dropped{0};
  std::unique_ptr<UdpRelayState> state;
  std::thread thread;
  UdpRelay();
  ~UdpRelay();
};

// Starts the relay's thread; false with a reason when no socket could be made.
bool StartUdpRelay(UdpRelay* relay, const UdpRelayOptions& options, std::string* error);
void StopUdpRelay(UdpRelay* relay);
