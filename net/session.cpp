/*
 * Wraps ENet so a host and a client trade whole messages on one reliable channel. ListenNet or
 * ConnectNet makes the ENet host and sets its size limits. PollNet services it and turns each ENet
 * event into a NetEvent, copying received bytes and freeing the packet. SendNet and BroadcastNet
 * queue reliable packets and flush at once. Both sides cut ENet's timeouts to lostAfterMs, and a
 * client not connected by its deadline is reset and reported as a lost Disconnected. CloseNet
 * sends every connected peer the goodbye value, so the far side can tell a polite leave from a
 * timeout.
 */
#include "net/session.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>

#include "net/protocol.h"

namespace {

// The data of a polite disconnect; a timeout's is 0.
constexpr enet_uint32 kGoodbye = 1;
// A Welcome: a whole save and what goes with it.
constexpr size_t kLargestMessage = kNetMaxSaveBytes + kNetMaxSmallMessage;

// ENet starts once per process through a function-local static; a failure is kept too, so every
// later call reports the same error without trying again.
bool StartEnet(std::string* error) {
  static const bool started = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  if (!started) *error = "the network library could not start";
  return started;
}

// The steady clock keeps connect deadlines from moving when the wall clock is changed.
uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Both of ENet's limits (its own are 5 and 30 s) set to ours: a peer is lost
// once nothing is acknowledged for lostAfterMs, or one message's resends
// span as long.
void LoseAfter(ENetPeer* peer, uint32_t lostAfterMs) { enet_peer_timeout(peer, 0, lostAfterMs, lostAfterMs); }

// Only a connected peer comes back, so a slot still shaking hands, closing, or past peerCount
// gives nullptr and callers treat it as absent.
ENetPeer* Peer(const NetHost& host, uint32_t peer) {
  if (!host.enet || peer >= host.enet->peerCount) return nullptr;
  ENetPeer* p = &host.enet->peers[peer];
  return p->state == ENET_PEER_STATE_CONNECTED ? p : nullptr;
}

// One message as an ENet packet; the host's own limit is for what it takes,
// not what it sends, so it is lifted while a large message is queued.
bool Send(ENetHost* enet, ENetPeer* peer, ENetPacket* packet) {
  // enet_peer_send refuses a packet over the host's maximumPacketSize, so the limit is raised only
  // for this call and put back, leaving what the host accepts from peers unchanged.
  const size_t limit = enet->maximumPacketSize;
  if (packet->dataLength > limit) enet->maximumPacketSize = kLargestMessage;
  const bool sent = enet_peer_send(peer, 0, packet) == 0;
  enet->maximumPacketSize = limit;
  return sent;
}

bool TakeEvent(ENetHost* enet, const ENetEvent& e, uint32_t lostAfterMs, NetEvent* out) {
  // The peer number is the peer's index in ENet's peer array, the same index Peer() takes back.
  out->peer = static_cast<uint32_t>(e.peer - enet->peers);
  switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
      LoseAfter(e.peer, lostAfterMs);
      out->kind = NetEventKind::Connected;
      return true;
    case ENET_EVENT_TYPE_DISCONNECT:
      out->kind = NetEventKind::Disconnected;
      // Only a disconnect whose data is kGoodbye counts as polite; a timeout's 0, or any other
      // value, reads as lost.
      out->lost = e.data != kGoodbye;
      return true;
    case ENET_EVENT_TYPE_RECEIVE:
      out->kind = NetEventKind::Received;
      // The bytes are copied out so the packet can be freed here; a reused NetEvent keeps its
      // vector's capacity.
      out->bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
      enet_packet_destroy(e.packet);
      return true;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
  return false;
}

void SayGoodbye(ENetHost* enet) {
  for (size_t i = 0; i < enet->peerCount; ++i)
    if (enet->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&enet->peers[i], kGoodbye);
}

}  // namespace

void NetEnetCloser::operator()(ENetHost* host) const {
  if (host) enet_host_destroy(host);
}

bool ListenNet(NetHost* host, uint16_t port, size_t maxPeers, std::string* error, uint32_t lostAfterMs) {
  CloseNet(host);
  if (!StartEnet(error)) return false;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  // One channel and no bandwidth limits; ENet makes maxPeers peer slots.
  host->enet.reset(enet_host_create(&address, maxPeers, 1, 0, 0));
  if (!host->enet) {
    *error = "cannot listen on port " + std::to_string(port);
    return false;
  }
  host->enet->maximumPacketSize = kNetMaxSmallMessage;
  // Caps how much incoming data ENet holds for a peer before handing it over, here room for four
  // small messages.
  host->enet->maximumWaitingData = 4 * kNetMaxSmallMessage;
  // With port 0 the socket gets a free port, and the bound one is read back from ENet.
  host->port = host->enet->address.port;
  host->lostAfterMs = lostAfterMs;
  return true;
}

bool ConnectNet(NetClient* client, const std::string& address, uint16_t port, uint32_t timeoutMs,
                std::string* error, uint32_t lostAfterMs) {
  CloseNet(client);
  if (!StartEnet(error)) return false;
  ENetAddress to{};
  if (enet_address_set_host(&to, address.c_str()) != 0) {
    *error = "cannot find the host " + address;
    return false;
  }
  to.port = port;
  client->enet.reset(enet_host_create(nullptr, 1, 1, 0, 0));
  if (!client->enet) {
    *error = "cannot make a network socket";
    return false;
  }
  // A client must take a whole Welcome, a save plus its small fields, so both limits are
  // kLargestMessage.
  client->enet->maximumPacketSize = kLargestMessage;
  client->enet->maximumWaitingData = kLargestMessage;
  client->host = enet_host_connect(client->enet.get(), &to, 1, 0);
  if (!client->host) {
    *error = "cannot start joining " + address;
    // Freeing the ENet host on failure leaves the client closed, with no socket.
    client->enet.reset();
    return false;
  }
  client->lostAfterMs = lostAfterMs;
  LoseAfter(client->host, lostAfterMs);
  // The deadline matters only until Connected; PollNet checks it when no event arrives.
  client->deadlineMs = NowMs() + timeoutMs;
  return true;
}

bool PollNet(NetHost& host, NetEvent* event, uint32_t waitMs) {
  if (!host.enet) return false;
  // ENet gives a joiner still shaking hands its own, far longer, limits.
  for (size_t i = 0; i < host.enet->peerCount; ++i) {
    ENetPeer* p = &host.enet->peers[i];
    // Peers whose limit already matches are skipped, so only newly made peers are changed.
    if (p->state != ENET_PEER_STATE_DISCONNECTED && p->timeoutMaximum != host.lostAfterMs)
      LoseAfter(p, host.lostAfterMs);
  }
  ENetEvent e;
  // An error (negative) and no event (zero) both read as nothing happened.
  if (enet_host_service(host.enet.get(), &e, waitMs) <= 0) return false;
  return TakeEvent(host.enet.get(), e, host.lostAfterMs, event);
}

bool PollNet(NetClient& client, NetEvent* event, uint32_t waitMs) {
  if (!client.enet || !client.host) return false;
  ENetEvent e;
  if (enet_host_service(client.enet.get(), &e, waitMs) > 0 &&
      TakeEvent(client.enet.get(), e, client.lostAfterMs, event)) {
    if (event->kind == NetEventKind::Connected) client.connected = true;
    if (event->kind == NetEventKind::Disconnected) {
      client.connected = false;
      // With host cleared, SendNet and PollNet return false until a new ConnectNet.
      client.host = nullptr;
    }
    return true;
  }
  if (!client.connected && NowMs() >= client.deadlineMs) {
    // Resetting drops the attempt without telling the host; the event made here looks like a
    // timeout.
    enet_peer_reset(client.host);
    client.host = nullptr;
    event->kind = NetEventKind::Disconnected;
    event->peer = 0;
    event->lost = true;
    return true;
  }
  return false;
}

bool SendNet(NetHost& host, uint32_t peer, const uint8_t* data, size_t size) {
  ENetPeer* p = Peer(host, peer);
  if (!p) return false;
  ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  if (!Send(host.enet.get(), p, packet)) {
    // A refused packet still belongs to the caller, so it is freed here.
    enet_packet_destroy(packet);
    return false;
  }
  // Flushing sends now rather than at the next PollNet.
  enet_host_flush(host.enet.get());
  return true;
}

bool BroadcastNet(NetHost& host, const uint8_t* data, size_t size, int64_t exceptPeer) {
  if (!host.enet) return false;
  ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  bool any = false, all = true;
  for (uint32_t i = 0; i < host.enet->peerCount; ++i) {
    ENetPeer* p = Peer(host, i);
    // Comparing as int64_t lets exceptPeer -1 match no index.
    if (!p || int64_t{i} == exceptPeer) continue;
    // ENet counts the peers holding the packet and frees it after the last.
    if (Send(host.enet.get(), p, packet))
      any = true;
    else
      all = false;
  }
  // When no peer took the packet, nothing holds it, so it is freed here.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
  enet_host_flush(host.enet.get());
  // With three connected peers and one failed send, this is false though two got the message.
  return any && all;
}

bool SendNet(NetClient& client, const uint8_t* data, size_t size) {
  if (!client.enet || !client.host || !client.connected) return false;
  ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  if (!Send(client.enet.get(), client.host, packet)) {
    enet_packet_destroy(packet);
    return false;
  }
  enet_host_flush(client.enet.get());
  return true;
}

uint32_t RoundTripMs(const NetHost& host, uint32_t peer) {
  const ENetPeer* p = Peer(host, peer);
  return p ? p->roundTripTime : 0;
}

uint32_t RoundTripMs(const NetClient& client) {
  // Zero while still connecting, as no round trip has been measured.
  return client.host && client.connected ? client.host->roundTripTime : 0;
}

void DisconnectNet(NetHost& host, uint32_t peer) {
  if (ENetPeer* p = Peer(host, peer)) enet_peer_disconnect(p, kGoodbye);
}

void CloseNet(NetHost* host) {
  // The goodbye goes out before the socket is freed, so peers see a polite leave and not a
  // timeout.
  if (host->enet) SayGoodbye(host->enet.get());
  host->enet.reset();
  host->port = 0;
}

void CloseNet(NetClient* client) {
  if (client->enet) SayGoodbye(client->enet.get());
  client->enet.reset();
  client->host = nullptr;
  client->connected = false;
}
