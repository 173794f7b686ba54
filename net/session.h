// A thin layer over ENet: a host that players join and a client that joins
// one, each sending whole messages on one reliable, ordered channel and
// polled without blocking for what arrived. What the bytes mean is
// net/protocol.h's business.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

// Unassigned by IANA and clear of the ports other games use by default.
constexpr uint16_t kDefaultNetPort = 28733;
// A peer that acknowledges nothing for this long is lost; so is one message
// resent, unacknowledged, for as long (ENet doubles its wait for each
// resend: six or seven in a row). ENet looks when a resend falls due, so a
// silent peer is noticed up to a second or so later.
constexpr uint32_t kNetLostAfterMs = 5000;

enum class NetEventKind : uint8_t { Connected, Disconnected, Received };

struct NetEvent {
  NetEventKind kind = NetEventKind::Received;
  uint32_t peer = 0;  // the host's number for the peer; a client's host is 0
  bool lost = false;  // Disconnected: it timed out or never answered, no goodbye
  std::vector<uint8_t> bytes;  // Received: one whole message
};

struct NetEnetCloser {
  void operator()(ENetHost* host) const;
};

struct NetHost {
  std::unique_ptr<ENetHost, NetEnetCloser> enet;
  uint16_t port = 0;  // the one listened on
  uint32_t lostAfterMs = kNetLostAfterMs;
};

struct NetClient {
  std::unique_ptr<ENetHost, NetEnetCloser> enet;
  ENetPeer* host = nullptr;
  bool connected = false;
  uint64_t deadlineMs = 0;  // on the steady clock, while connecting
  uint32_t lostAfterMs = kNetLostAfterMs;
};

// Listens on `port` (0: any free one; host->port says which) for up to
// `maxPeers` peers at once. A host takes no message larger than
// kNetMaxSmallMessage: only a Welcome is larger, and the host sends those.
bool ListenNet(NetHost* host, uint16_t port, size_t maxPeers, std::string* error,
               uint32_t lostAfterMs = kNetLostAfterMs);
// Starts joining `address` (a name or a dotted IPv4 address) at `port`.
// PollNet reports Connected once the host answers, or a lost Disconnected
// when it has not within timeoutMs. False with a reason when the address
// cannot be resolved or no socket made.
bool ConnectNet(NetClient* client, const std::string& address, uint16_t port, uint32_t timeoutMs,
                std::string* error, uint32_t lostAfterMs = kNetLostAfterMs);

// The next event, waiting up to waitMs for one (0: not at all). Sending
// happens here too. False when nothing happened.
bool PollNet(NetHost& host, NetEvent* event, uint32_t waitMs = 0);
bool PollNet(NetClient& client, NetEvent* event, uint32_t waitMs = 0);

// Queues one message for a connected peer and sends it at once; false when
// the peer is not connected or the message is too large.
bool SendNet(NetHost& host, uint32_t peer, const uint8_t* data, size_t size);
// To every connected peer but `exceptPeer` (-1: none); false when there was
// no one to send to or a send failed.
bool BroadcastNet(NetHost& host, const uint8_t* data, size_t size, int64_t exceptPeer = -1);
bool SendNet(NetClient& client, const uint8_t* data, size_t size);

// The measured mean round trip, in milliseconds (0 for no such peer).
uint32_t RoundTripMs(const NetHost& host, uint32_t peer);
uint32_t RoundTripMs(const NetClient& client);

// Says goodbye to one peer; its Disconnected (not lost) follows from PollNet.
void DisconnectNet(NetHost& host, uint32_t peer);
// Says goodbye to every peer and frees the socket.
void CloseNet(NetHost* host);
void CloseNet(NetClient* client);
