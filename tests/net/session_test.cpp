// Co-op over real ENet on the loopback: a host and two clients (one joining
// a game in progress) exchange Hello, Welcome and turns through the lockstep
// buffer, straight and through a relay that drops and delays datagrams, and
// every machine steps the same inputs, all of them, in order.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "net/fingerprint.h"
#include "net/lockstep.h"
#include "net/protocol.h"
#include "net/session.h"
#include "platform/messages.h"
#include "tests/net/net_messages.h"
#include "tests/net/udp_relay.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Input taken at frame t is stepped at t + kDelay. The host, joining at kDelay, is therefore
// absent from frames 0 to 2, and each joiner enters kDelay frames after its start.
constexpr uint32_t kDelay = 3;
// A machine stops taking frames once its next frame reaches this value, so the last frame taken is
// 149.
constexpr uint32_t kFrames = 150;
// Generous: the lossy run takes a few seconds; this only stops a hung test.
constexpr auto kDeadline = std::chrono::seconds(90);
constexpr size_t kSaveBytes = 300 * 1024;  // past what a host takes from a joiner

// What player p's hands did at frame `taken`: it is stepped at taken + kDelay.
FrameRecord InputOf(int32_t player, uint32_t taken) {
  FrameRecord f;
  f.pointerX = player * 1000 + static_cast<int32_t>(taken % 700) - 350;
  f.pointerY = -static_cast<int32_t>(taken % 300);
  f.clientWidth = 640 + player;
  f.clientHeight = 480;
  f.worldX = taken * 0.5 - player;
  f.worldY = -(taken * 0.25);
  if (taken % 5 == 0) {
    f.hasMessage = true;
    f.message = taken % 10 == 0 ? platform::MsgKeyDown : platform::MsgKeyUp;
    f.wParam = 'A' + static_cast<uint64_t>(player);
    f.lParam = 1;
  }
  // Only the host's record carries the clock. Fractions of 64 are exact in binary, so comparing
  // the clock by its bits stays exact; at frame 0 gameTime is 1/64.
  if (player == kNetHostPlayer) {
    f.gameTime = (taken + 1) / 64.0;
    f.frameFactor = 10 / 64.0;
  }
  return f;
}

Bytes SaveFor(int32_t player) {
  Bytes save(kSaveBytes);
  // Byte i is i*31 plus the player number, cut to eight bits, so each player's save differs and a
  // client can tell it got its own.
  for (size_t i = 0; i < save.size(); ++i) save[i] = static_cast<uint8_t>(i * 31 + static_cast<size_t>(player));
  return save;
}

Bytes Encode(const NetMessage& m) {
  Bytes bytes;
  const std::string problem = EncodeNetMessage(m, &bytes);
  // A failed encode marks the test as failed, but whatever bytes it produced are still returned
  // and sent.
  EXPECT_EQ(problem, "");
  return bytes;
}

NetMessage TurnMessage(int32_t player, uint32_t frame, const FrameRecord& input) {
  NetMessage m;
  m.kind = NetMessageKind::Turn;
  m.turn = {player, frame, input};
  return m;
}

// State the host and each client both keep. taken gathers every frame handed out, for
// ExpectEveryInput. problems collects failures to report at the end instead of stopping mid-run.
struct Machine {
  LockstepBuffer buffer;
  bool started = false;
  // UINT32_MAX matches no frame, so the first tick captures input for frame 0.
  uint32_t capturedFor = UINT32_MAX;  // the frame whose input was last taken
  uint32_t startFrame = 0;
  std::vector<LockstepFrame> taken;
  std::vector<std::string> problems;
  // Each player's join frame as this machine was told it.
  std::map<int32_t, uint32_t> joins;
};

// playerOfPeer holds only welcomed peers, so its size is the number of clients in the game.
// Clients are numbered from nextPlayer upward, and each one's entry is kept for later Welcomes.
struct Host {
  NetHost net;
  Machine m;
  std::map<uint32_t, int32_t> playerOfPeer;
  std::vector<std::pair<uint32_t, NetHello>> waiting;  // joiners to welcome between frames
  std::vector<std::pair<uint32_t, Bytes>> turnLog;     // every turn sent on: frame, bytes
  std::map<int32_t, NetPlayerEntry> entries;
  int32_t nextPlayer = 1;
  size_t clientsWanted = 2;
};

struct Client {
  NetClient net;
  Machine m;
  int32_t player = -1;
  bool joining = false;
  std::string address;
  uint16_t port = 0;
};

NetMessage HelloMessage() {
  NetMessage m = SampleHello();
  m.hello.mathsFingerprint = MathsFingerprint();
  return m;
}

// A Hello for another mission or with other maths is turned away. Otherwise the peer gets the next
// player number and joins at the frame where its first input, taken at the start frame, will be
// stepped.
void Welcome(Host& h, uint32_t peer, const NetHello& hello) {
  if (hello.mission != "defence" || hello.mathsFingerprint != MathsFingerprint()) {
    h.m.problems.push_back("a Hello that differs");
    return;
  }
  const int32_t player = h.nextPlayer++;
  const uint32_t start = h.m.buffer.nextFrame;
  const uint32_t join = start + kDelay;
  if (!JoinPlayer(h.m.buffer, player, join)) h.m.problems.push_back("the host could not add a player");
  h.entries[player] = {player, join, hello.viewWidth, hello.viewHeight};
  h.m.joins[player] = join;
  NetMessage w;
  w.kind = NetMessageKind::Welcome;
  w.welcome.player = player;
  w.welcome.inputDelay = kDelay;
  w.welcome.startFrame = start;
  // The host is listed with its join at kDelay, followed by every joiner so far, the new one
  // included.
  w.welcome.players.push_back({kNetHostPlayer, kDelay, 1024, 768});
  for (const auto& [p, e] : h.entries) w.welcome.players.push_back(e);
  w.welcome.save = SaveFor(player);
  const Bytes welcome = Encode(w);
  // The Welcome goes first, then the logged turns. In the loop SendNet comes before && sent, so an
  // earlier failure does not skip the later sends.
  bool sent = SendNet(h.net, peer, welcome.data(), welcome.size());
  // The turns from its start frame on that went out before it was here.
  for (const auto& [frame, bytes] : h.turnLog)
    if (frame >= start) sent = SendNet(h.net, peer, bytes.data(), bytes.size()) && sent;
  if (!sent) h.m.problems.push_back("the host could not send a Welcome");
  NetMessage joined;
  joined.kind = NetMessageKind::Joined;
  joined.joined = {player, join, hello.viewWidth, hello.viewHeight};
  const Bytes bytes = Encode(joined);
  // Only peers already in the game are told here; the new peer's own Welcome already lists it.
  if (h.playerOfPeer.size() > 0) BroadcastNet(h.net, bytes.data(), bytes.size(), peer);
  // From this point the host accepts turns from this peer.
  h.playerOfPeer[peer] = player;
}

// The host holds at frame 10 until one client is in, and at frame 50 until both are. The late
// client connects once the host reaches 40, so its start frame falls between 40 and 50.
bool MayStep(const Host& h) {
  const uint32_t next = h.m.buffer.nextFrame;
  return next < kFrames && (h.playerOfPeer.size() >= 1 || next < 10) &&
         (h.playerOfPeer.size() >= h.clientsWanted || next < 50);
}

// One round for the host: between frames it welcomes queued joiners and captures its own input
// once, then drains the network, then tries to take the current frame.
void HostTick(Host& h, NetEvent& e) {
  Machine& m = h.m;
  // Between two frames: joiners come in, then the host's own input.
  if (m.capturedFor != m.buffer.nextFrame) {
    for (const auto& [peer, hello] : h.waiting) Welcome(h, peer, hello);
    h.waiting.clear();
    if (MayStep(h)) {
      uint32_t frame;
      const FrameRecord input = InputOf(kNetHostPlayer, m.buffer.nextFrame);
      // AddLocalTurn reports the frame the input is for, and that frame, not nextFrame, goes into
      // the message and the log.
      if (AddLocalTurn(m.buffer, m.buffer.nextFrame, input, &frame) != TurnRefusal::None)
        m.problems.push_back("the host's own turn was refused");
      const Bytes bytes = Encode(TurnMessage(kNetHostPlayer, frame, input));
      h.turnLog.push_back({frame, bytes});
      BroadcastNet(h.net, bytes.data(), bytes.size());
      m.capturedFor = m.buffer.nextFrame;
    }
  }
  // Waits up to 1 ms for the first event, then takes the rest without waiting.
  for (uint32_t wait = 1; PollNet(h.net, &e, wait); wait = 0) {
    if (e.kind == NetEventKind::Disconnected) m.problems.push_back("the host lost a peer");
    if (e.kind != NetEventKind::Received) continue;
    NetMessage msg;
    const std::string problem = ReadNetMessage(e.bytes.data(), e.bytes.size(), &msg);
    if (!problem.empty()) {
      m.problems.push_back("the host read: " + problem);
    } else if (msg.kind == NetMessageKind::Hello) {
      // Hellos are only queued here; the Welcome waits for the next frame boundary.
      h.waiting.push_back({e.peer, msg.hello});
    } else if (msg.kind == NetMessageKind::Turn) {
      const auto who = h.playerOfPeer.find(e.peer);
      // A turn counts only from the peer welcomed as that player; an unknown peer, or one claiming
      // another player, is recorded as a problem.
      if (who == h.playerOfPeer.end() || who->second != msg.turn.player) {
        m.problems.push_back("a turn from the wrong peer");
        continue;
      }
      const TurnRefusal r = AddTurn(m.buffer, msg.turn.player, msg.turn.frame, msg.turn.input);
      if (r != TurnRefusal::None) m.problems.push_back(std::string("the host refused a turn: ") + TurnRefusalText(r));
      // The turn is logged by its frame for joiners still to come, then relayed to every other
      // peer.
      h.turnLog.push_back({msg.turn.frame, e.bytes});
      BroadcastNet(h.net, e.bytes.data(), e.bytes.size(), e.peer);
    }
  }
  LockstepFrame out;
  // A frame is taken only after the host's own input for it is in, so a frame that MayStep holds
  // back is never taken.
  if (m.capturedFor == m.buffer.nextFrame && TakeTurns(m.buffer, m.buffer.nextFrame, &out)) m.taken.push_back(out);
}

// One round for a client: it answers the connection with a Hello, handles every waiting message,
// then captures its own input once per frame and tries to take that frame.
void ClientTick(Client& c, NetEvent& e) {
  Machine& m = c.m;
  while (PollNet(c.net, &e)) {
    if (e.kind == NetEventKind::Connected) {
      const Bytes hello = Encode(HelloMessage());
      if (!SendNet(c.net, hello.data(), hello.size())) m.problems.push_back("the Hello was not sent");
      continue;
    }
    if (e.kind == NetEventKind::Disconnected) {
      m.problems.push_back(e.lost ? "the client lost the host" : "the host said goodbye");
      continue;
    }
    NetMessage msg;
    const std::string problem = ReadNetMessage(e.bytes.data(), e.bytes.size(), &msg);
    if (!problem.empty()) {
      m.problems.push_back("the client read: " + problem);
    } else if (msg.kind == NetMessageKind::Welcome) {
      const NetWelcome& w = msg.welcome;
      c.player = w.player;
      m.startFrame = w.startFrame;
      // The buffer starts at the host's start frame with this client as the local player. Every
      // other listed player, the host included, joins at the frame the host gave.
      StartLockstep(&m.buffer, w.startFrame, w.player, w.inputDelay, 0);
      for (const NetPlayerEntry& p : w.players) {
        m.joins[p.player] = p.joinFrame;
        if (p.player != w.player && !JoinPlayer(m.buffer, p.player, p.joinFrame))
          m.problems.push_back("the client could not add a player");
      }
      // The save is checked against the pattern the host built for this player number.
      if (w.save != SaveFor(w.player)) m.problems.push_back("the save came changed");
      m.started = true;
    } else if (!m.started) {
      // Sent on to every peer before it was welcomed: its Welcome brings them again.
    } else if (msg.kind == NetMessageKind::Turn) {
      const TurnRefusal r = AddTurn(m.buffer, msg.turn.player, msg.turn.frame, msg.turn.input);
      if (r != TurnRefusal::None) m.problems.push_back(std::string("the client refused a turn: ") + TurnRefusalText(r));
    } else if (msg.kind == NetMessageKind::Joined) {
      // The join frame is recorded even if JoinPlayer fails, so the comparison in Play checks what
      // the client was told.
      m.joins[msg.joined.player] = msg.joined.frame;
      if (!JoinPlayer(m.buffer, msg.joined.player, msg.joined.frame))
        m.problems.push_back("the client could not add a joiner");
    } else {
      m.problems.push_back(std::string("the client was sent a ") + NetMessageName(msg.kind));
    }
  }
  // Unlike the host, a client never holds back, but it stops at kFrames just as the host does.
  if (!m.started || m.buffer.nextFrame >= kFrames) return;
  if (m.capturedFor != m.buffer.nextFrame) {
    uint32_t frame;
    const FrameRecord input = InputOf(c.player, m.buffer.nextFrame);
    if (AddLocalTurn(m.buffer, m.buffer.nextFrame, input, &frame) != TurnRefusal::None)
      m.problems.push_back("the client's own turn was refused");
    const Bytes bytes = Encode(TurnMessage(c.player, frame, input));
    if (!SendNet(c.net, bytes.data(), bytes.size())) m.problems.push_back("a turn was not sent");
    m.capturedFor = m.buffer.nextFrame;
  }
  LockstepFrame out;
  // When no frame comes out, the same frame is tried again on the next tick.
  if (TakeTurns(m.buffer, m.buffer.nextFrame, &out)) m.taken.push_back(out);
}

// A client counts as done only once it has been welcomed; the host is marked started before the
// game begins.
bool Done(const Machine& m) { return m.started && m.buffer.nextFrame >= kFrames; }

std::string State(const Host& h, const Client& a, const Client& b) {
  std::string s = "host at frame " + std::to_string(h.m.buffer.nextFrame) + ", clients at " +
                  std::to_string(a.m.buffer.nextFrame) + " and " + std::to_string(b.m.buffer.nextFrame);
  for (const Machine* m : {&h.m, &a.m, &b.m})
    for (const std::string& p : m->problems) s += "; " + p;
  return s;
}

// Every frame the machine took, from its first to the last, with each
// player in the game exactly when it should be and its input as it was.
void ExpectEveryInput(const Machine& m, const char* who) {
  SCOPED_TRACE(who);
  EXPECT_TRUE(m.problems.empty()) << m.problems.front();
  // Every frame from the start frame to 149 appears exactly once; a late client that starts at 45,
  // for example, must have 105.
  ASSERT_EQ(m.taken.size(), kFrames - m.startFrame);
  for (size_t i = 0; i < m.taken.size(); ++i) {
    const LockstepFrame& f = m.taken[i];
    const uint32_t frame = m.startFrame + static_cast<uint32_t>(i);
    ASSERT_EQ(f.frame, frame);
    // Frames before kDelay have no host turn, so their clock is that of a default record.
    const bool hostIn = frame >= kDelay;
    const FrameRecord clock = hostIn ? InputOf(kNetHostPlayer, frame - kDelay) : FrameRecord{};
    EXPECT_TRUE(SameBits(f.gameTime, clock.gameTime) && SameBits(f.frameFactor, clock.frameFactor)) << frame;
    for (int32_t p = 0; p < kNetMaxPlayers; ++p) {
      const auto join = m.joins.find(p);
      const bool in = join != m.joins.end() && frame >= join->second;
      // A player must be present from its join frame on, as this machine recorded it, and absent
      // before that.
      ASSERT_EQ(f.present[p], in) << "player " << p << " at frame " << frame;
      if (!in) continue;
      // Each player's input is what InputOf gave kDelay frames earlier, with the host's clock in
      // place of its own clock fields.
      FrameRecord want = InputOf(p, frame - kDelay);
      want.gameTime = clock.gameTime;
      want.frameFactor = clock.frameFactor;
      ASSERT_TRUE(SameRecord(f.inputs[p], want)) << "player " << p << " at frame " << frame;
    }
  }
}

// With 10 % of datagrams lost each way, about one message in a hundred
// thousand goes unacknowledged through seven tries in a row, some six
// seconds, and a run sends thousands: the lossy run gives its peers a minute
// before they count as lost.
void Play(uint16_t joinPort, Host& h, uint32_t lostAfterMs) {
  // The first client connects at once and the second once the host's next frame reaches 40. All
  // three tick in turn, sharing one event, until each reaches kFrames or the deadline passes.
  Client a, b;
  std::string error;
  ASSERT_TRUE(ConnectNet(&a.net, "127.0.0.1", joinPort, 10000, &error, lostAfterMs)) << error;
  NetEvent e;
  const auto deadline = Clock::now() + kDeadline;
  bool bJoining = false;
  while (!(Done(h.m) && Done(a.m) && Done(b.m))) {
    ASSERT_LT(Clock::now(), deadline) << "no end in sight: " << State(h, a, b);
    HostTick(h, e);
    ClientTick(a, e);
    // The second client joins a game in progress.
    if (!bJoining && h.m.buffer.nextFrame >= 40) {
      ASSERT_TRUE(ConnectNet(&b.net, "127.0.0.1", joinPort, 10000, &error, lostAfterMs)) << error;
      bJoining = true;
    }
    if (bJoining) ClientTick(b, e);
  }
  ExpectEveryInput(h.m, "the host");
  ExpectEveryInput(a.m, "the first client");
  ExpectEveryInput(b.m, "the late client");
  // Players are numbered in the order they were welcomed.
  EXPECT_EQ(a.player, 1);
  EXPECT_EQ(b.player, 2);
  EXPECT_GE(b.m.startFrame, 40u);
  // Every machine was told the same join frames.
  EXPECT_EQ(h.m.joins.size(), 3u);
  // The first client learns of the late one only through Joined, and the late one learns of
  // everyone through its Welcome; both must end up with the host's three join frames.
  EXPECT_EQ(a.m.joins, h.m.joins);
  EXPECT_EQ(b.m.joins, h.m.joins);
}

TEST(NetSession, AHostAndTwoClientsStepTheSameInputs) {
  Host h;
  std::string error;
  ASSERT_TRUE(ListenNet(&h.net, 0, 4, &error)) << error;
  ASSERT_NE(h.net.port, 0);
  // The host needs no Welcome: it starts at frame 0 and enters at kDelay, as InputOf's clock and
  // ExpectEveryInput expect.
  h.m.started = true;
  StartLockstep(&h.m.buffer, 0, kNetHostPlayer, kDelay, 0);
  h.m.joins[kNetHostPlayer] = kDelay;
  Play(h.net.port, h, kNetLostAfterMs);
}

TEST(NetSession, TurnsComeWholeAndInOrderThroughALossyLink) {
  Host h;
  std::string error;
  // The host counts a peer as lost only after a minute of silence, as the lossy run needs; Play
  // gives the clients the same limit.
  ASSERT_TRUE(ListenNet(&h.net, 0, 4, &error, 60000)) << error;
  UdpRelay relay;
  UdpRelayOptions options;
  options.serverPort = h.net.port;
  options.seed = 7;
  ASSERT_TRUE(StartUdpRelay(&relay, options, &error)) << error;
  h.m.started = true;
  StartLockstep(&h.m.buffer, 0, kNetHostPlayer, kDelay, 0);
  h.m.joins[kNetHostPlayer] = kDelay;
  // The clients connect through the relay, so datagrams in both directions may be dropped or
  // delayed.
  Play(relay.port, h, 60000);
  EXPECT_GT(relay.dropped, 0u);  // the link did lose datagrams
  EXPECT_GT(relay.forwarded, 0u);
}

// A UDP port nobody listens on (bound for a moment and let go).
uint16_t DeadPort() {
  // Binding to port 0 lets the system pick a free port. getsockname reads that port back before
  // the socket closes, leaving it with no listener.
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  close(fd);
  return ntohs(a.sin_port);
}

// Polls until `pred` holds, failing with `what` past a generous deadline.
template <typename Pred>
void PollUntil(Pred pred, const char* what) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!pred()) ASSERT_LT(Clock::now(), deadline) << "still waiting for " << what;
}

TEST(NetSession, JoiningNoOneEndsLostAfterTheTimeout) {
  NetClient c;
  std::string error;
  // The attempt gets a 300 ms timeout, so the end comes quickly and must be reported as a loss.
  ASSERT_TRUE(ConnectNet(&c, "127.0.0.1", DeadPort(), 300, &error)) << error;
  NetEvent e;
  bool ended = false;
  PollUntil([&] {
    while (PollNet(c, &e, 1)) {
      EXPECT_EQ(e.kind, NetEventKind::Disconnected);
      EXPECT_TRUE(e.lost);
      ended = true;
    }
    return ended;
  }, "the attempt to end");
  // Once the attempt has ended, sending fails.
  EXPECT_FALSE(SendNet(c, reinterpret_cast<const uint8_t*>("x"), 1));
}

TEST(NetSession, AnUnknownHostNameIsAnError) {
  NetClient c;
  std::string error;
  // Names under .invalid never resolve, so the call fails at the lookup with this message.
  EXPECT_FALSE(ConnectNet(&c, "no-such-host.invalid", kDefaultNetPort, 300, &error));
  EXPECT_EQ(error, "cannot find the host no-such-host.invalid");
}

TEST(NetSession, AGoodbyeIsNotALossButSilenceIs) {
  NetHost host;
  std::string error;
  ASSERT_TRUE(ListenNet(&host, 0, 4, &error)) << error;
  UdpRelay relay;
  UdpRelayOptions options;
  options.serverPort = host.port;
  options.dropRate = 0;
  ASSERT_TRUE(StartUdpRelay(&relay, options, &error)) << error;
  NetClient polite, silent;
  ASSERT_TRUE(ConnectNet(&polite, "127.0.0.1", host.port, 10000, &error)) << error;
  // The silent client goes through the relay, so blacking out the relay later cuts it off without
  // a goodbye.
  ASSERT_TRUE(ConnectNet(&silent, "127.0.0.1", relay.port, 10000, &error)) << error;
  NetEvent e;
  int connected = 0;
  PollUntil([&] {
    while (PollNet(host, &e, 1)) connected += e.kind == NetEventKind::Connected;
    while (PollNet(polite, &e)) {}
    while (PollNet(silent, &e)) {}
    return connected == 2 && polite.connected && silent.connected;
  }, "both clients to connect");
  // A polite close, which the host must see as a disconnect not marked lost.
  CloseNet(&polite);
  bool said = false;
  PollUntil([&] {
    while (PollNet(host, &e, 1)) {
      EXPECT_EQ(e.kind, NetEventKind::Disconnected);
      EXPECT_FALSE(e.lost);
      said = true;
    }
    while (PollNet(silent, &e)) {}
    return said;
  }, "the goodbye");
  // Nothing crosses the relay any more: both ends lose the other.
  relay.blackout = true;
  bool hostLost = false, clientLost = false;
  // After the blackout neither side hears the other, so each must report the other as lost.
  PollUntil([&] {
    while (PollNet(host, &e, 1)) {
      EXPECT_EQ(e.kind, NetEventKind::Disconnected);
      EXPECT_TRUE(e.lost);
      hostLost = true;
    }
    while (PollNet(silent, &e)) {
      EXPECT_EQ(e.kind, NetEventKind::Disconnected);
      EXPECT_TRUE(e.lost);
      clientLost = true;
    }
    return hostLost && clientLost;
  }, "the silence to count as lost");
}

TEST(NetSession, ASendToNoPeerFails) {
  NetHost host;
  std::string error;
  ASSERT_TRUE(ListenNet(&host, 0, 2, &error)) << error;
  const uint8_t byte = 1;
  // A listening host with no connections has neither peer 0 nor peer 7.
  EXPECT_FALSE(SendNet(host, 0, &byte, 1));
  EXPECT_FALSE(SendNet(host, 7, &byte, 1));
  EXPECT_FALSE(BroadcastNet(host, &byte, 1));
  // For a peer that is not there, the round trip reads 0.
  EXPECT_EQ(RoundTripMs(host, 7), 0u);
}

}  // namespace
